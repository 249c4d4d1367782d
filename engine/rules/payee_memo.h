#pragma once
// Payee and memo rules that act on a transaction's texts.
// (EnhanceMemo and NeedReverse are methods of TParsedTransaction.)
#include <QString>
#include <cstdint>

class TParsedTransaction;

// Where RemapTransaction takes a field's new value from. Values above
// rsEmpty leave the field unchanged, as rsUnchanged does.
enum TRemapSource : uint8_t {
    rsUnchanged = 0,
    rsCheckNum = 1,
    rsMemo = 2,
    rsPayee = 3,
    rsCategory = 4,
    rsEmpty = 5,
};

// A payee derived from a memo: every payment phrase ("Direct Debit to", ...)
// removed without regard to ASCII case, then a leading date (a first word of
// at least 8 characters) and a trailing 10-character date cut off, then
// trimmed. A date left behind a removed phrase is kept.
QString CleanupMemoForPayee(const QString &memo);

// Sets payee, memo, check number and raw category, in this order, each from
// the value one of them had on entry (so opposite selectors swap two fields),
// through the setters and with their marks. An unchanged field calls no
// setter. A null transaction is left alone.
void RemapTransaction(TParsedTransaction *T, TRemapSource payeeAs, TRemapSource memoAs, TRemapSource checkAs,
                      TRemapSource categoryAs);
