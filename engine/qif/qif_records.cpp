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

// A total, or a split part's amount, other than 0.
bool HoldsAnAmount(TParsedTransaction &t)
{
    if (t.Amount() != 0) return true;
    for (const TParsedTransaction *part : t.Split())
        if (part->SplitAmount() != 0) return true;
    return false;
}
} // namespace

void TQIFReading::TransactionLine(const TagValue &tv)
{
    if (!FAccount)
        OpenAccount(FSection == TQIFSection::Memorized ? QStringLiteral("Memorized(Internal)") : FFileName);
    if (tv.Tag == u"^") {
        CloseRecord(/*lookUpSecurity=*/false);
        // Only a "^" line as writers write it ends a stretch of junk: not
        // one made of junk (any line of control bytes trims to it), nor a
        // line of random text that happens to start with "^".
        if (!FLineMarks.Junk && tv.FullValue.isEmpty()) FJunkSinceRecordEnd = false;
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

// Which records are transactions. A record needs a date, or an amount other
// than 0 (its total, or a split part's), read from its lines; after junk,
// both a date and an amount, each read from a line free of junk. A record
// of a payee, a memo or a cleared flag alone is no transaction, nor one
// whose only number is a 0 that a line of text happens to read as: such a
// row would show nothing but blanks and 0.00. Lines of random bytes often
// start with a field code, and an escape in a payee leaves the record's
// date and amount clean. An amount counts when the reading that gives the
// record its amount reads the line (the file's decimal mark; currency
// codes and notes around the number dropped), so the same records are
// kept under every locale.
bool TQIFReading::KeepsRecord(TParsedTransaction &t, bool endedByItsLine) const
{
    // A line of junk may still set a field: a date a clean line read may
    // since have been replaced by one that does not read.
    const bool dated = FRecordDated && t.Date() != 0;
    if (FJunkSinceRecordEnd) return dated && FRecordHasAmount;
    if (dated) return true;
    // Without junk since the last record every line of this one is clean:
    // its amounts are what those lines read.
    if (FRecordHasAmount && HoldsAnAmount(t)) return true;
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
    const bool keep = t && KeepsRecord(*t, /*endedByItsLine=*/!lookUpSecurity || FStopped);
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
