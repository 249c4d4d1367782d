// The preview window over prepared pages: drawn once on opening, navigation,
// printing through the (replaced) print dialog, PDF export and page setup.
#include "replace_cases.h"
#include "report/preview.h"
#include "report_fixture.h"
#include "window_wait.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QSpinBox>
#include <QToolBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QString PdfText(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int PdfPages(const QString &pdf)
{
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(60000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const qsizetype at = info.indexOf("Pages:");
    return at < 0 ? -1 : info.mid(at + 6).section(u'\n', 0, 0).trimmed().toInt();
}

// Dialogs that answer at once and remember what they were asked.
struct FakeUi {
    QString printTo;        // the print dialog prints to this PDF; empty cancels
    QString cancelledTo;    // a PDF the print dialog had chosen when it was cancelled
    int from = 0, to = 0;   // a page range chosen in the print dialog
    QString pdfName;        // the export dialog's answer
    bool replace = false;   // the answer to a replace question
    QStringList replaceAsked; // the full names asked about
    QPageSize paper;        // the page setup's answer; invalid cancels
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPageLayout offered;    // what the page setup was opened on
    QStringList errors;

    TReportUi Ui()
    {
        TReportUi ui;
        ui.ChoosePrinter = [this](QPrinter &printer, QWidget *) {
            if (printTo.isEmpty()) {
                // The user picked a printer, then cancelled: the printer is
                // set up, so only the answer keeps it from printing.
                if (!cancelledTo.isEmpty()) {
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    printer.setOutputFileName(cancelledTo);
                }
                return false;
            }
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printTo);
            if (from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(from, to);
            } else {
                printer.setPrintRange(QPrinter::AllPages);
                printer.setFromTo(0, 0);
            }
            return true;
        };
        ui.ChoosePdfFile = [this](QWidget *, const QString &) { return pdfName; };
        ui.ConfirmReplace = [this](QWidget *, const QString &fileName) {
            replaceAsked << fileName;
            return replace;
        };
        ui.PageSetup = [this](QPrinter &printer, QWidget *) {
            offered = printer.pageLayout();
            if (!paper.isValid()) return false;
            printer.setPageSize(paper);
            printer.setPageOrientation(orientation);
            return true;
        };
        ui.ShowError = [this](QWidget *, const QString &message) { errors << message; };
        return ui;
    }
};

// Runs `check` with an open preview over 100 transactions (three pages).
template <typename Check>
void WithPreview(FakeUi &fake, Check check)
{
    TransactionSet set;
    set.AddMany(100);
    TTransactionPrinter printer;
    bool shown = false;
    printer.Ui.ShowPreview = [&](TReport &report) {
        TReportPreview preview(report, fake.Ui());
        preview.show();
        QCoreApplication::processEvents();
        shown = true;
        check(report, preview);
    };
    printer.AddTransactions(printer.GetDataset(), set.List, 0);
    printer.Print("REP_PARSED_TRANSACTIONS", "statement", printer.GetDataset());
    QVERIFY(shown);
}

// A report of `pages` letter pages, one data row each, cheap to lay out and draw.
void PreparePages(TReport &report, TTransactionPrinter &printer, TransactionSet &set, TReportDBDataset &alias, int pages)
{
    const QByteArray doc = QByteArray("{'format': 'corvanet-report', 'version': 1, "
        "'page': {'width': 215.9, 'height': 279.4, 'margins': [10, 10, 10, 10]}, "
        "'bands': [{'type': 'MasterData', 'height': 250, 'dataset': 'frDB', 'objects': [ "
        "{'left': 0, 'top': 0, 'width': 100, 'height': 5, 'text': '[frDB.payee]'}]}]}").replace('\'', '"');
    set.AddMany(pages);
    printer.AddTransactions(printer.GetDataset(), set.List, 0);
    alias.UserName = "frDB";
    alias.DataSet = printer.GetDataset();
    report.LoadFromStream(doc, "one row a page");
    report.DataSets.push_back(&alias);
    report.PrepareReport();
}
} // namespace

class TestReportPreview : public QObject {
    Q_OBJECT
private slots:
    void openingDrawsEachPageOnce()
    {
        FakeUi fake;
        WithPreview(fake, [](TReport &report, TReportPreview &preview) {
            QCOMPARE(report.PrepareCount(), 1);
            QCOMPARE(preview.PaintCount(), 1);
            QCOMPARE(preview.View()->pageCount(), 3);
            QCOMPARE(preview.View()->zoomFactor(), 1.0);
            // A picture of the window beside this test program, for a person to look at.
            QVERIFY(preview.grab().save(QCoreApplication::applicationDirPath() + "/report_preview.png"));
        });
    }

    // The window asks for its design size (900 x 1000) but takes no more
    // than the screen's available area: the page's bottom and the ends of the
    // scroll bars stay on the screen.
    void windowFitsTheScreen()
    {
        FakeUi fake;
        WithPreview(fake, [](TReport &, TReportPreview &preview) {
            const QRect area = preview.screen()->availableGeometry();
            QVERIFY2(area.height() < 1000, "the test screen is expected to be lower than the design height");
            QCOMPARE(preview.height(), area.height());
            QCOMPARE(preview.width(), std::min(900, area.width()));
            QVERIFY2(area.contains(preview.frameGeometry().topLeft()), qPrintable(QString("at %1,%2").arg(preview.x()).arg(preview.y())));
        });
    }

    // The page box and its count grow with the number of pages; Close stays
    // on the window, not behind the toolbar's overflow arrow, and Escape
    // closes the window through it.
    void closeStaysVisibleAtAnyPageCount_data()
    {
        QTest::addColumn<int>("pages");
        QTest::newRow("one page") << 1;
        QTest::newRow("three digits") << 999;
        QTest::newRow("four digits") << 1000;
        QTest::newRow("100,000 transactions") << 2679;
    }
    void closeStaysVisibleAtAnyPageCount()
    {
        QFETCH(int, pages);
        TransactionSet set;
        TTransactionPrinter printer;
        TReportDBDataset alias;
        TReport report;
        PreparePages(report, printer, set, alias, pages);
        QCOMPARE(report.PreparedPages().PageCount(), pages);
        FakeUi fake;
        TReportPreview preview(report, fake.Ui());
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview, kWindowWaitMs));
        QCOMPARE(preview.View()->pageCount(), pages);
        QCOMPARE(preview.findChild<QSpinBox *>("sePage")->maximum(), pages);

        auto *close = preview.findChild<QAction *>("acClose");
        QVERIFY(close);
        QWidget *button = nullptr;
        for (QToolBar *bar : preview.findChildren<QToolBar *>())
            if (bar->actions().contains(close)) button = bar->widgetForAction(close);
        QVERIFY2(button && button->isVisible(), "Close is hidden behind the overflow arrow");
        const QRect shown(button->mapTo(&preview, QPoint(0, 0)), button->size());
        QVERIFY2(preview.rect().contains(shown), qPrintable(QString("Close at %1,%2 %3x%4 in a window %5 wide")
            .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height()).arg(preview.width())));
        QVERIFY(preview.screen()->availableGeometry().contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));

        preview.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&preview, kWindowWaitMs));
        QTest::keyClick(&preview, Qt::Key_Escape);
        QVERIFY(!preview.isVisible());
        QCOMPARE(preview.result(), int(QDialog::Accepted));
    }

    void navigation()
    {
        FakeUi fake;
        WithPreview(fake, [](TReport &, TReportPreview &preview) {
            preview.ShowPage(3);
            QCOMPARE(preview.View()->currentPage(), 3);
            preview.ShowPage(99);
            QCOMPARE(preview.View()->currentPage(), 3);
            preview.ShowPage(0);
            QCOMPARE(preview.View()->currentPage(), 1);
            QCOMPARE(preview.PaintCount(), 1);
        });
    }

    void printing_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("footer");
        QTest::newRow("all pages") << 0 << 0 << 3 << "Page 3 of 3";
        QTest::newRow("page range") << 2 << 2 << 1 << "Page 2 of 3";
        QTest::newRow("range past the end") << 3 << 9 << 1 << "Page 3 of 3";
    }
    void printing()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, pages);
        QFETCH(QString, footer);
        QTemporaryDir dir;
        FakeUi fake;
        fake.printTo = dir.filePath("printed.pdf");
        fake.from = from;
        fake.to = to;
        WithPreview(fake, [](TReport &, TReportPreview &preview) { preview.PrintReport(); });
        QCOMPARE(PdfPages(fake.printTo), pages);
        QVERIFY(PdfText(fake.printTo).contains(footer));
        QCOMPARE(fake.errors, QStringList());
    }

    void cancelledPrintWritesNothing()
    {
        QTemporaryDir dir;
        FakeUi fake;
        fake.cancelledTo = dir.filePath("cancelled.pdf");
        WithPreview(fake, [](TReport &, TReportPreview &preview) { preview.PrintReport(); });
        QVERIFY(!QFileInfo::exists(fake.cancelledTo));
        QCOMPARE(fake.errors, QStringList());
    }

    void exportPdf()
    {
        QTemporaryDir dir;
        FakeUi fake;
        fake.pdfName = dir.filePath("export.pdf");
        WithPreview(fake, [](TReport &, TReportPreview &preview) { preview.ExportPdf(); });
        QCOMPARE(PdfPages(fake.pdfName), 3);
        QCOMPARE(fake.errors, QStringList());

        fake.pdfName = dir.filePath("missing/export.pdf");
        WithPreview(fake, [](TReport &, TReportPreview &preview) { preview.ExportPdf(); });
        QCOMPARE(fake.errors, QStringList({"Could not save file " + fake.pdfName + ": No such file or directory"}));
    }

    // A name typed without an extension is written as a PDF file by that
    // name with ".pdf" added; a name with an extension is kept.
    void exportPdfAddsTheExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "export" << "export.pdf";
        QTest::newRow("ends in a dot") << "export." << "export.pdf";
        QTest::newRow("hidden name") << ".export" << ".export.pdf";
        QTest::newRow("extension kept") << "export.PDF" << "export.PDF";
        QTest::newRow("other extension kept") << "export.txt" << "export.txt";
    }
    void exportPdfAddsTheExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QTemporaryDir dir;
        FakeUi fake;
        fake.pdfName = dir.filePath(typed);
        WithPreview(fake, [](TReport &, TReportPreview &preview) { preview.ExportPdf(); });
        QCOMPARE(fake.errors, QStringList());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{written});
        QCOMPARE(PdfPages(dir.filePath(written)), 3);
    }

    // The export dialog asks before replacing only the name it hands back;
    // "exists." is written as "exists.pdf", so the export asks again, naming
    // that file. No writes nothing and keeps the file's bytes.
    void exportPdfAsksBeforeReplacingACompletedName_data() { AddReplaceRows(); }
    void exportPdfAsksBeforeReplacingACompletedName()
    {
        const TReplaceCase c = FetchReplaceCase();
        QTemporaryDir dir;
        const QString existing = dir.filePath(c.Existing);
        QVERIFY(PutExisting(existing));
        FakeUi fake;
        fake.pdfName = dir.filePath(c.Typed);
        fake.replace = c.Answer;
        WithPreview(fake, [](TReport &, TReportPreview &preview) { preview.ExportPdf(); });
        QCOMPARE(fake.replaceAsked, c.Asked ? QStringList{existing} : QStringList());
        QCOMPARE(fake.errors, QStringList());
        QCOMPARE(ExistingOutcome(existing), c.Replaced() ? "replaced" : "kept");
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{c.Existing});
    }

    void pageSetupPreparesForTheNewPaper()
    {
        FakeUi fake;
        fake.paper = QPageSize(QPageSize::A4);
        WithPreview(fake, [](TReport &report, TReportPreview &preview) {
            preview.ChangePageSetup();
            QCOMPARE(report.PrepareCount(), 2);
            QCOMPARE(preview.PaintCount(), 2);
            QCOMPARE(qRound(report.PreparedPages().Page.PaperWidth), 210);
            QCOMPARE(qRound(report.PreparedPages().Page.PaperHeight), 297);
            QCOMPARE(preview.View()->pageCount(), report.PreparedPages().PageCount());
        });
        fake.paper = QPageSize();
        WithPreview(fake, [](TReport &report, TReportPreview &preview) {
            preview.ChangePageSetup();
            QCOMPARE(report.PrepareCount(), 1);
            QCOMPARE(preview.PaintCount(), 1);
        });
    }

    // Landscape chosen in the page setup: the pages are laid out for it, and
    // the preview, the PDF button and the printer all get landscape paper.
    void landscapeReachesEveryOutput()
    {
        QTemporaryDir dir;
        FakeUi fake;
        fake.paper = QPageSize(QPageSize::Letter);
        fake.orientation = QPageLayout::Landscape;
        fake.pdfName = dir.filePath("export.pdf");
        fake.printTo = dir.filePath("printed.pdf");
        WithPreview(fake, [&](TReport &report, TReportPreview &preview) {
            preview.ChangePageSetup();
            const TReportPageSetup page = report.PreparedPages().Page;
            QCOMPARE(qRound(page.PaperWidth * 10), 2794);
            QCOMPARE(qRound(page.PaperHeight * 10), 2159);
            QCOMPARE(preview.View()->orientation(), QPageLayout::Landscape);
            QCOMPARE(preview.View()->pageCount(), report.PreparedPages().PageCount());
            // The page setup opens again on what was chosen.
            fake.paper = QPageSize();
            preview.ChangePageSetup();
            QCOMPARE(fake.offered.orientation(), QPageLayout::Landscape);
            QCOMPARE(fake.offered.pageSize().id(), QPageSize::Letter);
            preview.ExportPdf();
            preview.PrintReport();
            QVERIFY(PdfPages(fake.pdfName) > 3);
        });
        QCOMPARE(fake.errors, QStringList());
        for (const QString &pdf : {fake.pdfName, fake.printTo}) {
            QProcess p;
            p.start("pdfinfo", {pdf});
            p.waitForFinished(60000);
            const QString info = QString::fromUtf8(p.readAllStandardOutput());
            QVERIFY2(info.contains("792 x 612 pts"), qPrintable(pdf + ": " + info));
        }
    }
};

QTEST_MAIN(TestReportPreview)
#include "test_report_preview.moc"
