#pragma once
// One account of a statement file, and the process-wide account registry.
//
// Ownership: every account registers itself when created and leaves the
// registry when deleted. The registry does not delete accounts while the
// program runs; TransactionModelShutdown deletes every account still
// registered (last created first). Deleting an account deletes every
// transaction still listed in it (last listed first): those never handed out.
#include "model/transaction_list.h"
#include "rtl/datetime.h"
#include "rtl/owned_text.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class TParsedTransaction;
class TParsedAccount;

using TDateTime = rtl::TDateTime;
using TAccountNotifyEvent = std::function<void(TParsedAccount *Sender)>;

class TParsedAccount {
public:
    explicit TParsedAccount(const QString &AFileName);
    ~TParsedAccount();
    TParsedAccount(const TParsedAccount &) = delete;
    TParsedAccount &operator=(const TParsedAccount &) = delete;

    void AddTransaction(TParsedTransaction *T);
    void RemoveTransaction(TParsedTransaction *T);
    void UpdateMinMaxDateForTransaction(TParsedTransaction *T);
    void RefreshMinMaxDate();
    bool HasTransactions() const { return !FTransactions.IsEmpty(); }
    void ApplyBalance(bool FromBeginning, bool Backwards);
    void PopulateSecurities();

    static uint8_t GetAccountType(const QString &s);
    static QString GetAccountLabel(const QString &AName, const QString &AId, const QString &ARawType);
    QString AccountLabel() const;
    QString GetAccountID() const;
    QString FinalAccountType() const;
    QString QBJAccountName() const;
    TParsedAccount *AssignParentAccount(const QString &anAccountLabel, const QString &AFileName);
    void AddViewNotify(const TAccountNotifyEvent &NotifyProc) { FNotifiers.push_back(NotifyProc); }

    TDateTime MinDate() const { return FMinDate; }
    TDateTime MaxDate() const { return FMaxDate; }
    const QString &AccountName() const { return FAccountName; }
    void SetAccountName(const QString &v) { FAccountName = rtl::OwnedText(v); }
    const QString &BankID() const { return FBankID; }
    void SetBankID(const QString &v) { FBankID = rtl::OwnedText(v); }
    const QString &BranchID() const { return FBranchID; }
    void SetBranchID(const QString &v) { FBranchID = rtl::OwnedText(v); }
    const QString &AccountID() const { return FAccountID; }
    void SetAccountID(const QString &v) { FAccountID = rtl::OwnedText(v); }
    const QString &SubAccountID() const { return FSubAccountID; }
    void SetSubAccountID(const QString &v) { FSubAccountID = rtl::OwnedText(v); }
    const QString &AccountRawType() const { return FAccountRawType; }
    void SetAccountRawType(const QString &v) { FAccountRawType = rtl::OwnedText(v); }
    uint8_t AccountType() const { return FAccountType; }
    void SetAccountType(uint8_t v) { FAccountType = v; }
    const QString &Currency() const { return FCurrency; }
    void SetCurrency(const QString &v) { FCurrency = rtl::OwnedText(v); }
    // The ledger balance as the statement writes it. ApplyBalance reads it
    // by the amount rules of the statement's transactions, which group no
    // thousands ("1234,567" is 1234.567), so alike under every locale.
    const QString &RawBalance() const { return FRawBalance; }
    void SetRawBalance(const QString &v) { FRawBalance = rtl::OwnedText(v); }
    double Balance() const { return FBalance; }
    void SetBalance(double v) { FBalance = v; }
    // Read-only: AddTransaction and RemoveTransaction are the only way in and out.
    const TTransactionList &Transactions() const { return FTransactions; }
    const QString &FileName() const { return FFileName; }
    void SetFileName(const QString &v) { FFileName = rtl::OwnedText(v); }
    const QString &IntuBID() const { return FIntuBID; }
    void SetIntuBID(const QString &v) { FIntuBID = rtl::OwnedText(v); }
    const QString &FinancialOrganization() const { return FFinancialOrganization; }
    void SetFinancialOrganization(const QString &v) { FFinancialOrganization = rtl::OwnedText(v); }
    const QString &FinancialOrganizationID() const { return FFinancialOrganizationID; }
    void SetFinancialOrganizationID(const QString &v) { FFinancialOrganizationID = rtl::OwnedText(v); }
    const QString &TargetAccountName() const { return FTargetAccountName; }
    void SetTargetAccountName(const QString &v) { FTargetAccountName = rtl::OwnedText(v); }
    const QString &TargetAccountID() const { return FTargetAccountID; }
    void SetTargetAccountID(const QString &v) { FTargetAccountID = rtl::OwnedText(v); }
    const QString &TargetAccountRawType() const { return FTargetAccountRawType; }
    void SetTargetAccountRawType(const QString &v) { FTargetAccountRawType = rtl::OwnedText(v); }
    const QString &ListID() const { return FListID; }
    TParsedAccount *ParentAccount() const { return FParentAccount; }

private:
    friend class TParsedTransaction;
    // Keeps the multiset of listed dates in step with a listed transaction's date.
    void DateChanged(TParsedTransaction *T, TDateTime oldDate);
    void CountDate(TDateTime d, int delta);

    TDateTime FMinDate = 0;
    TDateTime FMaxDate = 0;
    QString FAccountName;
    QString FBankID;
    QString FBranchID;
    QString FAccountID;
    QString FSubAccountID;
    QString FAccountRawType;
    uint8_t FAccountType = 0;
    QString FCurrency;
    QString FRawBalance;
    double FBalance = 0;
    TTransactionList FTransactions{this};
    QString FFileName;
    QString FIntuBID;
    QString FFinancialOrganization;
    QString FFinancialOrganizationID;
    QString FTargetAccountName;
    QString FTargetAccountID;
    QString FTargetAccountRawType;
    std::vector<TAccountNotifyEvent> FNotifiers;
    QString FListID;
    TParsedAccount *FParentAccount = nullptr;
    // How many listed transactions carry each date: recomputing the date range
    // reads the ends of this map instead of walking the list.
    std::map<TDateTime, int> FDateCounts;
    // The entry counted last: statements list many transactions per day, so
    // most counts go to the same date as the one before.
    std::map<TDateTime, int>::iterator FLastDate = FDateCounts.end();
};

// The process-wide account registry, in creation order; nullptr outside
// TransactionModelStartup .. TransactionModelShutdown.
std::vector<TParsedAccount *> *AccountRegistry();

// Start-up step of the transaction model: creates the empty registry.
void TransactionModelStartup();
// Shut-down step: releases the security list, then every registered account
// (last created first, each with its remaining transactions), then the registry.
void TransactionModelShutdown();
