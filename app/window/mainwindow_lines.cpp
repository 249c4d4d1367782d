// A transaction's column texts as a list or as one line.
#include "window/mainwindow.h"

#include "rules/utils.h"

void TfmMain::PrepareTransactionView(TParsedTransaction &T, QStringList &list, bool IncludeRowNumber)
{
    list.clear();
    list.reserve(ColumnNames.size());
    for (int i = IncludeRowNumber ? 0 : 1; i < ColumnNames.size(); ++i) list.append(GetTransactionValue(i, T));
}

QString TfmMain::PopulateTransactionLine(const QString &c, TParsedTransaction &T, const TPrepareFunction &PrepareFunction)
{
    QStringList list;
    PrepareTransactionView(T, list, true);
    return join(c, list, PrepareFunction);
}
