// The Print button: the transaction report over the loaded transactions.
#include "window/mainwindow.h"

#include "report/report.h"
#include "report/transaction_printer.h"
#include "ui/services.h"

void TfmMain::btPrintClick(QObject *)
{
    // The printer is freed on every path, also when a step fails.
    TTransactionPrinter printer;
    printer.Ui.ShowPreview = [this](TReport &report) { FServices.ShowReport(report); };
    printer.AddTransactions(printer.GetDataset(), transactions, 0);
    printer.Print(QStringLiteral("REP_PARSED_TRANSACTIONS"), QString(), printer.GetDataset());
}
