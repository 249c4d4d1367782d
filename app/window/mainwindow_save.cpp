// What Save writes under the name the user confirmed: the transaction report
// as a PDF file, the same pages the Print button previews.
#include "window/mainwindow.h"

#include "report/error.h"
#include "report/transaction_printer.h"
#include "ui/services.h"

#include <QFileInfo>

void TfmMain::SaveTransactions(const QString &aFileName)
{
    TTransactionPrinter printer;
    printer.AddTransactions(printer.GetDataset(), transactions, 0);
    try {
        printer.PDF(aFileName, QStringLiteral("REP_PARSED_TRANSACTIONS"), QFileInfo(aFileName).completeBaseName(),
                    printer.GetDataset());
    } catch (const EReportError &e) {
        // The file is written whole or not at all, so nothing is left to
        // clean up. The message names the file and the system's reason.
        FServices.ShowMessage(e.Message());
    }
}
