// Statements read by our readers, written by our writers and read again keep
// their transactions: dates, amounts, identifiers, and for QIF the texts.
#include "clock_scope.h"
#include "engine_scope.h"
#include "ofx/ofx_security_list.h"
#include "ofx/writer/ofx_writer.h"
#include "qif/writer/qif_writer.h"
#include "read_capture.h"
#include "rtl/numbers.h"
#include "writer_support.h"

#include <QLocale>
#include <QtTest>
#include <bit>
#include <cmath>
#include <memory>
#include <random>
#include <set>

namespace {
// Two decimals with a dot, so amounts from two reads compare as text without floating-point noise.
QString Money(double v) { return rtl::FormatFixed(v, 2, u'.'); }
// OFX keys compare dates to the second; QIF keys use Day and compare to the day.
QString Moment(rtl::TDateTime d) { return rtl::ToQDateTime(d).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }
QString Day(rtl::TDateTime d) { return rtl::ToQDate(d).toString(QStringLiteral("yyyy-MM-dd")); }

// The delivered transactions grouped by account, accounts in order of first use.
std::vector<std::pair<TParsedAccount *, std::vector<TParsedTransaction *>>> ByAccount(const ReadCapture &c)
{
    // A linear search over the groups keeps accounts in order of first appearance. Grouping is by
    // account pointer, so two accounts with equal names stay apart.
    std::vector<std::pair<TParsedAccount *, std::vector<TParsedTransaction *>>> groups;
    for (const auto &t : c.Delivered) {
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == t->Account(); });
        if (it == groups.end()) it = groups.insert(groups.end(), {t->Account(), {}});
        it->second.push_back(t.get());
    }
    return groups;
}

// A transaction is a trade when the writer maps its action to BUY or SELL, or when it carries any
// quantity. Other transactions in an investment account are written as cash entries.
bool IsTrade(const TParsedTransaction &T)
{
    const QString action = TOFXWriter::GetInvestmentAction(T.InvestmentAction());
    return action == u"BUY" || action == u"SELL" || T.Quantity() != 0;
}

// Writes one account block after another. In accounts of type 4, trades go through
// AddInvestmentTransaction and their securities are collected, while other transactions go through
// AddInvestmentBankTransaction. The security list is written after each investment account's
// footer. Because securities is declared outside the loop, the list written after a later
// investment account still holds the securities of earlier ones.
QStringList WriteOfx(const ReadCapture &c)
{
    QStringList lines;
    TOFXSecurityList securities;
    TOFXWriter::AddOFXHeader(lines, QString());
    for (const auto &[A, transactions] : ByAccount(c)) {
        const bool investment = A->AccountType() == 4;
        TOFXWriter::AddAccountTypeHeader(lines, A);
        TOFXWriter::AddAccountHeader(lines, A);
        for (TParsedTransaction *T : transactions) {
            if (!investment) { TOFXWriter::AddTransaction(lines, T); continue; }
            if (!IsTrade(*T)) { TOFXWriter::AddInvestmentBankTransaction(lines, T); continue; }
            TOFXWriter::AddInvestmentTransaction(lines, T);
            auto s = std::make_unique<TSecurity>();
            s->ID = T->SecurityID();
            s->TypeID = T->SecurityType();
            s->Name = T->SecurityName();
            s->Ticker = T->Ticker();
            // The list is keyed by security type and ID joined with a colon, the same form as
            // "CUSIP:X1" below.
            securities.Add(T->SecurityType() + u':' + T->SecurityID(), std::move(s));
        }
        TOFXWriter::AddAccountFooter(lines, A);
        TOFXWriter::AddAccountTypeFooter(lines, A);
        if (investment) TOFXWriter::OFXSecurities(lines, securities);
    }
    TOFXWriter::AddOFXFooter(lines);
    return lines;
}

// What an OFX round trip keeps of a transaction.
QStringList OfxKeys(const ReadCapture &c, bool skipEmptyCash)
{
    QStringList keys;
    for (const auto &t : c.Delivered) {
        const bool investment = t->Account() && t->Account()->AccountType() == 4;
        // Zero-amount cash entries in investment accounts are skipped only when skipEmptyCash is
        // set. The test sets it for the source read and not for the round-trip read, so any such
        // entry the writer keeps makes the key lists differ.
        if (investment && skipEmptyCash && !IsTrade(*t) && t->Amount() == 0) continue;
        // The writer drops dashes from account identifiers. Names and memos are
        // left out: the reader's own payee rules are not meant to be idempotent.
        QStringList k{Moment(t->Date()), Money(investment && IsTrade(*t) ? std::fabs(t->Amount()) : t->Amount()),
                      t->Reference(), QString(t->AccountID()).remove(u'-')};
        // For trades the amount is compared as a magnitude, together with the security ID and the
        // quantity's magnitude at four decimals. Other transactions compare their check number
        // instead.
        if (investment && IsTrade(*t))
            k << t->SecurityID() << rtl::FormatFixed(std::fabs(t->Quantity()), 4, u'.');
        else
            k << t->CheckNum();
        keys << k.join(u'|');
    }
    return keys;
}

// An OFX document of the account with the one bank transaction.
QStringList WriteOneTransaction(const TParsedAccount *A, TParsedTransaction *T)
{
    // Used where a test needs one bank amount in a minimal OFX document, with no investment or
    // security sections.
    QStringList lines;
    TOFXWriter::AddOFXHeader(lines, QString());
    TOFXWriter::AddAccountTypeHeader(lines, A);
    TOFXWriter::AddAccountHeader(lines, A);
    TOFXWriter::AddTransaction(lines, T);
    TOFXWriter::AddAccountFooter(lines, A);
    TOFXWriter::AddAccountTypeFooter(lines, A);
    TOFXWriter::AddOFXFooter(lines);
    return lines;
}

// Account info and records are collected per account in order of first use. QIFAccountListInfo
// then combines the account list with that body into the document that is returned. Amounts use
// "0.00" and the second pattern "0.0000".
QStringList WriteQif(const ReadCapture &c)
{
    const uint8_t target = uint8_t(QIFTargetRows().QIFRowQuicken2017PC);
    QStringList doc, lines;
    std::vector<TParsedAccount *> accounts;
    for (const auto &[A, transactions] : ByAccount(c)) {
        accounts.push_back(A);
        doc += TQIFWriter::QIFAccountInfo(A, lines, QStringLiteral("Bank"), QStringLiteral("Default"), target);
        for (TParsedTransaction *T : transactions)
            doc += TQIFWriter::TransactionToQIF(T, lines, QStringLiteral("0.00"), QStringLiteral("0.0000"), false, target);
    }
    return TQIFWriter::QIFAccountListInfo(accounts, doc, QStringLiteral("Bank"), QStringLiteral("Default"));
}

// What a QIF round trip keeps; texts as the writer cleans them.
QStringList QifKeys(const ReadCapture &c)
{
    // Dates compare by day, since the written QIF date lines carry no time, as the single
    // D03/04'2024 line below shows. The account name and the number of split parts are in the key,
    // so a record that moves account or loses a part breaks the match.
    QStringList keys;
    for (const auto &t : c.Delivered) {
        QString category = t->RawJustCategory();
        category.remove(u',');
        category.remove(u'.');
        keys << QStringList{Day(t->Date()), Money(t->Amount()), TQIFWriter::Cleanup(t->Payee()),
                            TQIFWriter::Cleanup(t->Memo()), t->CheckNum(), category, t->AccountName(),
                            QString::number(t->SplitCount())}
                    .join(u'|');
    }
    return keys;
}
// Fixed-point number patterns a caller may give the QIF writer, with the
// most decimals each writes.
struct TFixedPattern {
    const char *pattern;
    int decimals;
};
// The decimals column must be the most each pattern writes: "#,##0.##" counts 2, "#,##0" and "0"
// count 0. QifAmountsBack compares values formatted at that many decimals, so a wrong count either
// hides a rounding loss or fails on correct output.
constexpr TFixedPattern kFixedPatterns[] = {
    {"0.00", 2},     {"#,##0.00", 2}, {"#,##0", 0},      {"0", 0},
    {"#,##0.0", 1},  {"#,##0.000", 3}, {"0.0000", 4},     {"#,##0.##", 2},
    {"#,##0.00;(#,##0.00)", 2}, {"0.00;-0.00;0.00", 2}, {"#,###.00", 2},
};

// Amounts of every size from cents to twelve integer digits, of either sign,
// the same for every run: edges of the thousands groups, then random ones.
QList<double> SampleAmounts()
{
    // Fourteen fixed values come first, covering signs, fractions and the edges of thousands
    // groups up to twelve integer digits.
    QList<double> values{0.01, -0.5, 12.5, -999.99, 999.5, 1000, -1234.5, 1234.567, 0.1234, -12345.678,
                         1234567.891, -12345678.9, 100000000000.25, -999999999999.99};
    // A fixed seed gives the same ten extra values every run, so any failure can be reproduced.
    std::mt19937 rng(37u);
    std::uniform_int_distribution<int> digits(0, 11);
    std::uniform_int_distribution<int> fraction(0, 9999);
    std::uniform_int_distribution<int> sign(0, 1);
    for (int k = 0; k < 10; ++k) {
        // digits picks 10^0 to 10^11, scaled by (1 + f) / 10000 with f from 0 to 9999, and
        // floored. For example, 10^3 with f = 4999 gives floor(1000 * 5000 / 10000) = 500. A
        // second, independent draw then adds a fraction from 0 to 0.9999.
        const double whole = std::floor(std::pow(10.0, digits(rng)) * (1 + fraction(rng)) / 10000.0);
        const double v = whole + fraction(rng) / 10000.0;
        values << (sign(rng) ? -v : v);
    }
    return values;
}

// One amount written with one pattern.
struct TWritten {
    double value;
    // Points into kFixedPatterns, a constexpr array that lives for the whole run.
    const TFixedPattern *pattern;
};

// What the QIF writer writes for the amounts, one record each (with two
// split parts when asked), read back as one file: "" when every amount is
// its value at its pattern's decimals, else the file.
QString QifAmountsBack(const QList<TWritten> &amounts, uint8_t target, bool splits)
{
    TParsedAccount *A = NewAccount(QStringLiteral("Checking"), QStringLiteral("1"), QStringLiteral("Bank"));
    QStringList doc;
    TQIFWriter::QIFAccountInfo(A, doc, QStringLiteral("Bank"), QStringLiteral("Default"), target);
    for (const TWritten &w : amounts) {
        TParsedTransaction *T = NewTransaction(A, 2024, 3, 1, w.value, QStringLiteral("Shop"));
        if (splits) {
            // The parts are the full value and minus a quarter of it, for example 12.5 and -3.125,
            // so they do not add up to the amount. Each part is checked on its own.
            AddPart(T, w.value, QStringLiteral("Sales"));
            AddPart(T, -w.value / 4, QStringLiteral("Fee"));
        }
        // The same pattern is passed as both number patterns of TransactionToQIF.
        const QString pattern = QLatin1String(w.pattern->pattern);
        QStringList record;
        doc += TQIFWriter::TransactionToQIF(T, record, pattern, pattern, false, target);
    }
    const ReadCapture read = ReadCapture::Run(doc, QStringLiteral("x.qif"));
    // A wrong count returns the whole document joined with '|', which the caller prints as the
    // failure message.
    if (read.Delivered.size() != size_t(amounts.size())) return doc.join(u'|');
    for (qsizetype i = 0; i < amounts.size(); ++i) {
        const int d = amounts[i].pattern->decimals;
        const double v = amounts[i].value;
        // Compares two doubles through their text at the pattern's decimals. For example, 1234.567
        // under "0.00" is expected back as 1234.57, not exactly.
        const auto same = [d](double a, double b) { return rtl::FormatFixed(a, d, u'.') == rtl::FormatFixed(b, d, u'.'); };
        TParsedTransaction &t = *read.Item(size_t(i));
        // Without splits this always holds. With splits, exactly two parts must come back in
        // order, worth v and -v / 4.
        const bool partsBack = !splits || (t.SplitCount() == 2 && same(t.Split()[0]->SplitAmount(), v)
                                           && same(t.Split()[1]->SplitAmount(), -v / 4));
        if (!same(t.Amount(), v) || !partsBack) return doc.join(u'|');
    }
    return QString();
}

} // namespace

class TestWriterRoundtrip : public QObject {
    Q_OBJECT
    std::unique_ptr<WriterTestScope> FScope;
private slots:
    // Each test gets a fresh WriterTestScope, dropped in cleanup.
    void init() { FScope = std::make_unique<WriterTestScope>(); }
    void cleanup() { FScope.reset(); }

    // Each row names a corpus file, resolved through CorpusPath.
    void ofxStatements_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("SGML bank statement") << "asgrim-ofxparser/tests/fixtures/ofxdata.ofx";
        QTest::newRow("XML statement") << "asgrim-ofxparser/tests/fixtures/ofxdata-xml.ofx";
        QTest::newRow("several accounts") << "asgrim-ofxparser/tests/fixtures/ofx-multiple-accounts-xml.ofx";
        QTest::newRow("credit card") << "asgrim-ofxparser/tests/fixtures/ofxdata-credit-card.ofx";
        QTest::newRow("ampersands in memos") << "asgrim-ofxparser/tests/fixtures/ofxdata-memoWithAmpersand.ofx";
        QTest::newRow("checking with checks") << "beancount-import/testdata/source/ofx/checking2.ofx";
        QTest::newRow("card statement") << "beangulp/examples/documents/Liabilities/US/CreditCard/2013-12-03.bofa.ofx";
        QTest::newRow("QFX") << "beangulp/beangulp/file_type_testdata/example.qfx";
        QTest::newRow("HTML in values") << "actual/html-vals.qfx";
        QTest::newRow("investments") << "beancount-import/testdata/source/ofx/investment_buy_sell_income.ofx";
        QTest::newRow("retirement account") << "beancount-import/testdata/source/ofx/vanguard401k.ofx";
    }
    void ofxStatements()
    {
        QFETCH(QString, file);
        // The writer options are set through static calls, so they apply to the writer as a whole
        // and are set again at the start of every row.
        TOFXWriter::SetEncoding(QStringLiteral("UTF8"));
        TOFXWriter::SetPayeeMemoDuplicate(false);
        QStringList list;
        TOFXWriter::FillOFXVersions(list);
        TOFXWriter::SetOFXVersion(OFXTargetRows().OFXRowYNAB); // names up to 255 characters
        const ReadCapture first = ReadCapture::RunFile(CorpusPath(file));
        // A positive Result shows the source file was read before anything is written from it.
        QVERIFY(first.Result > 0);
        const QStringList written = WriteOfx(first);
        const ReadCapture second = ReadCapture::Run(written, QStringLiteral("roundtrip.ofx"));
        // The source keys skip zero-amount cash entries and the round-trip keys do not, so the
        // writer must drop those entries for the lists to match.
        QCOMPARE(OfxKeys(second, false), OfxKeys(first, true));
    }

    void qifStatements_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("one bank transaction") << "gnucash/qif-test/test-1-bank-txn.qif";
        QTest::newRow("bank export") << "gnucash/doc/examples/cbb-export.qif";
        QTest::newRow("web download") << "gnucash/doc/examples/web.qif";
        QTest::newRow("card swipes") << "gnucash/doc/examples/swipe.qif";
        QTest::newRow("payee and memo") << "actual/data-payee-memo.qif";
        QTest::newRow("categories") << "actual/data-with-categories.qif";
        QTest::newRow("account list") << "actual/qif-account.qif";
    }
    void qifStatements()
    {
        QFETCH(QString, file);
        const ReadCapture first = ReadCapture::RunFile(CorpusPath(file));
        QVERIFY(first.Result > 0);
        const QStringList written = WriteQif(first);
        const ReadCapture second = ReadCapture::Run(written, QStringLiteral("roundtrip.qif"));
        QCOMPARE(QifKeys(second), QifKeys(first));
    }

    // Transactions whose QIF dates could not be read are written without a
    // date by both writers, and read back without one.
    void undatedTransactionsStayUndated()
    {
        const auto dates = [](const ReadCapture &c) {
            QStringList d;
            // A transaction whose Date is zero counts as undated and shows as "none".
            for (const auto &t : c.Delivered) d << (t->Date() == 0 ? QStringLiteral("none") : Day(t->Date()));
            return d.join(u' ');
        };
        const QString expected = QStringLiteral("none none none 2024-03-04");
        const ReadCapture first = ReadCapture::RunFile(FixturePath(QStringLiteral("qif/unreadable-dates.qif")));
        QCOMPARE(dates(first), expected);

        const QStringList qif = WriteQif(first);
        // Only the one dated record gets a D line; the three undated records are written with no
        // date line at all.
        QCOMPARE(qif.filter(QRegularExpression(QStringLiteral("^D"))), QStringList{"D03/04'2024"});
        QCOMPARE(dates(ReadCapture::Run(qif, QStringLiteral("roundtrip.qif"))), expected);

        const QStringList ofx = WriteOfx(first);
        // Likewise only one DTPOSTED element is written, and reading the OFX back again gives
        // three undated transactions.
        QCOMPARE(ofx.filter(QStringLiteral("<DTPOSTED>")), QStringList{"<DTPOSTED>20240304130000.000[1]"});
        QCOMPARE(dates(ReadCapture::Run(ofx, QStringLiteral("roundtrip.ofx"))), expected);
    }

    // An empty number pattern writes every amount in its shortest exact form,
    // and the reader takes back the same numbers.
    void qifEmptyNumberPatternKeepsAmounts_data()
    {
        QTest::addColumn<QString>("rawType");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<QStringList>("numberLines");
        QTest::addColumn<double>("readAmount");
        QTest::newRow("debit") << "Bank" << -12.5 << 0.0 << 0.0 << QStringList{"T-12.5"} << -12.5;
        QTest::newRow("credit") << "Bank" << 1234567.891 << 0.0 << 0.0 << QStringList{"T1234567.891"} << 1234567.891;
        QTest::newRow("credit of a tenth") << "Bank" << 0.1 << 0.0 << 0.0 << QStringList{"T0.1"} << 0.1;
        // A buy writes its amount without sign.
        QTest::newRow("buy of 10 units") << "Investment" << -125.0 << 10.0 << 12.5
                                         << QStringList{"T125", "I12.5", "Q10"} << 125.0;
    }
    void qifEmptyNumberPatternKeepsAmounts()
    {
        QFETCH(QString, rawType);
        QFETCH(double, amount);
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(QStringList, numberLines);
        QFETCH(double, readAmount);
        const auto bits = [](double v) { return std::bit_cast<quint64>(v); }; // exact, unlike QCOMPARE on doubles
        TParsedAccount *A = NewAccount(QStringLiteral("Acct"), QStringLiteral("1"), rawType);
        TParsedTransaction *T = NewTransaction(A, 2021, 3, 7, amount, QStringLiteral("Shop"));
        // A nonzero quantity turns the row into a share buy, so the price and quantity lines are
        // written as well.
        if (quantity != 0) {
            T->SetInvestmentAction(QStringLiteral("BuyShares"));
            T->SetSecurityName(QStringLiteral("ACME"));
            T->SetQuantity(quantity);
            T->SetPrice(price);
        }
        const uint8_t target = uint8_t(QIFTargetRows().QIFRowQuicken2017PC);
        QStringList header, record;
        TQIFWriter::QIFAccountInfo(A, header, QStringLiteral("Bank"), QStringLiteral("Default"), target);
        // Empty strings for both patterns select the shortest exact form, such as T0.1 for a
        // tenth.
        TQIFWriter::TransactionToQIF(T, record, QString(), QString(), false, target);
        QStringList written;
        for (const QString &l : record)
            if (l.startsWith(u'T') || l.startsWith(u'I') || l.startsWith(u'Q')) written << l;
        QCOMPARE(written, numberLines);

        const ReadCapture read = ReadCapture::Run(header + record, QStringLiteral("x.qif"));
        QCOMPARE(read.Delivered.size(), size_t(1));
        // Bit patterns are compared, so even a last-bit difference or a zero of the wrong sign
        // fails.
        QCOMPARE(bits(read.Item(0)->Amount()), bits(readAmount));
        QCOMPARE(bits(read.Item(0)->Quantity()), bits(quantity));
        QCOMPARE(bits(read.Item(0)->StoredPrice()), bits(price));
    }

    // Amounts past twelve integer digits, of either sign, read back as
    // written, with and without thousands grouping.
    void bigAmountsReadBack_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("amountLine");
        QTest::addColumn<QString>("splitLine");
        // The split line carries 0.6 of the amount: 1e12 gives 600000000000.00, and
        // 123456789012345.5 gives 74074073407407.3.
        QTest::newRow("thirteen digits in") << "0.00" << 1e12 << "T1000000000000.00" << "$600000000000.00";
        QTest::newRow("thirteen digits out") << "0.00" << -1e12 << "T-1000000000000.00" << "$-600000000000.00";
        QTest::newRow("grouped fifteen digits")
            << "#,##0.00" << 123456789012345.5 << "T123,456,789,012,345.50" << "$74,074,073,407,407.30";
        QTest::newRow("general form of fifteen digits") << "" << -999999999999999.0 << "T-999999999999999"
                                                        << "$-599999999999999.4";
    }
    void bigAmountsReadBack()
    {
        QFETCH(QString, format);
        QFETCH(double, amount);
        QFETCH(QString, amountLine);
        QFETCH(QString, splitLine);
        TParsedAccount *A = NewAccount(QStringLiteral("Checking"), QStringLiteral("1"), QStringLiteral("Bank"));
        TParsedTransaction *T = NewTransaction(A, 2024, 3, 1, amount, QStringLiteral("Shop"));
        // Two parts, so the split lines are written.
        AddPart(T, amount * 0.6, QStringLiteral("Sales"));
        // The second part is the remainder rather than 0.4 times the amount, so the two parts add
        // up to the amount as closely as doubles allow.
        AddPart(T, amount - amount * 0.6, QStringLiteral("Interest"));
        const uint8_t target = uint8_t(QIFTargetRows().QIFRowQuicken2017PC);
        QStringList header, record;
        TQIFWriter::QIFAccountInfo(A, header, QStringLiteral("Bank"), QStringLiteral("Default"), target);
        TQIFWriter::TransactionToQIF(T, record, format, format, false, target);
        // On failure the written record is printed joined with '|'.
        QVERIFY2(record.contains(amountLine), qPrintable(record.join(u'|')));
        QVERIFY2(record.contains(splitLine), qPrintable(record.join(u'|')));

        const ReadCapture read = ReadCapture::Run(header + record, QStringLiteral("x.qif"));
        QCOMPARE(read.Delivered.size(), size_t(1));
        TParsedTransaction *back = read.Item(0);
        QCOMPARE(Money(back->Amount()), Money(amount));
        QCOMPARE(back->SplitCount(), 2);
        QCOMPARE(Money(back->Split()[0]->SplitAmount()), Money(amount * 0.6));

        // The OFX writer and reader keep it as well.
        TParsedAccount *B = NewAccount(QStringLiteral("Savings"), QStringLiteral("2"), QStringLiteral("SAVINGS"));
        TParsedTransaction *U = NewTransaction(B, 2024, 3, 1, amount, QStringLiteral("Shop"));
        const QStringList lines = WriteOneTransaction(B, U);
        // The TRNAMT text must equal the two-decimal Money form, so the OFX writer writes two
        // decimals with a dot even for fifteen digits.
        QCOMPARE(ElementValue(lines, QStringLiteral("<TRNAMT>")), Money(amount));
        const ReadCapture ofx = ReadCapture::Run(lines, QStringLiteral("x.ofx"));
        QCOMPARE(ofx.Delivered.size(), size_t(1));
        QCOMPARE(Money(ofx.Item(0)->Amount()), Money(amount));
    }

    // What the writers write under every locale Qt knows, with every
    // fixed-point pattern and for both decimal separators the QIF targets
    // write, their readers read back as the same value: in a file of many
    // amounts, and alone in its file, where no other amount tells the mark.
    // The writers and readers see a locale only through its separators, so
    // each amount is written alone once for each pair of them.
    void writtenAmountsReadBackUnderEveryLocale()
    {
        const QList<double> values = SampleAmounts();
        const uint8_t targets[] = {uint8_t(QIFTargetRows().QIFRowQuicken2017PC),
                                   uint8_t(QIFTargetRows().QIFRowOldMSMoneyNonUS)};
        std::set<std::pair<char16_t, char16_t>> separators;
        const auto locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        // Guards against an empty locale list, which would let the loop pass without checking
        // anything.
        QVERIFY(locales.size() > 100);
        for (const QLocale &locale : locales) {
            const rtl::TFormatSettings settings = rtl::FormatSettingsOf(locale);
            // LocaleScope applies this locale's number settings while its amounts are written and
            // read.
            LocaleScope scope(settings);
            const QString where = locale.name() + QStringLiteral(": ");
            // Every locale: one file of a few amounts in every pattern.
            QList<TWritten> mixed;
            for (const TFixedPattern &p : kFixedPatterns)
                for (qsizetype k = 0; k < 4; ++k) mixed.append({values[(k * 7 + mixed.size()) % values.size()], &p});
            for (const uint8_t target : targets) {
                const QString wrong = QifAmountsBack(mixed, target, false);
                QVERIFY2(wrong.isEmpty(), qPrintable(where + wrong));
            }
            // insert reports false for a separator pair already seen. The slower loops below
            // therefore run once per distinct pair, not once per locale.
            if (!separators.insert({settings.DecimalSeparator.unicode(), settings.ThousandSeparator.unicode()}).second)
                continue;
            // Each pair of separators: every amount alone in its file, with
            // split parts.
            for (const uint8_t target : targets)
                for (const TFixedPattern &p : kFixedPatterns)
                    for (const double v : values) {
                        // Alone in its file, no other amount reveals which mark is the decimal
                        // separator, and the two split parts add more amounts to read.
                        const QString wrong = QifAmountsBack({{v, &p}}, target, true);
                        QVERIFY2(wrong.isEmpty(), qPrintable(where + wrong));
                    }
            // The OFX writer and reader are checked for each value, once per separator pair.
            for (const double v : values) {
                TParsedAccount *B = NewAccount(QStringLiteral("Savings"), QStringLiteral("2"), QStringLiteral("SAVINGS"));
                TParsedTransaction *U = NewTransaction(B, 2024, 3, 1, v, QStringLiteral("Shop"));
                const QStringList lines = WriteOneTransaction(B, U);
                const ReadCapture ofx = ReadCapture::Run(lines, QStringLiteral("x.ofx"));
                QCOMPARE(ofx.Delivered.size(), size_t(1));
                QVERIFY2(Money(ofx.Item(0)->Amount()) == Money(v), qPrintable(where + lines.join(u'|')));
            }
        }
        // More than five distinct separator pairs must have been covered.
        QVERIFY(separators.size() > 5);
    }

    void qifMarkupCannotEscapeItsRecord()
    {
        TParsedAccount *A = NewAccount(QStringLiteral("Checking"), QStringLiteral("1"), QStringLiteral("Bank"));
        // The payee holds a line break, a record end and a section header, and the memo holds CR
        // LF and a D line. Written raw, these would end the record or start new ones.
        TParsedTransaction *T = NewTransaction(A, 2021, 3, 7, -12.5, QStringLiteral("Shop\n^\n!Type:Invst"), QStringLiteral("a\r\nDX"));
        T->SetRawCategory(QStringLiteral("Food\n^"));
        QStringList lines;
        TQIFWriter::TransactionToQIF(T, lines, QStringLiteral("0.00"), QStringLiteral("0.0000"), false,
                                     uint8_t(QIFTargetRows().QIFRowQuicken2017PC));
        const ReadCapture read = ReadCapture::Run(lines, QStringLiteral("x.qif"));
        QCOMPARE(read.Delivered.size(), size_t(1));
        QCOMPARE(Money(read.Item(0)->Amount()), QStringLiteral("-12.50"));
        // One transaction of -12.50 comes back. Line breaks in the payee have become spaces and
        // the "!" has become ".".
        QCOMPARE(read.Item(0)->Payee(), QStringLiteral("Shop ^ .Type:Invst"));
    }

    void ofxMarkupCannotEscapeItsElement()
    {
        // The account ID, check number and reference carry markup and an ampersand. One
        // transaction of -5.00 must come back, not a second TRNAMT of 999.
        TParsedAccount *A = NewAccount(QStringLiteral("Checking"), QStringLiteral("<ACCTID>9"), QStringLiteral("CHECKING"));
        TParsedTransaction *T = NewTransaction(A, 2024, 3, 1, -5, QStringLiteral("Shop"));
        T->SetCheckNum(QStringLiteral("1</CHECKNUM><TRNAMT>999"));
        T->SetReference(QStringLiteral("id&1"));
        const QStringList lines = WriteOneTransaction(A, T);
        const ReadCapture read = ReadCapture::Run(lines, QStringLiteral("x.ofx"));
        QCOMPARE(read.Delivered.size(), size_t(1));
        QCOMPARE(Money(read.Item(0)->Amount()), QStringLiteral("-5.00"));
        // Escaped markup stays text: the reader decodes entities in names and memos only.
        QCOMPARE(read.Item(0)->CheckNum(), QStringLiteral("1&lt;/CHECKNUM&gt;"));
        QCOMPARE(read.Item(0)->Reference(), QStringLiteral("id&amp;1"));
        QCOMPARE(read.Accounts.size(), size_t(1));
        // The account ID also keeps its escaped markup as text when read back.
        QCOMPARE(read.Accounts[0]->AccountID(), QStringLiteral("&lt;ACCTID&gt;9"));
    }

    void ofxSecurityNameReadsBackAsWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("ticker");
        // Each row gives a security name, the SECNAME text expected in the file and a ticker. Text
        // that already looks like entities or character references is escaped again, so the reader
        // gives back the exact original.
        QTest::newRow("markup and ampersand") << "Smith & Sons <A> > B" << "Smith &amp; Sons &lt;A&gt; &gt; B" << "S&S";
        QTest::newRow("entity text stays text") << "S&amp;P &lt;x&gt;" << "S&amp;amp;P &amp;lt;x&amp;gt;" << "&amp;";
        QTest::newRow("reference text stays text")
            << "O&#39;Brien &#x26; &quot;Co&quot;" << "O&amp;#39;Brien &amp;#x26; &amp;quot;Co&amp;quot;" << "&#38;";
    }
    void ofxSecurityNameReadsBackAsWritten()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        QFETCH(QString, ticker);
        // The trailing 4 sets the account type that WriteOfx treats as investment.
        TParsedAccount *A = NewAccount(QStringLiteral("Brokerage"), QStringLiteral("Z1"), QStringLiteral("Investment"), 4);
        TParsedTransaction *T = NewTransaction(A, 2024, 3, 1, -255);
        T->SetInvestmentAction(QStringLiteral("BUYSTOCK"));
        T->SetQuantity(10);
        T->SetPrice(25.5);
        T->SetSecurityID(QStringLiteral("X1"));
        T->SetSecurityType(QStringLiteral("CUSIP"));
        auto security = std::make_unique<TSecurity>();
        security->ID = T->SecurityID();
        security->TypeID = T->SecurityType();
        security->Name = name;
        security->Ticker = ticker;
        TOFXSecurityList securities;
        // The key uses the same type:ID form as WriteOfx.
        securities.Add(QStringLiteral("CUSIP:X1"), std::move(security));

        QStringList lines;
        TOFXWriter::AddOFXHeader(lines, QString());
        TOFXWriter::AddAccountTypeHeader(lines, A);
        TOFXWriter::AddAccountHeader(lines, A);
        TOFXWriter::AddInvestmentTransaction(lines, T);
        TOFXWriter::AddAccountFooter(lines, A);
        TOFXWriter::AddAccountTypeFooter(lines, A);
        TOFXWriter::OFXSecurities(lines, securities);
        TOFXWriter::AddOFXFooter(lines);
        // The SECNAME element holds the escaped name from the row.
        QCOMPARE(ElementValue(lines, QStringLiteral("<SECNAME>")), written);

        const ReadCapture read = ReadCapture::Run(lines, QStringLiteral("x.ofx"));
        QCOMPARE(read.Delivered.size(), size_t(1));
        QCOMPARE(read.Item(0)->SecurityID(), QStringLiteral("X1"));
        // The name and ticker come back exactly as given, including text that looks like entities.
        QCOMPARE(read.Item(0)->SecurityName(), name);
        QCOMPARE(read.Item(0)->Ticker(), ticker);
    }
};

QTEST_GUILESS_MAIN(TestWriterRoundtrip)
#include "test_writer_roundtrip.moc"
