#pragma once
// One transaction of a statement.
//
// Ownership: a transaction is created by a reader and listed in one account
// (TParsedAccount), which does not own it through the list but releases every
// transaction still listed when the account itself is released. Once a reader
// hands a transaction to the item callback, the receiver owns it and must
// delete it before the account registry is released; deleting a transaction
// takes it out of its account's list. The Split list never owns its parts.
#include "rtl/datetime.h"
#include "rtl/owned_text.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TParsedAccount;

using TDateTime = rtl::TDateTime;

class TParsedTransaction {
public:
    TParsedTransaction();
    explicit TParsedTransaction(TParsedAccount *anAccount);
    TParsedTransaction(const QString &anAccountLabel, const QString &AFileName);
    ~TParsedTransaction();
    TParsedTransaction(const TParsedTransaction &) = delete;
    TParsedTransaction &operator=(const TParsedTransaction &) = delete;

    // Forgets the account, then deletes the transaction without calling it.
    void DestroyButKeepAccount();

    // --- stored properties; every setter marks the transaction touched
    //     unless said otherwise
    int Row() const { return FRow; }
    void SetRow(int v) { FRow = v; FTouched = true; }
    int Id() const { return FId; }
    void SetId(int v) { FId = v; FTouched = true; }
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime v);
    TDateTime SettleDate() const { return FSettleDate; }
    void SetSettleDate(TDateTime v) { FSettleDate = v; FTouched = true; }
    TDateTime TradeDate() const { return FTradeDate; }
    void SetTradeDate(TDateTime v) { FTradeDate = v; FTouched = true; }
    TDateTime InitiatedDate() const { return FInitiatedDate; }
    void SetInitiatedDate(TDateTime v) { FInitiatedDate = v; FTouched = true; }
    int TransactionType() const { return FTransactionType; }
    void SetTransactionType(int v) { FTransactionType = v; FTouched = true; }
    double AmountIn() const { return FAmountIn; }
    void SetAmountIn(double v) { FAmountIn = v; FHasAmount = true; FTouched = true; }
    double AmountOut() const { return FAmountOut; }
    void SetAmountOut(double v) { FAmountOut = v; FHasAmount = true; FTouched = true; }
    int Category() const { return FCategory; }
    void SetCategory(int v) { FCategory = v; FTouched = true; }
    const QString &RawCategory() const { return FRawCategory; }
    void SetRawCategory(const QString &v);
    const QString &RawClass() const { return FRare ? FRare->FRawClass : EmptyText(); }
    void SetRawClass(const QString &v) { Rare().FRawClass = rtl::OwnedText(v); FTouched = true; }
    const QString &ParentClass() const { return FRare ? FRare->FParentClass : EmptyText(); }
    void SetParentClass(const QString &v) { Rare().FParentClass = rtl::OwnedText(v); FTouched = true; }
    const QString &IIFType() const { return FRare ? FRare->FIIFType : EmptyText(); }
    void SetIIFType(const QString &v) { Rare().FIIFType = rtl::OwnedText(v); FTouched = true; }
    // The category text as read; kept equal to RawCategory.
    const QString &RawJustCategory() const { return FRawCategory; }
    const QString &RawTag() const { return FRare ? FRare->FRawTag : EmptyText(); }
    void SetRawTag(const QString &v) { Rare().FRawTag = rtl::OwnedText(v); } // not marked touched
    const QString &Memo() const { return FMemo; }
    void SetMemo(QString v) { FMemo = rtl::OwnedText(std::move(v)); FHasMemo = true; FTouched = true; }
    const QString &Payee() const { return FPayee; }
    void SetPayee(QString v) { FPayee = rtl::OwnedText(std::move(v)); FTouched = true; }
    const QString &Name() const { return FRare ? FRare->FName : EmptyText(); }
    void SetName(const QString &v) { Rare().FName = rtl::OwnedText(v); FTouched = true; }
    const QString &NameType() const { return FRare ? FRare->FNameType : EmptyText(); }
    void SetNameType(const QString &v) { Rare().FNameType = rtl::OwnedText(v); FTouched = true; }
    const QString &Reference() const { return FReference; }
    void SetReference(QString v) { FReference = rtl::OwnedText(std::move(v)); FTouched = true; }
    const QString &CheckNum() const { return FCheckNum; }
    void SetCheckNum(QString v) { FCheckNum = rtl::OwnedText(std::move(v)); FTouched = true; }
    const QString &TransType() const { return FTransType; }
    void SetTransType(QString v) { FTransType = rtl::OwnedText(std::move(v)); FTouched = true; }
    int AlreadyAdded() const { return FAlreadyAdded; }
    void SetAlreadyAdded(int v) { FAlreadyAdded = v; FTouched = true; }
    TParsedAccount *Account() const { return FAccount; }
    double Balance() const { return FBalance; }
    void SetBalance(double v) { FBalance = v; FTouched = true; }
    const QString &Address() const { return FRare ? FRare->FAddress : EmptyText(); }
    void SetAddress(const QString &v) { Rare().FAddress = rtl::OwnedText(v); FTouched = true; }
    const QString &Cleared() const { return FCleared; }
    void SetCleared(const QString &v) { FCleared = rtl::OwnedText(v); FTouched = true; }
    const QString &Reimbursed() const { return FRare ? FRare->FReimbursed : EmptyText(); }
    void SetReimbursed(const QString &v) { Rare().FReimbursed = rtl::OwnedText(v); FTouched = true; }
    const QString &InvestmentAction() const { return FInvest ? FInvest->FInvestmentAction : EmptyText(); }
    void SetInvestmentAction(const QString &v) { Invest().FInvestmentAction = rtl::OwnedText(v); FTouched = true; }
    const QString &RawInvestmentAction() const { return FInvest ? FInvest->FRawInvestmentAction : EmptyText(); }
    void SetRawInvestmentAction(const QString &v) { Invest().FRawInvestmentAction = rtl::OwnedText(v); } // not marked touched
    const QString &SecurityName() const { return FInvest ? FInvest->FSecurityName : EmptyText(); }
    void SetSecurityName(const QString &v) { Invest().FSecurityName = rtl::OwnedText(v); FTouched = true; }
    const QString &SecurityID() const { return FInvest ? FInvest->FSecurityID : EmptyText(); }
    void SetSecurityID(const QString &v) { Invest().FSecurityID = rtl::OwnedText(v); FTouched = true; }
    const QString &Ticker() const { return FInvest ? FInvest->FTicker : EmptyText(); }
    void SetTicker(const QString &v) { Invest().FTicker = rtl::OwnedText(v); FTouched = true; }
    const QString &SecurityType() const { return FInvest ? FInvest->FSecurityType : EmptyText(); }
    void SetSecurityType(const QString &v) { Invest().FSecurityType = rtl::OwnedText(v); FTouched = true; }
    double Price() const; // computed when no price was stored
    void SetPrice(double v) { Invest().FPrice = v; FTouched = true; }
    double StoredPrice() const { return FInvest ? FInvest->FPrice : 0; }
    double Quantity() const { return FInvest ? FInvest->FQuantity : 0; }
    void SetQuantity(double v) { Invest().FQuantity = v; FTouched = true; }
    double Commission() const { return FInvest ? FInvest->FCommission : 0; }
    void SetCommission(double v) { Invest().FCommission = v; FTouched = true; }
    double AmountTransferred() const { return FInvest ? FInvest->FAmountTransferred : 0; }
    void SetAmountTransferred(double v) { Invest().FAmountTransferred = v; FTouched = true; }
    bool isTouched() const { return FTouched; }
    void SetTouched() { FTouched = true; }
    void SetNotTouched() { FTouched = false; }
    // The parts of a split parent; created empty on first use.
    std::vector<TParsedTransaction *> &Split();
    bool HasSplitList() const { return FSplit != nullptr; }
    int SplitCount() const { return FSplit ? int(FSplit->size()) : 0; }
    bool SplitPart() const { return FSplitPart; }
    void SetSplitPart(bool v) { FSplitPart = v; FTouched = true; }
    bool SplitParent() const { return FSplitParent; }
    void SetSplitParent(bool v) { FSplitParent = v; FTouched = true; }
    double SplitAmount() const;
    void SetSplitAmount(double v) { Rare().FSplitAmount = v; FTouched = true; }
    double Fees() const { return FInvest ? FInvest->FFees : 0; }
    void SetFees(double v) { Invest().FFees = v; FTouched = true; }
    double Markup() const { return FInvest ? FInvest->FMarkup : 0; }
    void SetMarkup(double v) { Invest().FMarkup = v; FTouched = true; }
    const QString &OptionSellType() const { return FInvest ? FInvest->FOptionSellType : EmptyText(); }
    void SetOptionSellType(const QString &v) { Invest().FOptionSellType = rtl::OwnedText(v); FTouched = true; }
    const QString &OptionBuyType() const { return FInvest ? FInvest->FOptionBuyType : EmptyText(); }
    void SetOptionBuyType(const QString &v) { Invest().FOptionBuyType = rtl::OwnedText(v); FTouched = true; }
    bool IsAdjustment() const { return FIsAdjustment; }
    void SetIsAdjustment(bool v) { FIsAdjustment = v; FTouched = true; }
    const QString &Entry() const { return FRare ? FRare->FEntry : EmptyText(); }
    void SetEntry(const QString &v) { Rare().FEntry = rtl::OwnedText(v); FTouched = true; }
    bool Billable() const { return FBillable; }
    void SetBillable(bool v) { FBillable = v; FTouched = true; }

    bool HasCategory() const { return FHasCategory; }
    bool HasMemo() const { return FHasMemo; }
    bool HasAmount() const { return FHasAmount; }
    bool HasCategoryOrMemo() const { return FHasCategory || FHasMemo; }

    // --- computed properties
    double Amount() const { return FAmountIn - FAmountOut; }
    void SetAmount(double v);
    QString ClassTag() const { return RawClass().isEmpty() ? RawTag() : RawClass(); }
    const QString &Notes() const { return FMemo; }
    const QString &Description() const { return FPayee.isEmpty() ? FMemo : FPayee; }
    const QString &DescriptionOriginal() const { return Description(); }
    QString NotesWithoutCategory() const;

    // --- the account's properties; empty or 0 without an account
    QString AccountName() const;
    QString AccountID() const;
    QString BankID() const;
    QString BranchID() const;
    QString AccountRawType() const;
    uint8_t AccountType() const;
    QString Currency() const;
    double AccountBalance() const;
    QString IntuBID() const;
    QString FinancialOrganization() const;
    QString FinancialOrganizationID() const;
    QString FileName() const;
    QString ParentAccountName() const;
    QString ParentAccountID() const;
    QString ParentAccountType() const;

    // --- methods
    double GetSplitAmounts(int part);
    QString GetSplitCategory(int part);
    int AddSplitTransaction(TParsedTransaction *T);
    TParsedAccount *AssignAccount(const QString &anAccountLabel, const QString &AFileName);
    TParsedAccount *SwitchAccount(TParsedAccount *A);

    // Security lookups (security list). RegisterSecurityByName adds or finds
    // the entry of SecurityName and takes its ID, type and ticker through the
    // setters. The Populate lookups fill the fields directly (not marked
    // touched) and never create the list.
    void RegisterSecurityByName();
    void PopulateSecurityByName();
    void PopulateSecurityById();
    // Payee and memo rules. EnhanceMemo moves the memo into a payee that is a
    // generic bank phrase ("POS PURCHASE", ...) and collapses runs of spaces;
    // it leaves the touched and has-memo marks alone. NeedReverse votes 1 when
    // the sign looks reversed (a small purchase at a well-known merchant shown
    // as money in, a card payment shown as money out), -1 when it looks right,
    // 0 when it cannot tell.
    void EnhanceMemo();
    int NeedReverse() const;

private:
    friend class TParsedAccount;
    friend class TEnhanceMemoCache;
    // Texts few statements carry, and the amount of a split part, live apart,
    // so a transaction without them does not pay for a dozen empty strings.
    struct TRareFields {
        QString FRawClass;
        QString FParentClass;
        QString FIIFType;
        QString FRawTag;
        QString FName;
        QString FNameType;
        QString FAddress;
        QString FReimbursed;
        QString FEntry;
        double FSplitAmount = 0; // only split parts carry one
    };
    TRareFields &Rare()
    {
        if (!FRare) FRare = std::make_unique<TRareFields>();
        return *FRare;
    }
    // What only investment statements carry: the security, the trade numbers
    // and the action. Bank and card transactions never allocate it.
    struct TInvestmentFields {
        QString FInvestmentAction;
        QString FRawInvestmentAction;
        QString FSecurityName;
        QString FSecurityID;
        QString FTicker;
        QString FSecurityType;
        QString FOptionSellType;
        QString FOptionBuyType;
        double FPrice = 0;
        double FQuantity = 0;
        double FCommission = 0;
        double FAmountTransferred = 0;
        double FFees = 0;
        double FMarkup = 0;
    };
    TInvestmentFields &Invest()
    {
        if (!FInvest) FInvest = std::make_unique<TInvestmentFields>();
        return *FInvest;
    }
    static const QString &EmptyText();

    friend class TTransactionList;

    // Ordered widest first so the record carries no padding.
    TDateTime FDate = 0;
    TDateTime FSettleDate = 0;
    TDateTime FTradeDate = 0;
    TDateTime FInitiatedDate = 0;
    double FAmountIn = 0;
    double FAmountOut = 0;
    double FBalance = 0;
    QString FRawCategory;
    QString FMemo;
    QString FPayee;
    QString FReference;
    QString FCheckNum;
    QString FTransType;
    QString FCleared;
    TParsedAccount *FAccount = nullptr;
    std::unique_ptr<std::vector<TParsedTransaction *>> FSplit; // owns the list, not the parts
    std::unique_ptr<TRareFields> FRare;
    std::unique_ptr<TInvestmentFields> FInvest;
    // The account whose list holds the transaction, and where in that list
    // (membership in O(1)); kept by TTransactionList. Normally FAccount.
    TParsedAccount *FListedIn = nullptr;
    size_t FListSlot = 0;

    int FRow = 0;
    int FId = 0;
    int FTransactionType = 0;
    int FCategory = 0;
    int FAlreadyAdded = 0;
    // One byte for all the marks.
    bool FTouched : 1 = false;
    bool FSplitPart : 1 = false;
    bool FSplitParent : 1 = false;
    bool FIsAdjustment : 1 = false;
    bool FBillable : 1 = false;
    bool FHasCategory : 1 = false;
    bool FHasMemo : 1 = false;
    bool FHasAmount : 1 = false;
};
