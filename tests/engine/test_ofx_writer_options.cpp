/*
 * Checks the OFX writer's option store. The static TOFXWriter setters and OFXWriterOptions() share
 * one state that engine startup resets, so each test runs inside its own EngineScope. Target
 * selection depends on call order: OFXTargetRows() holds real row indexes only after a Fill* call
 * has built its list, and the *Selected() queries compare the chosen version against those rows.
 */
#include "engine_scope.h"
#include "ofx/writer/ofx_writer.h"
#include "ofx/writer/ofx_writer_options.h"

#include <QtTest>
#include <memory>

class TestOfxWriterOptions : public QObject {
    Q_OBJECT
    std::unique_ptr<EngineScope> FEngine;
private slots:
    // A fresh scope per test, reset afterwards, keeps one case's settings out of the next.
    void init() { FEngine = std::make_unique<EngineScope>(); }
    void cleanup() { FEngine.reset(); }

    void defaultsAfterStartup()
    {
        const TOFXWriterOptions &o = OFXWriterOptions();
        QCOMPARE(o.OFXVersion, 0);
        QCOMPARE(o.QFXVersion, -3);
        QCOMPARE(o.OFXEncoding, QStringLiteral("Western"));
        QCOMPARE(TOFXWriter::GetDefaultAccountID(), QStringLiteral("1"));
        QCOMPARE(TOFXWriter::GetDefaultBankID(), QStringLiteral("1"));
        QCOMPARE(TOFXWriter::GetDefaultCurrency(), QStringLiteral("USD"));
        QCOMPARE(TOFXWriter::GetDefaultAccountType(), QStringLiteral("CHECKING"));
        // The branch ID starts empty, unlike the account and bank IDs, which start at "1".
        QCOMPARE(o.OFXBranchID, QString());
        QCOMPARE(o.MemoLimit, 255);
        QCOMPARE(o.LimitMemo, true);
        QCOMPARE(o.NonNumericChecks, true);
        QCOMPARE(o.CloseAllTags, false);
        QCOMPARE(o.PayeeMemoDuplicate, true);
        QCOMPARE(o.SplitTransactionsSeparate, true);
        QCOMPARE(o.DeterministicReference, false);
        QCOMPARE(o.ForceCurrency, false);
    }

    void startupUndoesEarlierSettings()
    {
        TOFXWriter::SetCloseAllTags(true);
        TOFXWriter::SetDefaultCurrency(QStringLiteral("EUR"));
        QStringList list;
        TOFXWriter::FillOFXVersions(list);
        FEngine.reset();
        FEngine = std::make_unique<EngineScope>();
        QCOMPARE(OFXWriterOptions().CloseAllTags, false);
        QCOMPARE(TOFXWriter::GetDefaultCurrency(), QStringLiteral("USD"));
        // The PeachTree row reads -2 again, the value it has before any fill, although the fill
        // before the restart had set it.
        QCOMPARE(OFXTargetRows().OFXRowPeachTree, -2);
    }

    // Account and bank IDs are trimmed and fall back to "1" when nothing is left, while the branch
    // ID may stay empty; "  0042 " keeps its zeros as "0042".
    void trimmingSetters_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("accountId");
        QTest::addColumn<QString>("branchId");
        QTest::newRow("blanks only") << "   " << "1" << "";
        QTest::newRow("blanks around") << "  0042 " << "0042" << "0042";
        QTest::newRow("empty") << "" << "1" << "";
    }
    void trimmingSetters()
    {
        QFETCH(QString, given);
        QFETCH(QString, accountId);
        QFETCH(QString, branchId);
        TOFXWriter::SetDefaultAccountID(given);
        TOFXWriter::SetDefaultBankID(given);
        TOFXWriter::SetBranchID(given);
        QCOMPARE(TOFXWriter::GetDefaultAccountID(), accountId);
        QCOMPARE(TOFXWriter::GetDefaultBankID(), accountId);
        QCOMPARE(OFXWriterOptions().OFXBranchID, branchId);
    }

    // These setters store their argument as given, blanks and case included, unlike the ID
    // setters.
    void storedUnchanged()
    {
        TOFXWriter::SetEncoding(QStringLiteral(" utf8 "));
        TOFXWriter::SetDefaultCurrency(QStringLiteral(" eur"));
        TOFXWriter::SetDefaultAccountType(QStringLiteral("MONEYMRKT "));
        QCOMPARE(OFXWriterOptions().OFXEncoding, QStringLiteral(" utf8 "));
        QCOMPARE(TOFXWriter::GetDefaultCurrency(), QStringLiteral(" eur"));
        QCOMPARE(TOFXWriter::GetDefaultAccountType(), QStringLiteral("MONEYMRKT "));
    }

    void forceCurrencyStoresBoth()
    {
        // The currency is stored whatever the flag, so even with forcing off it becomes the
        // default.
        TOFXWriter::SetForceCurrency(false, QStringLiteral("EUR"));
        QCOMPARE(OFXWriterOptions().ForceCurrency, false);
        QCOMPARE(TOFXWriter::GetDefaultCurrency(), QStringLiteral("EUR"));
        TOFXWriter::SetForceCurrency(true, QStringLiteral("CAD"));
        QCOMPARE(OFXWriterOptions().ForceCurrency, true);
        QCOMPARE(TOFXWriter::GetDefaultCurrency(), QStringLiteral("CAD"));
    }

    void limitMemoStoresBoth()
    {
        TOFXWriter::SetLimitMemo(false, 40);
        QCOMPARE(OFXWriterOptions().LimitMemo, false);
        QCOMPARE(OFXWriterOptions().MemoLimit, 40);
    }

    void fillsListTheTargets()
    {
        // The stale entry shows that a fill replaces the list; each later fill into the same list
        // replaces it again.
        QStringList list{QStringLiteral("stale")};
        TOFXWriter::FillOFXVersions(list);
        QCOMPARE(list, (QStringList{"Regular OFX", "QB Online", "YNAB", "iBank", "Ariett", "MS Money 99",
                                    "GoDaddy Outright", "PeachTree", QStringLiteral(u"Domínio Contábil"), "Xero",
                                    "Simply Accounting"}));
        // Each row is the index its target took in the list just filled, e.g. "PeachTree" is
        // eighth, so row 7.
        const TOFXTargetRows &r = OFXTargetRows();
        QCOMPARE(r.OFXRowRegular, 0);
        QCOMPARE(r.OFXRowYNAB, 2);
        QCOMPARE(r.OFXRowMSMoney99, 5);
        QCOMPARE(r.OFXRowPeachTree, 7);
        QCOMPARE(r.OFXRowDominio, 8);
        QCOMPARE(r.OFXRowXero, 9);
        QCOMPARE(r.OFXRowSimplyAccounting, 10);

        TOFXWriter::FillQFXVersions(list);
        QCOMPARE(list, (QStringList{"Quicken 2017", "Quicken 2016", "Quicken 2015", "Quicken 2014", "YNAB",
                                    "As regular QFX"}));
        QCOMPARE(OFXTargetRows().QFXRowYNAB, 4);

        TOFXWriter::FillOFXEncoding(list);
        QCOMPARE(list, (QStringList{"Western", "UTF8", "Polish", "Hebrew", "Japanese"}));
    }

    void targetsSelectedOnlyAfterFill()
    {
        // Version 8 matches the Dominio row only once FillOFXVersions has recorded it, so the
        // first check is false.
        TOFXWriter::SetOFXVersion(8);
        QVERIFY(!OFXDominioSelected());
        QStringList list;
        TOFXWriter::FillOFXVersions(list);
        QVERIFY(OFXDominioSelected());
        QVERIFY(!OFXPeachTreeSelected());
    }

    void noQfxTargetUntilChosen()
    {
        QStringList list;
        TOFXWriter::FillQFXVersions(list);
        // Filling sets the QFX rows but selects nothing: the default QFX version -3 matches no row
        // until SetQFXVersion picks one.
        QVERIFY(!OFXYNABSelected());
        TOFXWriter::SetQFXVersion(OFXTargetRows().QFXRowYNAB);
        QVERIFY(OFXYNABSelected());
    }
};

QTEST_GUILESS_MAIN(TestOfxWriterOptions)
#include "test_ofx_writer_options.moc"
