// Transaction records of a QIF text (the transaction and memorized sections).
#include "qif/qif_parser.h"
#include "qif/qif_reading.h"

#include "model/account.h"
#include "model/transaction.h"
#include "rtl/shown_text.h"
#include "rules/amount.h"
#include "rules/payee_memo.h"

#include <utility>

namespace {
// The one-character record code of a line, or 0 for any other code.
char16_t CodeOf(const QString &tag) { return tag.size() == 1 ? tag.front().unicode() : 0; }

// The codes whose value is read as a date or a number.
bool IsNumericField(char16_t code)
{
    switch (code) {
    case u'D': case u'T': case u'U': case u'$': case u'I': case u'Q': case u'O': return true;
    default: return false;
    }
}

// The codes of the transaction's own amount.
bool IsAmountField(char16_t code) { return code == u'T' || code == u'U' || code == u'$'; }

// Strictly: the lenient reading drops whatever surrounds a number, and a
// line of junk nearly always holds a digit somewhere.
bool ReadsAsWritten(const QString &amount)
{
    double value = 0;
    return TryConvertAmount(amount, value, /*aStrict=*/true);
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
        if (!FLineMarks.Junk) FJunkSinceRecordEnd = false;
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
    const char16_t code = CodeOf(tv.Tag);
    if (!FLineMarks.Blanks || IsNumericField(code)) {
        (this->*handler)(tv);
    } else {
        // Text fields show controls as blanks; dates and amounts read the
        // line as written (an en dash read as U+0096 is a minus there).
        TagValue shown = tv;
        shown.Value = rtl::BlankUnprintable(tv.Value);
        shown.FullValue = rtl::BlankUnprintable(tv.FullValue);
        (this->*handler)(shown);
    }
    if (FLineMarks.Junk) return;
    if (code == u'D') {
        FRecordDated = FRecordDated || FTransaction->Date() != 0;
    } else if (IsAmountField(code) && !FRecordHasAmount) {
        if (FJunkSinceRecordEnd) FRecordHasAmount = ReadsAsWritten(tv.Value);
        else if (FRecordAmountText.isNull()) FRecordAmountText = tv.Value;
    }
}

// Which records are transactions. Where no junk line came since the last
// record ended, every record its own "^" line ends (or that is open when the
// caller stops the reading), as in any clean file; one cut off by the end of
// the text needs a date or an amount read from its lines. Where junk came,
// a record needs both, each read from a clean line: lines of random bytes
// often start with a field code, a lenient amount finds a digit in nearly
// any text, and an escape in a payee leaves the record's date and amount
// clean.
bool TQIFReading::KeepsRecord(bool endedByItsLine)
{
    if (!FJunkSinceRecordEnd && endedByItsLine) return true;
    if (!FRecordHasAmount && !FRecordAmountText.isNull()) FRecordHasAmount = ReadsAsWritten(FRecordAmountText);
    if (FJunkSinceRecordEnd) return FRecordDated && FRecordHasAmount;
    return FRecordDated || FRecordHasAmount;
}

void TQIFReading::CloseRecord(bool lookUpSecurity)
{
    TParsedTransaction *t = std::exchange(FTransaction, nullptr);
    FSplitPart = nullptr;
    // Only the end pass looks securities up.
    const bool keep = KeepsRecord(/*endedByItsLine=*/!lookUpSecurity || FStopped);
    FRecordDated = false;
    FRecordHasAmount = false;
    FRecordAmountText = QString();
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
