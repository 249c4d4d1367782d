/*
 * EnhanceMemo leaves payee and memo unchanged, and NeedReverse always answers 0.
 */
#include "model/transaction.h"

void TParsedTransaction::EnhanceMemo() {}
int TParsedTransaction::NeedReverse() const { return 0; }
