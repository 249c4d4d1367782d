/*
 * Declares three namespaces of caption constants, each closed by an All array that lists its
 * captions in a fixed order. The same wording can appear in several namespaces as separate
 * constants. Lookups elsewhere compare the text exactly: GetParsedColumnAttributes scans its
 * attribute table and TransactionColumnIndex::Of scans its position table. The text of each
 * constant, not its name, therefore decides what matches. A transaction caption may have an
 * attribute row, a position byte, both, or neither.
 */
#pragma once
// The names of every column in which a transaction, a category or a QIF field
// can be shown. The transaction grid builds its columns from the transaction
// captions; the category and QIF field captions complete the vocabulary.
// Each constant is a view of a static literal: copy it into a QString where
// one is needed (QString(TransactionColumnCaption::Payee)).
#include <QStringView>
#include <array>

namespace TransactionColumnCaption {
// The text "Row #" differs from the plain "Row" of the category and QIF namespaces, so those row
// captions never match this one.
inline constexpr QStringView Row = u"Row #";
inline constexpr QStringView AccountType = u"Account Type";
inline constexpr QStringView AccountName = u"Account Name";
inline constexpr QStringView AccountNumber = u"Account #";
inline constexpr QStringView ParentAccountType = u"Parent Acc. Type";
inline constexpr QStringView ParentAccountName = u"Parent Acc. Name";
inline constexpr QStringView ParentAccountNumber = u"Parent Acc. #";
// Date has both an attribute row (width 7, leading edge) and a position byte.
inline constexpr QStringView Date = u"Date";
inline constexpr QStringView SettleDate = u"Settle Date";
inline constexpr QStringView TradeDate = u"Trade Date";
inline constexpr QStringView SellType = u"Sell Type";
inline constexpr QStringView BuyType = u"Buy Type";
inline constexpr QStringView Initiated = u"Initiated";
inline constexpr QStringView Payee = u"Payee";
inline constexpr QStringView Name = u"Name";
// NameType has neither an attribute row nor a position byte. GetParsedColumnAttributes leaves the
// record unchanged for it, and Of returns nullptr.
inline constexpr QStringView NameType = u"Name Type";
inline constexpr QStringView Memo = u"Memo";
inline constexpr QStringView Description = u"Description";
inline constexpr QStringView OriginalDescription = u"Original Description";
inline constexpr QStringView EntryNo = u"Entry No.";
inline constexpr QStringView IsAdjustment = u"Is adjustment?";
inline constexpr QStringView Billable = u"Billable?";
inline constexpr QStringView In = u"In";
inline constexpr QStringView Out = u"Out";
// Debit and Credit have attribute rows (width 7, trailing edge) but no position byte. Deposit and
// Withdrawal below have a position byte but no attribute row.
inline constexpr QStringView Debit = u"Debit";
inline constexpr QStringView Credit = u"Credit";
inline constexpr QStringView Amount = u"Amount";
inline constexpr QStringView Withdrawal = u"Withdrawal";
inline constexpr QStringView Deposit = u"Deposit";
inline constexpr QStringView Notes = u"Notes";
inline constexpr QStringView Balance = u"Balance";
inline constexpr QStringView Currency = u"Currency";
inline constexpr QStringView CheckNumber = u"Check #";
inline constexpr QStringView UniqueTransID = u"Unique Trans. ID";
inline constexpr QStringView Reference = u"Reference";
// The text is upper case and matching is exact, so "Debit/Credit" would not find this caption in
// either table.
inline constexpr QStringView DebitCredit = u"DEBIT/CREDIT";
inline constexpr QStringView BankID = u"Bank ID";
inline constexpr QStringView BranchID = u"Branch ID";
// Unlike most captions of two words, this text has no blank.
inline constexpr QStringView FileName = u"FileName";
inline constexpr QStringView Cleared = u"Cleared";
inline constexpr QStringView Address = u"Address";
inline constexpr QStringView Category = u"Category";
inline constexpr QStringView Tags = u"Tags";
inline constexpr QStringView Class = u"Class";
inline constexpr QStringView ParentClass = u"Parent Class";
// IIFTransactionType is listed in All but appears in neither the attribute table nor the position
// table.
inline constexpr QStringView IIFTransactionType = u"IIF Transaction Type";
inline constexpr QStringView Reimburse = u"Reimburse";
inline constexpr QStringView InvestmentAction = u"Investment Action";
inline constexpr QStringView SecurityName = u"Security Name";
inline constexpr QStringView Price = u"Price";
// The constant is named Quantity but its text is "Quantity of Shares", and that text is what the
// tables match.
inline constexpr QStringView Quantity = u"Quantity of Shares";
inline constexpr QStringView Commission = u"Commission";
inline constexpr QStringView Transferred = u"Transferred";
// FI_ORG, FI_ID and Intu_BID use their own names as text, and none of them is in either table.
inline constexpr QStringView FI_ORG = u"FI_ORG";
inline constexpr QStringView FI_ID = u"FI_ID";
inline constexpr QStringView Intu_BID = u"Intu_BID";
inline constexpr QStringView Ticker = u"Ticker";
inline constexpr QStringView SecurityID = u"Security ID";
// Split1..Split4 have attribute rows (width 10, trailing edge) and position bytes.
inline constexpr QStringView Split1 = u"Split 1";
inline constexpr QStringView Split2 = u"Split 2";
inline constexpr QStringView Split3 = u"Split 3";
inline constexpr QStringView Split4 = u"Split 4";
// SplitCategory1..4 have position bytes but no attribute rows.
inline constexpr QStringView SplitCategory1 = u"Split Category 1";
inline constexpr QStringView SplitCategory2 = u"Split Category 2";
inline constexpr QStringView SplitCategory3 = u"Split Category 3";
inline constexpr QStringView SplitCategory4 = u"Split Category 4";
// These share their text with the QIFFieldCaption constants of the same names. QStringView
// equality compares text, so a constant from either namespace finds the same table entry.
inline constexpr QStringView Split = u"Split";
inline constexpr QStringView SplitIn = u"Split In";
inline constexpr QStringView SplitOut = u"Split Out";

// Every transaction caption, in the engine's order.
inline constexpr std::array<QStringView, 69> All = {
    Row, AccountType, AccountName, AccountNumber, ParentAccountType, ParentAccountName, ParentAccountNumber,
    Date, SettleDate, TradeDate, SellType, BuyType, Initiated, Payee, Name, NameType, Memo, Description,
    OriginalDescription, EntryNo, IsAdjustment, Billable, In, Out, Debit, Credit, Amount, Withdrawal, Deposit,
    Notes, Balance, Currency, CheckNumber, UniqueTransID, Reference, DebitCredit, BankID, BranchID, FileName,
    Cleared, Address, Category, Tags, Class, ParentClass, IIFTransactionType, Reimburse, InvestmentAction,
    SecurityName, Price, Quantity, Commission, Transferred, FI_ORG, FI_ID, Intu_BID, Ticker, SecurityID,
    Split1, Split2, Split3, Split4, SplitCategory1, SplitCategory2, SplitCategory3, SplitCategory4, Split,
    SplitIn, SplitOut,
};
} // namespace TransactionColumnCaption

// Captions of a QIF category list.
namespace CategoryColumnCaption {
// This Row text equals QIFFieldCaption::Row but not TransactionColumnCaption::Row.
inline constexpr QStringView Row = u"Row";
inline constexpr QStringView Name = u"Name";
inline constexpr QStringView Description = u"Description";
inline constexpr QStringView Type = u"Type";
inline constexpr QStringView Budget = u"Budget";
inline constexpr QStringView Tax = u"Tax";
inline constexpr QStringView TaxSchedule = u"Tax Schedule";

// The element count is written out. Adding a caption means raising it, because more initializers
// than the count will not compile and fewer leave empty views at the end.
inline constexpr std::array<QStringView, 7> All = {Row, Name, Description, Type, Budget, Tax, TaxSchedule};
} // namespace CategoryColumnCaption

// Captions of the fields of a QIF record.
namespace QIFFieldCaption {
inline constexpr QStringView Row = u"Row";
inline constexpr QStringView Date = u"Date";
inline constexpr QStringView SettleDate = u"Settle Date";
inline constexpr QStringView TradeDate = u"Trade Date";
inline constexpr QStringView Type = u"Type";
inline constexpr QStringView Amount = u"Amount";
inline constexpr QStringView Split = u"Split";
inline constexpr QStringView SplitIn = u"Split In";
inline constexpr QStringView SplitOut = u"Split Out";
// The text has a lower-case second word, unlike most captions.
inline constexpr QStringView ClearedStatus = u"Cleared status";
inline constexpr QStringView Payee = u"Payee";
inline constexpr QStringView Memo = u"Memo";
inline constexpr QStringView Address = u"Address";
// The text contains a slash, and it is matched as written.
inline constexpr QStringView CategoryOrTransferClass = u"Category or Transfer/Class";
inline constexpr QStringView SplitDollarAmount = u"Dollar amount of split";
// The seven amortization captions share the prefix "Amortization: " and differ only after it.
inline constexpr QStringView AmortizationFirstPaymentDate = u"Amortization: First payment date";
inline constexpr QStringView AmortizationTotalYears = u"Amortization: Total years for loan";
inline constexpr QStringView AmortizationPaymentsMade = u"Amortization: Number of payments already made";
inline constexpr QStringView AmortizationPeriodsPerYear = u"Amortization: Number of periods per year";
inline constexpr QStringView AmortizationInterestRate = u"Amortization: Interest rate";
inline constexpr QStringView AmortizationCurrentBalance = u"Amortization: Current loan balance";
inline constexpr QStringView AmortizationOriginalAmount = u"Amortization: Original loan amount";

// The same count rule applies here: the 22 must be changed together with the list.
inline constexpr std::array<QStringView, 22> All = {
    Row, Date, SettleDate, TradeDate, Type, Amount, Split, SplitIn, SplitOut, ClearedStatus, Payee, Memo,
    Address, CategoryOrTransferClass, SplitDollarAmount, AmortizationFirstPaymentDate, AmortizationTotalYears,
    AmortizationPaymentsMade, AmortizationPeriodsPerYear, AmortizationInterestRate, AmortizationCurrentBalance,
    AmortizationOriginalAmount,
};
} // namespace QIFFieldCaption
