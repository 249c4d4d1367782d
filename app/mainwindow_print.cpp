// The Print button: the transaction report over the loaded transactions.
#include "mainwindow.h"

void TfmMain::btPrintClick(QObject *)
{
    // The report is not written yet.
}
