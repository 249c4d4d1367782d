// Transaction records of a QIF text (the transaction and memorized sections).
#include "qif/qif_parser.h"
#include "qif/qif_reading.h"

#include "model/account.h"
#include "model/transaction.h"
#include "rules/payee_memo.h"

#include <utility>

void TQIFReading::TransactionLine(const TagValue &tv)
{
    if (!FAccount)
        OpenAccount(FSection == TQIFSection::Memorized ? QStringLiteral("Memorized(Internal)") : FFileName);
    if (tv.Tag == u"^") {
        CloseRecord(/*lookUpSecurity=*/false);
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
    (this->*handler)(tv);
}

void TQIFReading::CloseRecord(bool lookUpSecurity)
{
    TParsedTransaction *t = std::exchange(FTransaction, nullptr);
    FSplitPart = nullptr;
    if (!t) return;
    if (!t->isTouched()) {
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
