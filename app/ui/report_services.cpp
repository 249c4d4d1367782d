// The report preview as the window's services show it by default.
#include "ui/services.h"

#include "report/report_ui.h"

void TWindowServices::ShowReport(TReport &report)
{
    const TReportUi ui = DefaultReportUi();
    ui.ShowPreview(report);
}
