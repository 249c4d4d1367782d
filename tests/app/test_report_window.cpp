// The main window's Print button and Save: the transaction report over the
// loaded transactions, previewed through the window's services or written as
// a PDF under the name confirmed in the save dialog.
#include "app_modules.h"
#include "model/account.h"
#include "report/report.h"
#include "ui/file_dialog.h"
#include "ui/services.h"
#include "window/mainwindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Records what the window shows and asks instead of opening real dialogs; tests set SaveAs before
// acting, then read Messages, Previews and Shown.
class FakeServices : public TWindowServices {
public:
    QStringList Messages;
    QString SaveAs;              // the save dialog's answer; empty cancels
    int Previews = 0;
    TPreparedReport Shown;

    void ShowMessage(const QString &text) override { Messages << text; }
    bool Execute(TFileDialog &dialog) override
    {
        // Only a save dialog with a non-empty SaveAs is accepted; any other kind, or an empty
        // SaveAs, returns false as a cancel and leaves the dialog's FileName untouched.
        if (dialog.Kind != TFileDialog::TKind::Save || SaveAs.isEmpty()) return false;
        dialog.FileName = SaveAs;
        return true;
    }
    // Every replace question is answered no.
    bool ConfirmReplace(const QString &, const QString &) override { return false; }
    bool OpenWebPage(const QString &) override { return true; }
    void SendInstallNotice(const QString &, const QString &, const QString &) override {}
    void ShowReport(TReport &report) override
    {
        ++Previews;
        // The prepared pages are stored in Shown so a test can inspect them after the click has
        // returned.
        Shown = report.PreparedPages();
    }
};

// A window with n loaded transactions of one statement file.
struct LoadedWindow {
    // Declared before Window because the window is built on these services and members are
    // destroyed in reverse order, so Services outlives Window.
    FakeServices Services;
    std::unique_ptr<TfmMain> Window;
    explicit LoadedWindow(int n)
    {
        Window = std::make_unique<TfmMain>(Services);
        auto *account = new TParsedAccount(QStringLiteral("statement.qfx")); // the registry releases it
        for (int i = 0; i < n; ++i) {
            auto t = std::make_unique<TParsedTransaction>(account);
            t->SetPayee(QStringLiteral("Payee %1").arg(i + 1));
            // Every transaction is an outgoing amount of 2.
            t->SetAmountOut(2);
            Window->transactions.push_back(std::move(t));
        }
        // The report's file name comes from this box, so "statement.qfx" appears in the printed
        // pages; cancelledSaveWritesNothing overwrites it with a real temporary folder.
        Window->edFileName->setText(QStringLiteral("/data/statement.qfx"));
    }
};

// Exact match on a whole text item, searched across every page.
bool HasText(const TPreparedReport &r, const QString &text)
{
    for (const TPreparedPage &p : r.Pages)
        for (const TPreparedText &t : p.Items)
            if (t.Text == text) return true;
    return false;
}
} // namespace

class TestReportWindow : public QObject {
    Q_OBJECT
private slots:
    // Each test runs between a fresh startup and shutdown, so nothing carries over from one test
    // to the next.
    void init() { ProgramStartup(); }
    void cleanup() { ProgramShutdown(); }

    void printShowsEveryLoadedTransaction()
    {
        LoadedWindow w(60);
        w.Window->btPrint->click();
        QCOMPARE(w.Services.Previews, 1);
        // Sixty rows fill two pages in this layout.
        QCOMPARE(w.Services.Shown.PageCount(), 2);
        QVERIFY(HasText(w.Services.Shown, "60 transaction(s)"));
        QVERIFY(HasText(w.Services.Shown, "statement.qfx"));
        QCOMPARE(w.Services.Messages, QStringList());
    }

    void saveWritesTheReportAsPdf()
    {
        QTemporaryDir dir;
        LoadedWindow w(3);
        // The upper-case extension checks that the name is written as given.
        w.Services.SaveAs = dir.filePath("statement.PDF");
        w.Window->btSaveClick(w.Window->btSave);
        QFile f(w.Services.SaveAs);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A PDF file starts with these five bytes.
        QVERIFY(f.read(5) == "%PDF-");
        QCOMPARE(w.Services.Messages, QStringList());
        QCOMPARE(w.Services.Previews, 0);
    }

    void failedSaveSaysSoAndLeavesNothing()
    {
        QTemporaryDir dir;
        LoadedWindow w(3);
        // The missing folders make the write fail; the message carries the system's error text,
        // and no partial file or folder is left.
        w.Services.SaveAs = dir.filePath("no/such/folder/statement.PDF");
        w.Window->btSaveClick(w.Window->btSave);
        QCOMPARE(w.Services.Messages,
                 QStringList({"Could not save file " + w.Services.SaveAs + ": No such file or directory"}));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // Cancelled, the dialog keeps the proposed name without its folder: a
    // save that went ahead would write there or, by that bare name, into the
    // working folder.
    void cancelledSaveWritesNothing()
    {
        QTemporaryDir loaded, working;
        const QString previous = QDir::currentPath();
        // A bare-name write would land in this empty temporary folder, where the check below finds
        // it.
        QVERIFY(QDir::setCurrent(working.path()));
        LoadedWindow w(3);
        w.Window->edFileName->setText(loaded.filePath("statement.qfx"));
        w.Window->btSaveClick(w.Window->btSave);
        // Restored before the comparisons, so a failing comparison cannot leave the process inside
        // a folder that is about to be deleted.
        QVERIFY(QDir::setCurrent(previous));
        // SaveAs is empty, so the dialog cancels while still holding the bare proposed name.
        QCOMPARE(w.Window->SaveDialog1->FileName, QString("statement.PDF"));
        const auto entries = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden;
        QCOMPARE(QDir(loaded.path()).entryList(entries), QStringList());
        QCOMPARE(QDir(working.path()).entryList(entries), QStringList());
        QCOMPARE(w.Services.Messages, QStringList());
    }
};

QTEST_MAIN(TestReportWindow)
#include "test_report_window.moc"
