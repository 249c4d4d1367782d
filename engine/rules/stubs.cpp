// Placeholders for the payee and memo rules until they are written; every
// function answers "nothing recognised".
#include "rules/payee_memo.h"

QString CleanupMemoForPayee(const QString &memo) { return memo; }
void RemapTransaction(TParsedTransaction *, TRemapSource, TRemapSource, TRemapSource, TRemapSource) {}
