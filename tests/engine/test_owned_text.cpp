// Text the model keeps owns its characters: a QString::fromRawData view (how
// a loaded file's lines are held) handed to a setter or a registration is
// copied there, so the field reads the same after the viewed text changes or
// is freed. Text that already owns its characters is shared, not copied.
#include "engine_scope.h"
#include "model/account.h"
#include "model/category.h"
#include "model/securities.h"
#include "model/transaction.h"
#include "rtl/owned_text.h"

#include <QTest>
#include <functional>
#include <vector>

namespace {
// A view of a line of its own in a buffer the test then overwrites.
struct ViewedLine {
    QString Buffer = QStringLiteral("<NAME>\nWHOLE LINE VALUE\n</NAME>");
    QString View() const { return QString::fromRawData(Buffer.constData() + 7, 16); }
    void Overwrite() { Buffer.fill(u'#'); }
};

const QString kValue = QStringLiteral("WHOLE LINE VALUE");

template <typename Object>
struct Field {
    const char *Name;
    std::function<void(Object &, const QString &)> Set;
    std::function<QString(const Object &)> Get;
};

// Every text field of an object, set from a view and read after the viewed
// text is overwritten; returns the names of the fields that changed.
template <typename Object>
QStringList FieldsThatFollowTheView(Object &object, const std::vector<Field<Object>> &fields)
{
    QStringList changed;
    for (const Field<Object> &field : fields) {
        ViewedLine line;
        QString view = line.View();
        if (rtl::OwnsItsText(view)) changed << QString::fromLatin1(field.Name) + QStringLiteral(" (no view)");
        field.Set(object, view);
        view = QString();
        line.Overwrite();
        if (field.Get(object) != kValue || !rtl::OwnsItsText(field.Get(object))) changed << field.Name;
    }
    return changed;
}
} // namespace

#define TEXT_FIELD(Type, Name) \
    Field<Type>{#Name, [](Type &o, const QString &v) { o.Set##Name(v); }, [](const Type &o) { return o.Name(); }}

class TestOwnedText : public QObject {
    Q_OBJECT
private slots:
    void ownedTextCopiesOnlyViews()
    {
        const QString text = QStringLiteral("PShop\nCafe");
        const QString view = QString::fromRawData(text.constData() + 1, 4);
        QVERIFY(!rtl::OwnsItsText(view));
        const QString owned = rtl::OwnedText(view);
        QCOMPARE(owned, QStringLiteral("Shop"));
        QVERIFY(rtl::OwnsItsText(owned));
        QVERIFY(owned.constData() != view.constData());
        // Qt hands a view back unchanged where nothing changes.
        QVERIFY(!rtl::OwnsItsText(view.mid(0, view.size())));
        QVERIFY(!rtl::OwnsItsText(view.trimmed()));
        // Text with characters of its own is shared, not copied.
        const QString heap = text.mid(1, 4);
        QCOMPARE(rtl::OwnedText(heap).constData(), heap.constData());
        QString moved = heap;
        const QChar *const where = moved.constData();
        QCOMPARE(rtl::OwnedText(std::move(moved)).constData(), where);
        // Empty text keeps whether it was null, and no address.
        QVERIFY(rtl::OwnedText(QString()).isNull());
        const QString emptyView = QString::fromRawData(text.constData() + 5, 0);
        QVERIFY(!rtl::OwnedText(emptyView).isNull());
        QVERIFY(rtl::OwnedText(emptyView).isEmpty());
        QVERIFY(rtl::OwnedText(emptyView).constData() != emptyView.constData());
    }

    void transactionFieldsOwnTheirText()
    {
        EngineTestScope scope;
        TParsedTransaction t;
        using T = TParsedTransaction;
        const std::vector<Field<T>> fields{
            TEXT_FIELD(T, RawCategory), TEXT_FIELD(T, RawClass), TEXT_FIELD(T, ParentClass),
            TEXT_FIELD(T, IIFType), TEXT_FIELD(T, RawTag), TEXT_FIELD(T, Memo), TEXT_FIELD(T, Payee),
            TEXT_FIELD(T, Name), TEXT_FIELD(T, NameType), TEXT_FIELD(T, Reference), TEXT_FIELD(T, CheckNum),
            TEXT_FIELD(T, TransType), TEXT_FIELD(T, Address), TEXT_FIELD(T, Cleared), TEXT_FIELD(T, Reimbursed),
            TEXT_FIELD(T, InvestmentAction), TEXT_FIELD(T, RawInvestmentAction), TEXT_FIELD(T, SecurityName),
            TEXT_FIELD(T, SecurityID), TEXT_FIELD(T, Ticker), TEXT_FIELD(T, SecurityType),
            TEXT_FIELD(T, OptionSellType), TEXT_FIELD(T, OptionBuyType), TEXT_FIELD(T, Entry)};
        QCOMPARE(FieldsThatFollowTheView(t, fields), QStringList());
    }

    void accountFieldsOwnTheirText()
    {
        EngineTestScope scope;
        using A = TParsedAccount;
        {
            ViewedLine line;
            const auto *account = new TParsedAccount(line.View()); // the registry releases it
            line.Overwrite();
            QCOMPARE(account->FileName(), kValue);
        }
        TParsedAccount &a = *new TParsedAccount(QStringLiteral("file.ofx"));
        const std::vector<Field<A>> fields{
            TEXT_FIELD(A, AccountName), TEXT_FIELD(A, BankID), TEXT_FIELD(A, BranchID),
            TEXT_FIELD(A, AccountID), TEXT_FIELD(A, SubAccountID), TEXT_FIELD(A, AccountRawType),
            TEXT_FIELD(A, Currency), TEXT_FIELD(A, RawBalance), TEXT_FIELD(A, FileName),
            TEXT_FIELD(A, IntuBID), TEXT_FIELD(A, FinancialOrganization), TEXT_FIELD(A, FinancialOrganizationID),
            TEXT_FIELD(A, TargetAccountName), TEXT_FIELD(A, TargetAccountID), TEXT_FIELD(A, TargetAccountRawType)};
        QCOMPARE(FieldsThatFollowTheView(a, fields), QStringList());
    }

    void categoryFieldsOwnTheirText()
    {
        TParsedCategory c;
        using C = TParsedCategory;
        const std::vector<Field<C>> fields{TEXT_FIELD(C, Name), TEXT_FIELD(C, Description),
                                           TEXT_FIELD(C, CategoryType), TEXT_FIELD(C, TaxSchedule)};
        QCOMPARE(FieldsThatFollowTheView(c, fields), QStringList());
    }

    // The security list outlives every file: its keys and texts are its own.
    void securityListOwnsItsText_data()
    {
        QTest::addColumn<bool>("byId");
        QTest::newRow("registered by identifier") << true;
        QTest::newRow("registered by name") << false;
    }
    void securityListOwnsItsText()
    {
        QFETCH(bool, byId);
        EngineTestScope scope;
        ViewedLine name, ticker, type;
        ticker.Buffer = QStringLiteral("<TICKER>\nWLV\n");
        type.Buffer = QStringLiteral("<TYPE>\nCUSIP\n");
        const QString tickerView = QString::fromRawData(ticker.Buffer.constData() + 9, 3);
        const QString typeView = QString::fromRawData(type.Buffer.constData() + 7, 5);
        if (byId) RegisterSecurityLookup(name.View(), typeView, name.View(), tickerView);
        else RegisterSecurityLookup(name.View(), tickerView, typeView);
        name.Overwrite();
        ticker.Overwrite();
        type.Overwrite();
        const TSecurityList &list = Securities();
        QCOMPARE(list.Count(), 1);
        const TSecurity &s = *list.Item(0);
        QCOMPARE(list.Key(0), byId ? QStringLiteral("CUSIP:") + kValue : kValue);
        QCOMPARE(s.Name, kValue);
        QCOMPARE(s.Ticker, QStringLiteral("WLV"));
        QCOMPARE(s.TypeID, QStringLiteral("CUSIP"));
        for (const QString &text : {list.Key(0), s.ID, s.TypeID, s.Name, s.Ticker}) QVERIFY(rtl::OwnsItsText(text));
        // Found again under the key it was registered by.
        QVERIFY(list.Find(list.Key(0)) == &s);
    }
};

QTEST_MAIN(TestOwnedText)
#include "test_owned_text.moc"
