// Runs the program as main() does, on a real (virtual) X screen, and plays a
// user who types a name ending in "." where the ".pdf" file of that name
// already exists: File > Save gets "FOLDER/exists." and the question about
// replacing exists.pdf is answered No; then the report preview's PDF button
// gets the same name and the question is answered Yes. Each question is
// photographed with the whole screen, and its text printed.
// Checked by the driver: the save dialog offers "PDF files (*.pdf)", each
// question names exists.pdf, and after No the file's bytes are unchanged.
// The script checks that Yes replaced it with the report.
//
// Usage: e2e_save_replace OUTPUT_FOLDER FILE
// OUTPUT_FOLDER must hold exists.pdf. Writes save_dialog.png,
// save_question.png and pdf_question.png there; exit status 0 when every
// check held.
#include "driver_main.h"
#include "report/preview.h"
#include "ui_steps.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <cstdio>

namespace {

using Plan = e2e::FolderAndFile;

const QString kQuestion = QStringLiteral("exists.pdf already exists.\nDo you want to replace it?");

QByteArray Bytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

class Driver : public QObject {
public:
    Driver(TfmMain &window, Plan plan)
        : QObject(&window), FWindow(window), FPlan(std::move(plan)), FExisting(FPlan.Output + "/exists.pdf"),
          FBefore(Bytes(FExisting))
    {
        QTimer::singleShot(e2e::kRunDeadlineMs, this, [] { e2e::Fail(QStringLiteral("the run did not finish in time")); });
        Poll([this] { return e2e::AnswerOpenDialog(this, FPlan.File, [this] { return ChooseSave(); }); });
    }

private:
    void Poll(const std::function<bool()> &step) { e2e::Poll(this, step); }

    bool ChooseSave()
    {
        if (QApplication::activeModalWidget() || FWindow.grTransactions->verticalHeader()->count() == 0) return false;
        // Run from the event loop: the dialogs are modal, this driver's
        // timers go on inside them.
        QTimer::singleShot(0, FWindow.MenuItem6, [this] { FWindow.MenuItem6->trigger(); });
        Poll([this] { return AnswerDialog(QStringLiteral("Please select folder and filename to save"), false); });
        return true;
    }

    // Types "exists." into the save dialog titled title, once it is shown.
    bool AnswerDialog(const QString &title, bool fromPreview)
    {
        QFileDialog *dialog = e2e::VisibleModal<QFileDialog>();
        if (!dialog) return false;
        if (dialog->windowTitle() != title) {
            e2e::Fail(QStringLiteral("unexpected dialog: ") + dialog->windowTitle());
            return true;
        }
        if (dialog->nameFilters() != QStringList{QStringLiteral("PDF files (*.pdf)")}) {
            e2e::Fail(QStringLiteral("the dialog offers ") + dialog->nameFilters().join(QStringLiteral(", ")));
            return true;
        }
        QTimer::singleShot(500, dialog, [this, dialog, fromPreview] {
            if (!fromPreview && !SaveScreen(QStringLiteral("save_dialog.png"))) return;
            e2e::TypeFileName(dialog, FPlan.Output + QStringLiteral("/exists."));
            Poll([this, fromPreview] { return AnswerQuestion(fromPreview); });
        });
        return true;
    }

    // The question must name exists.pdf; the first is answered No, the
    // second (from the preview) Yes.
    bool AnswerQuestion(bool fromPreview)
    {
        auto *box = e2e::VisibleModal<QMessageBox>();
        if (!box) {
            if (e2e::VisibleModal<QFileDialog>() || Bytes(FExisting) == FBefore) return false;
            e2e::Fail(QStringLiteral("exists.pdf was replaced without a question"));
            return true;
        }
        const QRect frame = box->frameGeometry();
        std::printf("question: %s (%dx%d%+d%+d) over %s\n", qPrintable(QString(box->text()).replace(u'\n', u' ')),
                    frame.width(), frame.height(), frame.x(), frame.y(),
                    box->parentWidget() ? box->parentWidget()->metaObject()->className() : "nothing");
        if (box->text() != kQuestion) {
            e2e::Fail(QStringLiteral("the question does not name exists.pdf: ") + box->text());
            return true;
        }
        QTimer::singleShot(500, box, [this, box, fromPreview] {
            if (!SaveScreen(fromPreview ? QStringLiteral("pdf_question.png") : QStringLiteral("save_question.png")))
                return;
            box->button(fromPreview ? QMessageBox::Yes : QMessageBox::No)->click();
            if (fromPreview)
                Poll([this] { return Finish(); });
            else
                Poll([this] { return CheckKeptThenPrint(); });
        });
        return true;
    }

    bool CheckKeptThenPrint()
    {
        if (QApplication::activeModalWidget()) return false;
        if (Bytes(FExisting) != FBefore) {
            e2e::Fail(QStringLiteral("exists.pdf changed after No"));
            return true;
        }
        std::printf("after No exists.pdf is unchanged\n");
        QTimer::singleShot(0, FWindow.btPrint, [this] { FWindow.btPrint->click(); });
        Poll([this] {
            TReportPreview *preview = e2e::VisibleModal<TReportPreview>();
            if (!preview) return false;
            QAction *pdf = preview->findChild<QAction *>(QStringLiteral("acPdf"));
            if (!pdf) {
                e2e::Fail(QStringLiteral("the preview has no PDF button"));
                return true;
            }
            QTimer::singleShot(300, pdf, [pdf] { pdf->trigger(); });
            Poll([this] { return AnswerPdfDialog(); });
            return true;
        });
        return true;
    }

    bool AnswerPdfDialog() { return AnswerDialog(QStringLiteral("Export to PDF"), true); }

    bool Finish()
    {
        TReportPreview *preview = e2e::VisibleModal<TReportPreview>();
        if (!preview || Bytes(FExisting) == FBefore) return false;
        std::printf("after Yes exists.pdf is replaced\n");
        preview->accept();
        QTimer::singleShot(300, this, [this] {
            FWindow.close();
            QApplication::exit(0);
        });
        return true;
    }

    bool SaveScreen(const QString &name)
    {
        QScreen *screen = FWindow.screen();
        const QString path = FPlan.Output + u'/' + name;
        if (!screen || !screen->grabWindow(0).save(path)) {
            e2e::Fail(QStringLiteral("could not save ") + path);
            return false;
        }
        return true;
    }

    TfmMain &FWindow;
    Plan FPlan;
    QString FExisting;
    QByteArray FBefore;
};

} // namespace

int main(int argc, char **argv) { return e2e::RunWithFolderAndFile<Driver>(argc, argv); }
