/*
 * Links a transaction to its account and keeps that link in step as the transaction is created,
 * moved, re-dated and deleted. Setters store values and mark the transaction touched. Computed
 * values come from the stored fields: price, split amount and notes. Account properties are
 * forwarded and read as empty or 0 without an account. Split parts are only referenced, never
 * deleted here.
 */
#include "model/transaction.h"

#include "model/account.h"

#include <cmath>

TParsedTransaction::TParsedTransaction() = default;

// One shared empty text, so getters of unallocated rare or investment fields can still return a
// reference.
const QString &TParsedTransaction::EmptyText()
{
    static const QString empty;
    return empty;
}

TParsedTransaction::TParsedTransaction(TParsedAccount *anAccount)
{
    FAccount = anAccount;
    if (anAccount) anAccount->AddTransaction(this);
}

TParsedTransaction::TParsedTransaction(const QString &anAccountLabel, const QString &AFileName)
{
    AssignAccount(anAccountLabel, AFileName);
}

TParsedTransaction::~TParsedTransaction()
{
    // Frees only the vector of part pointers; the parts themselves live on.
    FSplit.reset();
    if (FAccount) FAccount->RemoveTransaction(this);
    // Still listed without an account (DestroyButKeepAccount of a listed
    // one): its account must not keep a dangling entry, nor count its date.
    if (FListedIn) FListedIn->RemoveTransaction(this);
}

void TParsedTransaction::DestroyButKeepAccount()
{
    // Clearing FAccount first makes the destructor skip its account removal; only the FListedIn
    // removal can still run.
    FAccount = nullptr;
    delete this;
}

void TParsedTransaction::SetDate(TDateTime v)
{
    // The old date goes to DateChanged so the list can find the entry under its previous date.
    const TDateTime old = FDate;
    FDate = v;
    // Only the first non-zero date sets the initiated date. SetDate(a) then SetDate(b) leaves
    // InitiatedDate a, unless it was set separately.
    if (FInitiatedDate == 0) FInitiatedDate = v;
    if (FListedIn) FListedIn->DateChanged(this, old);
    if (FAccount) FAccount->UpdateMinMaxDateForTransaction(this);
    FTouched = true;
}

void TParsedTransaction::SetRawCategory(const QString &v)
{
    FRawCategory = rtl::OwnedText(v);
    FHasCategory = true;
    FTouched = true;
}

void TParsedTransaction::SetAmount(double v)
{
    FAmountIn = 0;
    FAmountOut = 0;
    // Zero takes this branch and gives FAmountOut -0.0, which the next line turns into +0.
    if (v > 0) FAmountIn = v;
    else FAmountOut = -v;
    if (FAmountOut == 0) FAmountOut = 0; // no negative zero
    FHasAmount = true;
    FTouched = true;
}

double TParsedTransaction::Price() const
{
    if (!FInvest) return 0; // no quantity to divide by
    if (FInvest->FPrice != 0) return FInvest->FPrice;
    const double amount = Amount();
    if (FInvest->FQuantity == 0 || amount == 0) return 0;
    // Signs are dropped. Amount -1005, commission 5 and quantity 30 give 1000/30, rounded to four
    // decimals as 33.3333.
    const double q = (std::fabs(amount) - std::fabs(FInvest->FCommission)) / std::fabs(FInvest->FQuantity);
    return std::nearbyint(q * 10000.0) / 10000.0; // ties to even (default rounding mode)
}

double TParsedTransaction::SplitAmount() const
{
    // A parent reports 0, a part its own stored split amount (0 if never set), and any other
    // transaction its whole Amount.
    if (FSplitParent) return 0;
    if (FSplitPart) return FRare ? FRare->FSplitAmount : 0;
    return Amount();
}

QString TParsedTransaction::NotesWithoutCategory() const
{
    QString result, separator;
    // Payee "SHOP" with memo "card 12" gives "SHOP: card 12". With only one of them set, that text
    // alone is returned. With neither set, a null text is returned.
    if (!FMemo.isEmpty()) { result = FMemo; separator = QStringLiteral(": "); }
    if (!FPayee.isEmpty()) result = FPayee + separator + result;
    return result;
}

std::vector<TParsedTransaction *> &TParsedTransaction::Split()
{
    if (!FSplit) FSplit = std::make_unique<std::vector<TParsedTransaction *>>();
    return *FSplit;
}

double TParsedTransaction::GetSplitAmounts(int part)
{
    // Calling Split() creates an empty list, so HasSplitList becomes true even when the index is
    // out of range.
    auto &parts = Split();
    if (part < 0 || size_t(part) >= parts.size()) return 0;
    return parts[size_t(part)]->SplitAmount();
}

QString TParsedTransaction::GetSplitCategory(int part)
{
    auto &parts = Split();
    if (part < 0 || size_t(part) >= parts.size()) return QString();
    return parts[size_t(part)]->RawCategory();
}

int TParsedTransaction::AddSplitTransaction(TParsedTransaction *T)
{
    // A null part changes nothing. Otherwise the same part added twice is listed twice.
    if (!T) return -1;
    SetSplitParent(true);
    T->SetSplitPart(true);
    auto &parts = Split();
    parts.push_back(T);
    return int(parts.size()) - 1;
}

TParsedAccount *TParsedTransaction::AssignAccount(const QString &anAccountLabel, const QString &AFileName)
{
    TParsedAccount *found = nullptr;
    // Takes the first registry account whose label matches. With no registry or no match, it
    // creates a new account from the file name.
    if (auto *registry = AccountRegistry()) {
        for (TParsedAccount *a : *registry)
            if (a->AccountLabel() == anAccountLabel) { found = a; break; }
    }
    if (!found) found = new TParsedAccount(AFileName);
    if (found != FAccount) {
        if (FAccount) FAccount->RemoveTransaction(this);
        found->AddTransaction(this);
    }
    // Marked touched even when the account stays the same.
    FTouched = true;
    return found;
}

TParsedAccount *TParsedTransaction::SwitchAccount(TParsedAccount *A)
{
    // A null account changes nothing and leaves the touched mark alone.
    if (!A) return nullptr;
    if (A != FAccount) {
        if (FAccount) FAccount->RemoveTransaction(this);
        A->AddTransaction(this);
    }
    FTouched = true;
    return A;
}

QString TParsedTransaction::AccountName() const { return FAccount ? FAccount->AccountName() : QString(); }
QString TParsedTransaction::AccountID() const { return FAccount ? FAccount->GetAccountID() : QString(); }
QString TParsedTransaction::BankID() const { return FAccount ? FAccount->BankID() : QString(); }
QString TParsedTransaction::BranchID() const { return FAccount ? FAccount->BranchID() : QString(); }
QString TParsedTransaction::AccountRawType() const { return FAccount ? FAccount->AccountRawType() : QString(); }
uint8_t TParsedTransaction::AccountType() const { return FAccount ? FAccount->AccountType() : 0; }
QString TParsedTransaction::Currency() const { return FAccount ? FAccount->Currency() : QString(); }
double TParsedTransaction::AccountBalance() const { return FAccount ? FAccount->Balance() : 0; }
QString TParsedTransaction::IntuBID() const { return FAccount ? FAccount->IntuBID() : QString(); }
QString TParsedTransaction::FinancialOrganization() const { return FAccount ? FAccount->FinancialOrganization() : QString(); }
QString TParsedTransaction::FinancialOrganizationID() const { return FAccount ? FAccount->FinancialOrganizationID() : QString(); }
QString TParsedTransaction::FileName() const { return FAccount ? FAccount->FileName() : QString(); }

QString TParsedTransaction::ParentAccountName() const
{
    // Needs both an account and its parent; otherwise the result is empty.
    return FAccount && FAccount->ParentAccount() ? FAccount->ParentAccount()->AccountName() : QString();
}

QString TParsedTransaction::ParentAccountID() const
{
    return FAccount && FAccount->ParentAccount() ? FAccount->ParentAccount()->AccountID() : QString();
}

QString TParsedTransaction::ParentAccountType() const
{
    return FAccount && FAccount->ParentAccount() ? FAccount->ParentAccount()->AccountRawType() : QString();
}
