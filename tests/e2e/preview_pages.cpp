// Runs the program as main() does, on a real (virtual) X screen, and plays
// the user of the report preview: loads a statement through the open dialog,
// presses Print, shows the whole page, turns the paper to landscape in the
// page setup dialog, shows the whole page again and exports the report with
// the PDF button. Pictures of the preview in both orientations are saved.
// Checked on the widgets: the preview window lies within the screen's
// available area, its page view (scroll bars included) too, and after the
// page setup the pages are landscape.
//
// Usage: e2e_preview_pages OUTPUT_FOLDER FILE
// Writes OUTPUT_FOLDER/preview_portrait.png, preview_landscape.png and
// report.pdf; exit status 0 when every check held.
#include "driver_main.h"
#include "report/preview.h"
#include "ui_steps.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

using Plan = e2e::FolderAndFile;

class Driver : public QObject {
public:
    Driver(TfmMain &window, Plan plan) : QObject(&window), FWindow(window), FPlan(std::move(plan))
    {
        QTimer::singleShot(e2e::kRunDeadlineMs, this, [this] { Fail(QStringLiteral("the run did not finish in time")); });
        Poll([this] { return e2e::AnswerOpenDialog(this, FPlan.File, [this] { return PressPrint(); }); });
    }

private:
    void Poll(const std::function<bool()> &step) { e2e::Poll(this, step); }

    template <typename Dialog>
    static Dialog *Modal()
    {
        return e2e::VisibleModal<Dialog>();
    }

    bool PressPrint()
    {
        if (QApplication::activeModalWidget() || FWindow.grTransactions->verticalHeader()->count() == 0) return false;
        // Print runs the preview modally: pressed from the event loop, so
        // that this driver's timers go on running inside it.
        QTimer::singleShot(0, FWindow.btPrint, [this] { FWindow.btPrint->click(); });
        Poll([this] { return CheckPreview(QStringLiteral("preview_portrait.png"), false); });
        return true;
    }

    bool CheckPreview(const QString &picture, bool landscape)
    {
        TReportPreview *preview = Modal<TReportPreview>();
        if (!preview) return false;
        const QRect area = preview->screen()->availableGeometry();
        const QRect frame = preview->frameGeometry();
        std::printf("screen area %dx%d%+d%+d, preview window %dx%d%+d%+d\n", area.width(), area.height(), area.x(),
                    area.y(), frame.width(), frame.height(), frame.x(), frame.y());
        if (!area.contains(frame)) {
            Fail(QStringLiteral("the preview window does not lie within the screen's available area"));
            return true;
        }
        QPrintPreviewWidget *view = preview->View();
        const QRect shown(view->mapToGlobal(QPoint(0, 0)), view->size());
        if (!area.contains(shown)) {
            Fail(QStringLiteral("the page view and its scroll bars do not lie within the screen"));
            return true;
        }
        if ((view->orientation() == QPageLayout::Landscape) != landscape) {
            Fail(QStringLiteral("the preview's pages are not %1").arg(landscape ? "landscape" : "portrait"));
            return true;
        }
        Trigger(preview, "acWholePage");
        QTimer::singleShot(700, this, [this, preview, picture, landscape] {
            if (!Save(preview, picture)) return;
            if (!landscape) {
                Trigger(preview, "acPageSetup");
                Poll([this] { return ChooseLandscape(); });
            } else {
                Trigger(preview, "acPdf");
                Poll([this] { return AnswerPdfDialog(); });
            }
        });
        return true;
    }

    bool ChooseLandscape()
    {
        QPageSetupDialog *dialog = Modal<QPageSetupDialog>();
        if (!dialog) return false;
        auto *landscape = dialog->findChild<QRadioButton *>(QStringLiteral("landscape"));
        if (!landscape) {
            Fail(QStringLiteral("the page setup dialog has no landscape choice"));
            return true;
        }
        // Clicked once the dialog has been laid out, then accepted with OK.
        QTimer::singleShot(300, dialog, [this, dialog, landscape] {
            landscape->click();
            if (!landscape->isChecked()) {
                Fail(QStringLiteral("landscape could not be chosen"));
                return;
            }
            QTimer::singleShot(300, dialog, [dialog] { dialog->accept(); });
        });
        Poll([this] { return !Modal<QPageSetupDialog>() && CheckPreview(QStringLiteral("preview_landscape.png"), true); });
        return true;
    }

    bool AnswerPdfDialog()
    {
        QFileDialog *dialog = Modal<QFileDialog>();
        if (!dialog) return false;
        const QString pdf = FPlan.Output + QStringLiteral("/report.pdf");
        QFile::remove(pdf);
        // Typed without its extension: the dialog is to add ".pdf" itself.
        e2e::TypeFileName(dialog, FPlan.Output + QStringLiteral("/report"));
        Poll([this, pdf] {
            TReportPreview *preview = Modal<TReportPreview>();
            if (!preview || !QFileInfo(pdf).size()) return false;
            std::printf("pictures and %s saved\n", qPrintable(pdf));
            Trigger(preview, "acClose");
            QTimer::singleShot(300, this, [this] {
                FWindow.close();
                QApplication::exit(0);
            });
            return true;
        });
        return true;
    }

    void Trigger(QWidget *preview, const char *action)
    {
        QAction *a = preview->findChild<QAction *>(QString::fromLatin1(action));
        if (!a) {
            Fail(QStringLiteral("the preview has no action ") + QString::fromLatin1(action));
            return;
        }
        QTimer::singleShot(0, a, [a] { a->trigger(); });
    }

    bool Save(QWidget *window, const QString &name) { return e2e::SavePicture(window, FPlan.Output, name); }

    static void Fail(const QString &why) { e2e::Fail(why); }

    TfmMain &FWindow;
    Plan FPlan;
};

} // namespace

int main(int argc, char **argv) { return e2e::RunWithFolderAndFile<Driver>(argc, argv); }
