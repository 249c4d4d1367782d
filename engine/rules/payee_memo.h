#pragma once
// Payee and memo rules.
#include <QString>
#include <cstdint>

class TParsedTransaction;

// Where RemapTransaction takes a field's new value from.
enum TRemapSource : uint8_t {
    rsUnchanged = 0,
    rsCheckNum = 1,
    rsMemo = 2,
    rsPayee = 3,
    rsCategory = 4,
    rsEmpty = 5,
};

QString CleanupMemoForPayee(const QString &memo);
void RemapTransaction(TParsedTransaction *T, TRemapSource payeeAs, TRemapSource memoAs, TRemapSource checkAs,
                      TRemapSource categoryAs);
