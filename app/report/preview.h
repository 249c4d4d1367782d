#pragma once
// The report's preview window: the prepared pages on a QPrintPreviewWidget,
// with print (through the system's print dialog), PDF export, zoom, page
// navigation, page setup and close. The pages are drawn from the prepared
// report; opening the window draws each page once and prepares nothing again.
// A page setup change prepares the report again for the new paper.
#include "report/report_ui.h"

#include <QDialog>
#include <QPrinter>
#include <memory>

class QBoxLayout;
class QLabel;
class QPrintPreviewWidget;
class QSpinBox;
class TReport;

class TReportPreview : public QDialog {
    Q_OBJECT
public:
    TReportPreview(TReport &report, TReportUi ui, QWidget *parent = nullptr);
    ~TReportPreview() override;

    // How often the pages were drawn for the preview.
    int PaintCount() const { return FPaintCount; }
    QPrintPreviewWidget *View() const { return FView; }

public slots:
    void PrintReport();
    void ExportPdf();
    void ChangePageSetup();
    void ShowPage(int page); // from 1

private:
    // The toolbar row: every command, with Close where no overflow hides it.
    QBoxLayout *CreateToolbars();
    void Paint(QPrinter *printer);
    void UpdateNavigation();
    void ApplyReportPage(QPrinter &printer) const;

    TReport &FReport;
    TReportUi FUi;
    QPrinter FPrinter;
    QPrintPreviewWidget *FView = nullptr;
    QSpinBox *FPageBox = nullptr;
    QLabel *FPageCountLabel = nullptr;
    int FPaintCount = 0;
};
