// Transaction records of a QIF text (the transaction and memorized sections).
#include "qif/qif_parser.h"
#include "qif/qif_reading.h"

#include "model/account.h"
#include "model/transaction.h"
#include "rtl/shown_text.h"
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
    if (code == u'D') FRecordDated = FRecordDated || FTransaction->Date() != 0;
    else if (IsAmountField(code)) FRecordHasAmount = FRecordHasAmount || FAmountLineRead;
}

// Which records are transactions: a record needs a date or an amount read
// from a line of its own that is free of junk, and after junk both. A
// record of a payee, a memo or a cleared flag alone is no transaction, in
// a clean file as at its end; lines of random bytes often start with a
// field code, and an escape in a payee leaves the record's date and amount
// clean. The amount counts when the reading that gives the record its
// amount reads the line (the file's decimal mark; currency codes and notes
// around the number dropped), so the same records are kept under every
// locale.
bool TQIFReading::KeepsRecord(bool endedByItsLine) const
{
    if (FJunkSinceRecordEnd) return FRecordDated && FRecordHasAmount;
    if (FRecordDated || FRecordHasAmount) return true;
    // A memorized record is no row, and a memorized payee may hold neither:
    // one that its own "^" line ends (or that is open when the caller stops
    // the reading) is kept.
    return FSection == TQIFSection::Memorized && endedByItsLine;
}

void TQIFReading::CloseRecord(bool lookUpSecurity)
{
    TParsedTransaction *t = std::exchange(FTransaction, nullptr);
    FSplitPart = nullptr;
    // Only the end pass looks securities up.
    const bool keep = KeepsRecord(/*endedByItsLine=*/!lookUpSecurity || FStopped);
    FRecordDated = false;
    FRecordHasAmount = false;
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
