/*
 * Fills the transaction dataset and runs a report template over it. GetDataset creates the dataset
 * once and keeps it; AddTransaction writes one row. Print and PDF share PrepareTransactionReport,
 * which binds the dataset under the alias "frDB", loads the template resource and prepares the
 * pages; Print then shows them through Ui, and PDF writes them to a file. The report and its alias
 * are locals of each call, so nothing of a report outlives Print or PDF.
 */
#include "report/transaction_printer.h"

#include "model/transaction.h"
#include "report/report.h"
#include "report/resource.h"

namespace {
const QString kAlias = QStringLiteral("frDB");

// The report over aDataset as Print and PDF set it up, prepared.
void PrepareTransactionReport(TReport &report, TReportDBDataset &alias, TTransactionPrinter &printer,
                              const QString &aResourceName, const QString &aTitle, TReportDataset *aDataset)
{
    // The resource is loaded before the report is touched, so a missing resource raises while the
    // report is still empty.
    alias.UserName = kAlias;
    const QByteArray stream = LoadRawResource(aResourceName);
    alias.DataSet = aDataset;
    report.ReportOptions.Description = aTitle;
    // The callback forwards to frReport1GetValue, which sets nothing, so names the report does not
    // resolve itself get no value; it captures the printer by reference, which is alive for the
    // whole call.
    report.OnGetValue = [&printer](const QString &name, QVariant &value) { printer.frReport1GetValue(name, value); };
    report.LoadFromStream(stream, aResourceName);
    // Must come before PrepareReport, which raises when a data band's dataset is not bound; the
    // report keeps only a pointer to the alias.
    report.DataSets.push_back(&alias);
    report.PrepareReport();
}
} // namespace

TTransactionPrinter::TTransactionPrinter() : Ui(DefaultReportUi()) {}

TTransactionPrinter::~TTransactionPrinter() = default;

TReportDataset *TTransactionPrinter::GetDataset()
{
    // Later calls return the same pointer; the dataset belongs to the printer and is freed with
    // it.
    if (FDataset) return FDataset.get();
    auto ds = std::make_unique<TReportDataset>();
    ds->AddField(QStringLiteral("tdate"), QStringLiteral("Date"), TReportFieldType::Date);
    ds->AddField(QStringLiteral("amount"), QStringLiteral("Amount"), TReportFieldType::Currency);
    ds->AddField(QStringLiteral("inflow"), QStringLiteral("In"), TReportFieldType::Currency);
    ds->AddField(QStringLiteral("outflow"), QStringLiteral("Out"), TReportFieldType::Currency);
    ds->AddField(QStringLiteral("balance"), QStringLiteral("Balance"), TReportFieldType::Currency);
    ds->AddField(QStringLiteral("payee"), QStringLiteral("Payee"), TReportFieldType::String, 255);
    ds->AddField(QStringLiteral("memo"), QStringLiteral("Memo"), TReportFieldType::String, 255);
    ds->AddField(QStringLiteral("category"), QStringLiteral("Category"), TReportFieldType::String, 255);
    ds->AddField(QStringLiteral("checknum"), QStringLiteral("Check #"), TReportFieldType::String, 255);
    ds->AddField(QStringLiteral("filename"), QStringLiteral("File Name"), TReportFieldType::String, 255);
    ds->CreateDataSet();
    FDataset = std::move(ds);
    return FDataset.get();
}

void TTransactionPrinter::AddTransaction(TReportDataset *aDataSet, const TParsedTransaction *T)
{
    // A null dataset or transaction appends nothing.
    if (!aDataSet || !T) return;
    // Each row is written between Append and Post.
    aDataSet->Append();
    aDataSet->SetField(QStringLiteral("tdate"), T->Date());
    aDataSet->SetField(QStringLiteral("amount"), T->Amount());
    aDataSet->SetField(QStringLiteral("inflow"), T->AmountIn());
    aDataSet->SetField(QStringLiteral("outflow"), T->AmountOut());
    aDataSet->SetField(QStringLiteral("balance"), T->Balance());
    aDataSet->SetField(QStringLiteral("category"), T->RawCategory());
    aDataSet->SetField(QStringLiteral("payee"), T->Payee());
    aDataSet->SetField(QStringLiteral("memo"), T->Memo());
    aDataSet->SetField(QStringLiteral("checknum"), T->CheckNum());
    aDataSet->SetField(QStringLiteral("filename"), T->FileName());
    aDataSet->Post();
}

void TTransactionPrinter::Print(const QString &aResourceName, const QString &aTitle, TReportDataset *aDataset)
{
    // Without a dataset nothing happens and nothing is raised.
    if (!aDataset) return;
    TReport report;
    TReportDBDataset alias;
    // The guard lives for the whole call, through preparing and the preview, and is destroyed on
    // return or when an EReportError leaves the function.
    TControlsSuspension suspended(*aDataset);
    PrepareTransactionReport(report, alias, *this, aResourceName, aTitle, aDataset);
    // Returns only when the modal preview is closed.
    report.ShowPreparedReport(Ui);
}

void TTransactionPrinter::PDF(const QString &aFileName, const QString &aResourceName, const QString &aTitle,
                              TReportDataset *aDataset)
{
    if (!aDataset) return;
    TReport report;
    TReportDBDataset alias;
    TControlsSuspension suspended(*aDataset);
    PrepareTransactionReport(report, alias, *this, aResourceName, aTitle, aDataset);
    // Errors raised while writing the file reach the caller after the guard above is released.
    report.SavePdf(aFileName);
}

void TTransactionPrinter::frReport1GetValue(const QString &ParName, QVariant &ParValue)
{
    Q_UNUSED(ParName);
    Q_UNUSED(ParValue);
}
