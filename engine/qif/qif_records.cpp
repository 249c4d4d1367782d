// Transaction records of a QIF text (the transaction and memorized sections).
#include "qif/qif_parser.h"
#include "qif/qif_line_text.h"
#include "qif/qif_reading.h"

#include "model/account.h"
#include "model/transaction.h"
#include "rules/amount.h"
#include "rules/payee_memo.h"

#include <utility>

namespace {
// The codes whose value is read as a date or a number.
bool IsNumericField(const QString &tag)
{
    if (tag.size() != 1) return false;
    switch (tag.front().unicode()) {
    case u'D': case u'T': case u'U': case u'$': case u'I': case u'Q': case u'O': return true;
    default: return false;
    }
}
} // namespace

void TQIFReading::TransactionLine(const TagValue &tv)
{
    if (!FAccount)
        OpenAccount(FSection == TQIFSection::Memorized ? QStringLiteral("Memorized(Internal)") : FFileName);
    if (tv.Tag == u"^") {
        CloseRecord(/*lookUpSecurity=*/false);
        // A "^" made of junk (any line of control bytes trims to it) ends
        // no stretch of junk.
        if (!FLineJunk) FJunkSinceRecordEnd = false;
        return;
    }
    const FieldHandler handler = FieldHandlerFor(tv.Tag);
    // A line that sets no field opens no record: a stray line must not tie
    // the next record to the account that happens to be current now.
    if (!handler) return;
    if (!FTransaction) {
        FTransaction = new TParsedTransaction(FAccount); // listed in the account at once
        FSplitPart = nullptr;
    }
    if (IsNumericField(tv.Tag) || !HoldsShownAsBlank(tv.FullValue)) {
        (this->*handler)(tv);
    } else {
        // Text fields show controls as blanks; dates and amounts read the
        // line as written (an en dash read as U+0096 is a minus there).
        TagValue shown = tv;
        shown.Value = BlankControls(tv.Value);
        shown.FullValue = BlankControls(tv.FullValue);
        (this->*handler)(shown);
    }
    if (!FLineJunk) NoteReadableField(tv);
}

void TQIFReading::NoteReadableField(const TagValue &tv)
{
    FRecordHasCleanField = true;
    if (FRecordReadable) return;
    if (tv.Tag == u"D") {
        FRecordReadable = FTransaction->Date() != 0;
    } else if (IsNumericField(tv.Tag)) {
        // Strictly: the lenient reading drops whatever surrounds a number,
        // and a line of junk nearly always holds a digit somewhere.
        double value = 0;
        FRecordReadable = TryConvertAmount(tv.Value, value, /*aStrict=*/true);
    }
}

// A record is a transaction when a clean line of it gives a date or an
// amount that reads as written. Without either, it is one when no junk came
// since the last record ended, a clean line set one of its fields, and its
// own "^" line ends it (or the caller stopped the reading while it was
// open): lines of random bytes often start with a field code, and a short
// run of them at the end of a file may hold no control byte.
bool TQIFReading::KeepsRecord(bool endedByItsLine) const
{
    return FRecordReadable || (FRecordHasCleanField && !FJunkSinceRecordEnd && endedByItsLine);
}

void TQIFReading::CloseRecord(bool lookUpSecurity)
{
    TParsedTransaction *t = std::exchange(FTransaction, nullptr);
    FSplitPart = nullptr;
    // Only the end pass looks securities up.
    const bool keep = KeepsRecord(/*endedByItsLine=*/!lookUpSecurity || FStopped);
    FRecordReadable = false;
    FRecordHasCleanField = false;
    if (!t) return;
    if (!t->isTouched() || !keep) {
        delete t; // also takes it out of its account
        return;
    }
    if (lookUpSecurity) t->PopulateSecurityByName();
    t->SetRow(++FTransactionCount);
    // The running balance is the record's own account's, even when an
    // "!Account" header came while the record was open.
    if (TParsedAccount *account = t->Account()) {
        // Added as decimals: the balance is the sum of the amounts as
        // written, not of their nearest binary values.
        if (account != FBalanceAccount || account->Balance() != FBalanceValue) {
            FBalanceAccount = account;
            FBalanceSum = TAmountSum(account->Balance());
        }
        FBalanceSum.Add(t->AmountIn());
        FBalanceSum.Subtract(t->AmountOut());
        FBalanceValue = FBalanceSum.Value();
        account->SetBalance(FBalanceValue);
        t->SetBalance(FBalanceValue);
    }
    RemapTransaction(t, QIFPayeeAs, QIFMemoAs, QIFCheckAs, QIFCategoryAs);
    // From here on the receiver may delete t at any moment.
    if (FSection == TQIFSection::Memorized) Deliver(FViewMemorized, t);
    else Deliver(FView, t);
}
