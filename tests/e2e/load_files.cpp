// Runs the program as main() does, on a real (virtual) X screen, and plays
// the user: the open dialog that the program shows by itself on its first
// idle pass gets the statement files typed into its file-name box and
// Return; once the grid is filled, the screen's picture of the window is
// saved, again with the grid scrolled to its narrow columns (columns.png),
// the Source tab is clicked and photographed too, and the window is
// closed as the user would close it. What the pictures show is checked on
// the window's own widgets: the grid's row count and the Source tab's text
// against the last file. A message box the loading shows (a file that gave
// no transactions) is photographed with the whole screen, its text printed,
// and answered with OK, as a user reads and closes it.
//
// Usage: e2e_load_files OUTPUT_FOLDER ROWS FILE...
// ROWS is the number of transactions the files hold together. Exit status 0
// when every check held and both pictures were saved (and message.png when
// a message was shown).
#include "program.h"
#include "source/source_memo.h"
#include "ui_steps.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

// The file's text as a memo shows it: lines joined by LF whatever the file's
// line ends, no break after the last line. The fixtures are UTF-8 or plain
// ASCII; this is read apart from the program's own reading.
QString FileText(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<unreadable>");
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (text.endsWith(u'\n')) text.chop(1);
    return text;
}

struct Plan {
    QString Output;
    int Rows = 0;
    QStringList Files;
};

// Lives as a child of the window, so it goes before the application does.
class Driver : public QObject {
public:
    Driver(TfmMain &window, Plan plan) : QObject(&window), FWindow(window), FPlan(std::move(plan))
    {
        // Whatever happens, the run ends.
        QTimer::singleShot(e2e::kRunDeadlineMs, this, [this] { Fail(QStringLiteral("the run did not finish in time")); });
        Poll([this] { return AnswerDialog(); });
    }

private:
    void Poll(const std::function<bool()> &step) { e2e::Poll(this, step); }

    bool AnswerDialog()
    {
        auto *dialog = e2e::VisibleModal<QFileDialog>();
        if (!dialog) return false;
        if (dialog->windowTitle() != u"Please select a bank file to convert") {
            Fail(QStringLiteral("unexpected dialog title: ") + dialog->windowTitle());
            return true;
        }
        QStringList quoted;
        for (const QString &file : FPlan.Files) quoted << u'"' + file + u'"';
        if (!e2e::TypeFileName(dialog, quoted.join(u' '))) {
            Fail(QStringLiteral("the dialog has no file-name box"));
            return true;
        }
        Poll([this] { return CheckGrid(); });
        return true;
    }

    bool CheckGrid()
    {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            AnswerMessage(box);
            return false;
        }
        if (QApplication::activeModalWidget()) return false;
        // The rows the view lays out, not only what its model holds. The
        // dialog is gone a moment before the loading behind it has run, so a
        // short count is given time to fill up on a busy machine.
        const int rows = FWindow.grTransactions->verticalHeader()->count();
        if (rows != FPlan.Rows) {
            if (!FGridWait.isValid()) FGridWait.start();
            if (rows < FPlan.Rows && FGridWait.elapsed() < e2e::kStepDeadlineMs) return false;
            Fail(QStringLiteral("the grid shows %1 rows, not %2").arg(rows).arg(FPlan.Rows));
            return true;
        }
        if (FWindow.edFileName->text() != FPlan.Files.last()) {
            Fail(QStringLiteral("the file-name box shows ") + FWindow.edFileName->text());
            return true;
        }
        QTimer::singleShot(500, this, [this] {
            if (!Save(QStringLiteral("grid.png"))) return;
            // The narrow columns from "Cleared" to "DEBIT/CREDIT", with their captions.
            const int first = int(FWindow.ColumnNames.indexOf(QStringLiteral("Cleared")));
            FWindow.grTransactions->horizontalScrollBar()->setValue(
                FWindow.grTransactions->horizontalScrollMode() == QAbstractItemView::ScrollPerItem
                    ? first
                    : FWindow.grTransactions->columnViewportPosition(first));
            QTimer::singleShot(500, this, [this] { ShowSource(); });
        });
        return true;
    }

    void ShowSource()
    {
        if (!Save(QStringLiteral("columns.png"))) return;
        {
            QTabBar *tabs = FWindow.tcMain->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(FWindow.tcMain->indexOf(FWindow.tsSource)).center());
            QTimer::singleShot(500, this, [this] { CheckSource(); });
        }
    }

    // Photographs the message box on the screen once, then presses its OK.
    void AnswerMessage(QMessageBox *box)
    {
        if (!box->isVisible() || FAnswered.contains(box)) return;
        FAnswered << box;
        std::printf("message: %s\n", qPrintable(box->text()));
        QTimer::singleShot(500, box, [this, box] {
            QScreen *screen = box->screen();
            const QImage image = screen ? screen->grabWindow(0).toImage() : QImage();
            const QString path = FPlan.Output + QStringLiteral("/message.png");
            if (image.isNull() || !image.save(path)) Fail(QStringLiteral("could not save ") + path);
            if (QPushButton *ok = qobject_cast<QPushButton *>(box->button(QMessageBox::Ok)))
                QTest::mouseClick(ok, Qt::LeftButton);
            else box->accept();
        });
    }

    void CheckSource()
    {
        if (FWindow.tcMain->currentWidget() != FWindow.tsSource || !FWindow.meSource->isVisible()) {
            Fail(QStringLiteral("the Source tab did not open"));
            return;
        }
        // The memo shows the last file's text from its first line on.
        const QString expected = FileText(FPlan.Files.last());
        if (FWindow.meSource->toPlainText() != expected) {
            Fail(QStringLiteral("the Source tab does not show the text of ") + FPlan.Files.last());
            return;
        }
        if (FWindow.meSource->TopPlace().Line != 0) {
            Fail(QStringLiteral("the Source tab does not start at the first line"));
            return;
        }
        if (!Save(QStringLiteral("source.png"))) return;
        std::printf("grid and source pictures saved in %s\n", qPrintable(FPlan.Output));
        FWindow.close();
        QApplication::exit(0);
    }

    bool Save(const QString &name) { return e2e::SavePicture(&FWindow, FPlan.Output, name); }

    static void Fail(const QString &why) { e2e::Fail(why); }

    TfmMain &FWindow;
    Plan FPlan;
    QElapsedTimer FGridWait;
    QList<QMessageBox *> FAnswered;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER ROWS FILE...\n", argv[0]);
        return 2;
    }
    Plan plan;
    plan.Output = QString::fromLocal8Bit(argv[1]);
    plan.Rows = std::atoi(argv[2]);
    for (int i = 3; i < argc; ++i) plan.Files << QString::fromLocal8Bit(argv[i]);
    int programArgc = 1;
    return RunProgram(programArgc, argv, [&plan](TfmMain &w) { new Driver(w, plan); });
}
