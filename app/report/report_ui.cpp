/*
 * Builds the TReportUi the running program uses, binding each of its functions to a real dialog: a
 * modal TReportPreview, QPrintDialog, QPageSetupDialog, a QFileDialog for the PDF name,
 * AskToReplaceFile and a warning message box. Each dialog is a local run with exec(), so each
 * function returns only when the user has closed it.
 */
#include "report/report_ui.h"

#include "report/preview.h"
#include "report/report.h"
#include "ui/replace_question.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>

namespace {
// The one title shared by the PDF file dialog and the question about replacing a file.
QString PdfDialogTitle() { return QObject::tr("Export to PDF"); }
} // namespace

TReportUi DefaultReportUi()
{
    TReportUi ui;
    ui.ShowPreview = [](TReport &report) {
        // The preview gets its own DefaultReportUi, so the dialogs it opens are these real ones
        // too; its parent is whichever window is active.
        TReportPreview preview(report, DefaultReportUi(), QApplication::activeWindow());
        preview.exec();
    };
    ui.ChoosePrinter = [](QPrinter &printer, QWidget *parent) {
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
        dialog.setMinMax(printer.fromPage(), printer.toPage());
        // The bounds are taken from the incoming range first; 0 to 0 then stands for the whole
        // document in QPrinter, so the whole report prints unless the user picks a range.
        printer.setFromTo(0, 0);
        return dialog.exec() == QDialog::Accepted;
    };
    ui.PageSetup = [](QPrinter &printer, QWidget *parent) {
        QPageSetupDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    ui.ChoosePdfFile = [](QWidget *parent, const QString &suggested) {
        // The dialog itself adds ".pdf" to a name without any dot and asks
        // about that; a name with a dot comes back as typed ("name.").
        QFileDialog dialog(parent, PdfDialogTitle(), suggested, QObject::tr("PDF files (*.pdf)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        // Cancelling and accepting with no file selected both give the empty name that callers
        // read as cancelled.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
        return dialog.selectedFiles().constFirst();
    };
    ui.ConfirmReplace = [](QWidget *parent, const QString &fileName) {
        return AskToReplaceFile(parent, PdfDialogTitle(), fileName);
    };
    ui.ShowError = [](QWidget *parent, const QString &message) {
        QMessageBox::warning(parent, QApplication::applicationName(), message);
    };
    return ui;
}
