/*
 * Holds the grid's 39 column captions as one constexpr array of string views, built once and
 * returned by reference. A caption's index in this array is the column number the grid uses for
 * it.
 */
#include "grid/grid_columns.h"

#include "columns/captions.h"

const std::array<QStringView, kGridColumnCount> &GridColumnCaptions()
{
    namespace C = TransactionColumnCaption;
    // Moving a caption here changes its column number. That in turn changes which cell value the
    // grid asks for under that caption.
    static constexpr std::array<QStringView, kGridColumnCount> captions = {
        C::Row,          C::Date,           C::Amount,         C::Deposit,        C::Withdrawal,
        C::Payee,        C::Memo,           C::Category,       C::Class,          C::CheckNumber,
        C::Currency,     C::Address,        C::Cleared,        C::Reimburse,      C::InvestmentAction,
        C::SecurityID,   C::SecurityName,   C::Ticker,         C::Price,          C::Quantity,
        C::Commission,   C::DebitCredit,    C::AccountName,    C::UniqueTransID,  C::BankID,
        C::AccountNumber, C::AccountType,   C::Balance,        C::Initiated,      C::SettleDate,
        C::TradeDate,    C::Split1,         C::SplitCategory1, C::Split2,         C::SplitCategory2,
        C::Split3,       C::SplitCategory3, C::Split4,         C::SplitCategory4,
    };
    return captions;
}
