// What a read keeps of a file's text: the lines are views into one decoded
// text, and every text the model keeps (transaction, account and security
// fields) must own its characters, so it can be read after that text is
// freed. Each file is read from views whose text is then freed, and every
// field is compared with a read of the same file from lines of their own.
// The sanitizer build also reports any read of the freed text.
#include "engine_scope.h"
#include "rtl/statement_lines.h"
#include "model/account.h"
#include "model/securities.h"
#include "model/transaction.h"
#include "reader/parser_helper.h"
#include "rtl/lines.h"
#include "rtl/owned_text.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace {
enum class Layout { AsIs, ValuesOnOwnLines };

QString FixtureText(const QString &name)
{
    QFile file(FixturePath(name));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

// Every value written on a line of its own, so the value is a whole line:
// "<NAME>Shop" (SGML) becomes "<NAME>" and "Shop"; "<NAME>Shop</NAME>"
// (XML) becomes "<NAME>", "Shop" and "</NAME>".
QString ValuesOnOwnLines(const QString &text)
{
    static const QRegularExpression xml(QStringLiteral("^(\\s*)<([A-Z0-9.]+)>([^<]+)</\\2>$"));
    static const QRegularExpression sgml(QStringLiteral("^(\\s*)<([A-Z0-9.]+)>([^<]+)$"));
    QStringList out;
    for (const QString &line : rtl::SplitLines(text)) {
        if (const auto m = xml.match(line); m.hasMatch())
            out << m.captured(1) + "<" + m.captured(2) + ">" << m.captured(3) << m.captured(1) + "</" + m.captured(2) + ">";
        else if (const auto m2 = sgml.match(line); m2.hasMatch())
            out << m2.captured(1) + "<" + m2.captured(2) + ">" << m2.captured(3);
        else
            out << line;
    }
    return out.join(u'\n');
}

struct Reading {
    QStringList Fields;   // "what=text" for every text field read
    QStringList Borrowed; // fields whose text is not their own
    int Count = 0;
};

// The text read a character at a time here, where the sanitizer build checks
// every read (it does not check reads inside Qt's own library).
QString CharByChar(const QString &text)
{
    QString out;
    for (const QChar c : text) out += c;
    return out;
}

void Add(Reading &r, const QString &what, const QString &text)
{
    r.Fields << what + u'=' + CharByChar(text);
    if (!rtl::OwnsItsText(text)) r.Borrowed << what;
}

void ReadAccount(Reading &r, const QString &prefix, const TParsedAccount &a)
{
    Add(r, prefix + "AccountName", a.AccountName());
    Add(r, prefix + "BankID", a.BankID());
    Add(r, prefix + "BranchID", a.BranchID());
    Add(r, prefix + "AccountID", a.AccountID());
    Add(r, prefix + "SubAccountID", a.SubAccountID());
    Add(r, prefix + "AccountRawType", a.AccountRawType());
    Add(r, prefix + "Currency", a.Currency());
    Add(r, prefix + "RawBalance", a.RawBalance());
    Add(r, prefix + "FileName", a.FileName());
    Add(r, prefix + "IntuBID", a.IntuBID());
    Add(r, prefix + "FinancialOrganization", a.FinancialOrganization());
    Add(r, prefix + "FinancialOrganizationID", a.FinancialOrganizationID());
    Add(r, prefix + "TargetAccountName", a.TargetAccountName());
    Add(r, prefix + "TargetAccountID", a.TargetAccountID());
    Add(r, prefix + "TargetAccountRawType", a.TargetAccountRawType());
    Add(r, prefix + "Label", a.AccountLabel());
}

void ReadTransaction(Reading &r, const QString &prefix, TParsedTransaction &t)
{
    Add(r, prefix + "RawCategory", t.RawCategory());
    Add(r, prefix + "RawClass", t.RawClass());
    Add(r, prefix + "ParentClass", t.ParentClass());
    Add(r, prefix + "IIFType", t.IIFType());
    Add(r, prefix + "RawTag", t.RawTag());
    Add(r, prefix + "Memo", t.Memo());
    Add(r, prefix + "Payee", t.Payee());
    Add(r, prefix + "Name", t.Name());
    Add(r, prefix + "NameType", t.NameType());
    Add(r, prefix + "Reference", t.Reference());
    Add(r, prefix + "CheckNum", t.CheckNum());
    Add(r, prefix + "TransType", t.TransType());
    Add(r, prefix + "Address", t.Address());
    Add(r, prefix + "Cleared", t.Cleared());
    Add(r, prefix + "Reimbursed", t.Reimbursed());
    Add(r, prefix + "InvestmentAction", t.InvestmentAction());
    Add(r, prefix + "RawInvestmentAction", t.RawInvestmentAction());
    Add(r, prefix + "SecurityName", t.SecurityName());
    Add(r, prefix + "SecurityID", t.SecurityID());
    Add(r, prefix + "Ticker", t.Ticker());
    Add(r, prefix + "SecurityType", t.SecurityType());
    Add(r, prefix + "OptionSellType", t.OptionSellType());
    Add(r, prefix + "OptionBuyType", t.OptionBuyType());
    Add(r, prefix + "Entry", t.Entry());
    Add(r, prefix + "Notes", t.NotesWithoutCategory());
    Add(r, prefix + "ClassTag", t.ClassTag());
    r.Fields << prefix + QStringLiteral("numbers=%1 %2 %3 %4 %5 %6")
                             .arg(t.Date())
                             .arg(t.Amount())
                             .arg(t.Balance())
                             .arg(t.Quantity())
                             .arg(t.StoredPrice())
                             .arg(t.Commission());
    for (int part = 0; part < t.SplitCount(); ++part) {
        ReadTransaction(r, prefix + QStringLiteral("split%1.").arg(part), *t.Split()[size_t(part)]);
        Add(r, prefix + QStringLiteral("splitCategory%1").arg(part), t.GetSplitCategory(part));
    }
}

// Reads the file from its lines (as views into a text freed before anything
// is read back, or as lines of their own), then reads every field.
Reading ReadAll(QString text, const QString &fileName, bool views)
{
    EngineTestScope scope;
    std::vector<std::unique_ptr<TParsedTransaction>> transactions;
    const auto keep = [&transactions](TParsedTransaction *t) { transactions.emplace_back(t); };
    Reading r;
    if (views) {
        std::optional<TStatementLines> lines(TStatementLines::Split(std::move(text)));
        r.Count = TParserHelper::GetImportTransactions(lines->Lines(), fileName, QStringLiteral("m/d/y"), {}, keep,
                                                       {}, keep, {}, QString());
        lines.reset(); // the only holder of the text: it is freed here
    } else {
        r.Count = TParserHelper::GetImportTransactions(rtl::SplitLines(text), fileName, QStringLiteral("m/d/y"), {},
                                                       keep, {}, keep, {}, QString());
    }

    std::set<const TParsedAccount *> accounts;
    for (size_t i = 0; i < transactions.size(); ++i) {
        TParsedTransaction &t = *transactions[i];
        const QString prefix = QStringLiteral("t%1.").arg(i);
        ReadTransaction(r, prefix, t);
        if (t.Account()) {
            ReadAccount(r, prefix + "account.", *t.Account());
            accounts.insert(t.Account());
            if (t.Account()->ParentAccount()) ReadAccount(r, prefix + "parent.", *t.Account()->ParentAccount());
        }
    }
    if (const auto *registry = AccountRegistry())
        for (size_t i = 0; i < registry->size(); ++i)
            ReadAccount(r, QStringLiteral("a%1.").arg(i), *(*registry)[i]);
    if (SecurityListExists()) {
        const TSecurityList &list = Securities();
        for (int i = 0; i < list.Count(); ++i) {
            const QString prefix = QStringLiteral("s%1.").arg(i);
            Add(r, prefix + "Key", list.Key(i));
            Add(r, prefix + "ID", list.Item(i)->ID);
            Add(r, prefix + "TypeID", list.Item(i)->TypeID);
            Add(r, prefix + "Name", list.Item(i)->Name);
            Add(r, prefix + "Ticker", list.Item(i)->Ticker);
        }
    }
    transactions.clear(); // before the engine's shut-down releases the accounts
    return r;
}
} // namespace

class TestLoadedTextLifetime : public QObject {
    Q_OBJECT
private slots:
    void fieldsOutliveTheText_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("layout");
        const QStringList ofx{"ofx/bank_sgml.ofx", "ofx/bank_sgml_crlf.ofx", "ofx/bank_xml.ofx",
                              "ofx/creditcard_subaccounts.qfx", "ofx/investment_seclist_before.ofx",
                              "ofx/investment_seclist_after.ofx", "ofx/seclist_option_underlying.ofx",
                              "ofx/transfer_bankacctto.ofx", "ofx/two_statements.ofx"};
        for (const QString &name : ofx) {
            QTest::addRow("%s", qPrintable(name)) << name << int(Layout::AsIs);
            QTest::addRow("%s, values on lines of their own", qPrintable(name))
                << name << int(Layout::ValuesOnOwnLines);
        }
        for (const char *name : {"qif/bank.qif", "qif/card.qif", "qif/investment.qif", "qif/multi-account.qif",
                                    "qif/splits.qif", "qif/categories-memorized.qif", "qif/cr-line-ends.qif"})
            QTest::addRow("%s", name) << QString::fromLatin1(name) << int(Layout::AsIs);
    }
    // Every text field reads the same after the text is freed as when read
    // from lines of their own, and owns its characters.
    void fieldsOutliveTheText()
    {
        QFETCH(QString, fixture);
        QFETCH(int, layout);
        QString text = FixtureText(fixture);
        QVERIFY(!text.isEmpty());
        if (Layout(layout) == Layout::ValuesOnOwnLines) text = ValuesOnOwnLines(text);

        const QStringList lines = rtl::SplitLines(text);
        const Reading own = ReadAll(text, fixture, false);
        const Reading viewed = ReadAll(std::move(text), fixture, true);
        QVERIFY(own.Count > 0);
        QCOMPARE(viewed.Count, own.Count);
        QCOMPARE(viewed.Borrowed.join(u' '), QString());
        QCOMPARE(viewed.Fields, own.Fields);
        if (Layout(layout) == Layout::ValuesOnOwnLines) {
            // Fields that hold a whole line are among them (else the case shows nothing).
            const auto wholeLine = [&lines](const QString &field) {
                const QString value = field.section(u'=', 1);
                return !value.isEmpty() && !value.startsWith(u'<') && lines.contains(value);
            };
            QVERIFY(std::count_if(viewed.Fields.begin(), viewed.Fields.end(), wholeLine) > 0);
        }
    }
};

QTEST_MAIN(TestLoadedTextLifetime)
#include "test_loaded_text_lifetime.moc"
