/*
 * Holds a parsed report template and the pages last prepared from it. Loading a template drops the
 * old pages. PrepareReport lays the template out with the bound datasets, the value callback and
 * the current time. A page setup change alters the template and prepares it again. PDF saving
 * writes whatever pages were last prepared.
 */
#include "report/report.h"

#include "report/error.h"
#include "report/layout.h"
#include "report/pdf.h"
#include "report/report_ui.h"
#include "rtl/clock.h"

void TReport::LoadFromStream(const QByteArray &document, const QString &name)
{
    FTemplate = TReportTemplate::Parse(document, name);
    // The previous template's pages are dropped so that none outlast it.
    FPrepared = TPreparedReport();
}

void TReport::PrepareReport()
{
    if (!FTemplate) throw EReportError(QStringLiteral("No report template loaded"));
    TLayoutInput input;
    input.Template = &*FTemplate;
    // Null dataset entries are skipped.
    for (const TReportDBDataset *d : DataSets)
        if (d) input.Bindings.push_back({d->UserName, d->DataSet});
    input.GetValue = OnGetValue;
    input.Now = rtl::Clock().Now();
    // Cleared first, so if layout throws, no pages from before remain.
    FPrepared = TPreparedReport();
    FPrepared = ::PrepareReport(input);
    ++FPrepareCount;
}

TReportPageSetup TReport::PageSetup() const
{
    return FTemplate ? FTemplate->Page : TReportPageSetup();
}

void TReport::ApplyPageSetup(const TReportPageSetup &setup)
{
    // Without a template, or with the same setup, nothing changes and nothing is prepared again.
    if (!FTemplate || FTemplate->Page == setup) return;
    // Example: a 210 mm paper with margins of 110 and 100 mm leaves 0 mm and is rejected, leaving
    // the template unchanged.
    if (setup.PaperWidth - setup.LeftMargin - setup.RightMargin <= 0
        || setup.PaperHeight - setup.TopMargin - setup.BottomMargin <= 0)
        throw EReportError(QStringLiteral("The page has no room inside its margins"));
    FTemplate->Page = setup;
    PrepareReport();
}

void TReport::ShowPreparedReport(const TReportUi &ui)
{
    if (ui.ShowPreview) ui.ShowPreview(*this);
}

void TReport::SavePdf(const QString &fileName) const
{
    SaveReportPdf(FPrepared, fileName, ReportOptions.Description);
}
