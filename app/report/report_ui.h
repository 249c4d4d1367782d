#pragma once
// How the report reaches the user: the modal preview and the dialogs it
// opens. The program uses DefaultReportUi(); tests put their own functions in
// so that no test ever waits on a modal dialog.
#include <QString>
#include <functional>

class QPrinter;
class QWidget;
class TReport;

struct TReportUi {
    // Shows the prepared report and returns when the user closes it.
    std::function<void(TReport &report)> ShowPreview;
    // The system's print dialog: true when the user chose to print. The
    // printer comes with the report's pages as its from..to range (the
    // dialog's bounds) and goes with the range the user chose.
    std::function<bool(QPrinter &printer, QWidget *parent)> ChoosePrinter;
    // The page setup dialog: true when the user accepted a change.
    std::function<bool(QPrinter &printer, QWidget *parent)> PageSetup;
    // A file name for the PDF export; empty when cancelled.
    std::function<QString(QWidget *parent, const QString &suggested)> ChoosePdfFile;
    // Asked before the export replaces fileName when the name written is not
    // the one ChoosePdfFile's dialog confirmed (".pdf" added to "name."):
    // true lets it be replaced. Without it, such a file is kept.
    std::function<bool(QWidget *parent, const QString &fileName)> ConfirmReplace;
    std::function<void(QWidget *parent, const QString &message)> ShowError;
};

// The real dialogs; ShowPreview runs TReportPreview modally.
TReportUi DefaultReportUi();
