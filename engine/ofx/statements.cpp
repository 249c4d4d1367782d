/*
 * Keeps the statement and account part of TReadState. A statement tag creates an account, which
 * becomes current, and the account tags inside it set that account's fields. A card number in a
 * CCACCTTO block may split off a further account. A transfer target's BANKACCTTO block is passed
 * over to its end. CloseStatement finishes an open transaction and clears the statement flags, and
 * DiscardEmptyCurrent removes a current account left without transactions.
 */
#include "model/account.h"
#include "ofx/handler.h"
#include "ofx/stored_text.h"

#include <algorithm>

namespace ofx {

namespace {

TParsedAccount *NewAccount(TReadState &s)
{
    auto *a = new TParsedAccount(s.FileNamePart); // held by the account registry
    s.Accounts.push_back(a);
    s.Current = a;
    return a;
}

// A card number inside a CCACCTTO block: the first one names the current
// account's sub-account; a different one starts a further account that copies
// the statement account's identity.
void SubAccount(TReadState &s, const QString &value)
{
    TParsedAccount *cur = s.Current;
    // The first card number only names the sub-account; a repeat of it changes nothing.
    if (cur->SubAccountID().isEmpty()) {
        cur->SetSubAccountID(value);
        return;
    }
    if (cur->SubAccountID() == value) return;
    // The new account becomes current, so later transactions and account tags go to it. With card
    // "1111" already set, "2222" gives a second account with the same ACCTID and sub-account
    // "2222".
    TParsedAccount *a = NewAccount(s);
    a->SetAccountID(cur->AccountID());
    a->SetAccountName(cur->AccountName());
    a->SetAccountRawType(cur->AccountRawType());
    a->SetAccountType(cur->AccountType());
    a->SetCurrency(cur->Currency());
    a->SetBankID(cur->BankID());
    a->SetBranchID(cur->BranchID());
    a->SetIntuBID(cur->IntuBID());
    a->SetSubAccountID(value);
}

} // namespace

bool StartStatement(TReadState &s, TStatementKind kind)
{
    // Only the open statement is closed and no account is created. A second call, with InStatement
    // now false, opens the new statement.
    if (s.InStatement) {
        // A statement without its closing tag ends where the next one starts.
        CloseStatement(s);
        return true;
    }
    TParsedAccount *a = NewAccount(s);
    switch (kind) {
    case TStatementKind::Bank:
        a->SetAccountType(1);
        a->SetAccountRawType(u"Bank"_qs);
        break;
    case TStatementKind::CreditCard:
        a->SetAccountType(2);
        a->SetAccountRawType(u"Credit Card"_qs);
        break;
    case TStatementKind::Investment:
        a->SetAccountType(4);
        a->SetAccountRawType(u"Investment"_qs);
        break;
    }
    // Block flags start cleared, so a block left open by an earlier statement does not carry over.
    s.InStatement = true;
    s.InLedgerBal = false;
    s.InCCAcctTo = false;
    s.InBankAcctTo = false;
    return false;
}

void CloseStatement(TReadState &s)
{
    // An open transaction is finished while the statement's account is still current.
    if (s.InTransaction) FinishTransaction(s);
    s.InStatement = false;
    s.InTransaction = false;
    s.InCCAcctTo = false;
    s.InLedgerBal = false;
    s.InBankAcctTo = false;
}

void DiscardEmptyCurrent(TReadState &s)
{
    TParsedAccount *a = s.Current;
    if (!a || a->HasTransactions()) return;
    // The current account is the latest one created.
    const auto it = std::find(s.Accounts.rbegin(), s.Accounts.rend(), a);
    if (it != s.Accounts.rend()) s.Accounts.erase(std::next(it).base());
    s.Current = nullptr;
    delete a;
}

void HandleAccountTag(TReadState &s, const TTagInfo &info, QStringView value)
{
    TParsedAccount *a = s.Current;
    if (!a) return;
    // Inside the block, every tag up to its end is ignored, so the other account's ACCTID or
    // BANKID does not overwrite this one's.
    if (s.InBankAcctTo) {
        if (info.Kind == TTagKind::BankAcctToEnd) s.InBankAcctTo = false;
        return;
    }
    switch (info.Kind) {
    case TTagKind::AcctId:
        if (s.InCCAcctTo)
            SubAccount(s, StoredText(value));
        else
            a->SetAccountID(StoredText(value));
        break;
    case TTagKind::CCAcctTo: s.InCCAcctTo = true; break;
    case TTagKind::CCAcctToEnd: s.InCCAcctTo = false; break;
    case TTagKind::BankAcctTo: s.InBankAcctTo = true; break;
    case TTagKind::BankAcctToEnd: break;
    case TTagKind::BankId: a->SetBankID(StoredText(value)); break;
    case TTagKind::BranchId: a->SetBranchID(StoredText(value)); break;
    case TTagKind::IntuBid: a->SetIntuBID(StoredText(value)); break;
    case TTagKind::Org: a->SetFinancialOrganization(StoredText(value)); break;
    case TTagKind::Fid: a->SetFinancialOrganizationID(StoredText(value)); break;
    // One text sets the name, the raw type and the type derived from it.
    case TTagKind::AcctType: {
        const QString v = StoredText(value);
        a->SetAccountName(v);
        a->SetAccountRawType(v);
        a->SetAccountType(TParsedAccount::GetAccountType(v));
        break;
    }
    case TTagKind::CurDef: a->SetCurrency(StoredText(value)); break;
    case TTagKind::LedgerBal: s.InLedgerBal = true; break;
    // An AVAILBAL also ends the ledger block, so its BALAMT is not taken as the ledger balance
    // even when LEDGERBAL's end tag is missing.
    case TTagKind::AvailBal:
    case TTagKind::LedgerBalEnd: s.InLedgerBal = false; break;
    case TTagKind::BalAmt:
        // Kept as written: ApplyBalance reads it by the rules of the
        // statement's other amounts, the same under every locale.
        if (s.InLedgerBal) a->SetRawBalance(value.toString());
        break;
    default:
        break;
    }
}

} // namespace ofx
