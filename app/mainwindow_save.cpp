// What Save writes under the name the user confirmed.
#include "mainwindow.h"

void TfmMain::SaveTransactions(const QString &)
{
    // The saved file's content is not written yet.
}
