#pragma once
// The report object: a template, the datasets it reads under their aliases,
// the value callback, and the pages prepared from them.
#include "report/expression.h"
#include "report/prepared.h"
#include "report/template.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class TReportDataset;
class QWidget;
struct TReportUi;

// Gives a dataset the name (UserName) by which templates refer to it.
class TReportDBDataset {
public:
    QString UserName;
    TReportDataset *DataSet = nullptr;
};

struct TReportOptions {
    QString Description; // the title written into exported documents
};

class TReport {
public:
    // Reads the template; raises EReportError when it is not a template.
    void LoadFromStream(const QByteArray &document, const QString &name);
    bool Loaded() const { return FTemplate.has_value(); }

    std::vector<TReportDBDataset *> DataSets; // not owned
    TReportOptions ReportOptions;
    TGetValueEvent OnGetValue;

    // Lays the pages out (dropping pages prepared before). Raises EReportError
    // when no template is loaded or a data band's dataset is not bound.
    void PrepareReport();
    const TPreparedReport &PreparedPages() const { return FPrepared; }
    int PrepareCount() const { return FPrepareCount; }

    // The paper and margins the report is prepared on: the template's until a
    // page setup changes them; a change prepares the pages again.
    TReportPageSetup PageSetup() const;
    void ApplyPageSetup(const TReportPageSetup &setup);

    // Shows the prepared pages through ui.ShowPreview (modal).
    void ShowPreparedReport(const TReportUi &ui);
    // Writes the prepared pages as a PDF file (see SaveReportPdf).
    void SavePdf(const QString &fileName) const;

private:
    std::optional<TReportTemplate> FTemplate;
    TPreparedReport FPrepared;
    int FPrepareCount = 0;
};
