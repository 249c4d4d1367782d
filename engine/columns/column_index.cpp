/*
 * Maps a transaction caption to the address of its position byte declared in the header, through a
 * table of 39 pairs. Of searches that table from the top, and the caller stores a column number
 * through the pointer it returns. ResetAll writes NoColumn through every pointer in the same
 * table.
 */
#include "columns/column_index.h"

#include "columns/captions.h"

#include <array>
#include <utility>

namespace TransactionColumnIndex {
namespace {
namespace C = TransactionColumnCaption;

const std::array<std::pair<QStringView, uint8_t *>, 39> &Table()
{
    // A function-local static is built on first use. It holds addresses, not values, so the
    // pointers it returns always reach the live position bytes.
    static const std::array<std::pair<QStringView, uint8_t *>, 39> table = {{
        {C::Row, &Row}, {C::Date, &Date}, {C::Amount, &Amount}, {C::Deposit, &Deposit},
        {C::Withdrawal, &Withdrawal}, {C::Payee, &Payee}, {C::Memo, &Memo}, {C::Category, &Category},
        {C::Class, &Class}, {C::CheckNumber, &CheckNumber}, {C::Currency, &Currency},
        {C::UniqueTransID, &UniqueTransID}, {C::Address, &Address}, {C::Cleared, &Cleared},
        {C::Reimburse, &Reimburse}, {C::InvestmentAction, &InvestmentAction}, {C::SecurityID, &SecurityID},
        {C::SecurityName, &SecurityName}, {C::Ticker, &Ticker}, {C::Price, &Price}, {C::Quantity, &Quantity},
        {C::Commission, &Commission}, {C::DebitCredit, &DebitCredit}, {C::AccountName, &AccountName},
        {C::AccountType, &AccountType}, {C::BankID, &BankID}, {C::AccountNumber, &AccountNumber},
        {C::Balance, &Balance}, {C::Initiated, &Initiated}, {C::SettleDate, &SettleDate},
        {C::TradeDate, &TradeDate}, {C::Split1, &Split1}, {C::Split2, &Split2}, {C::Split3, &Split3},
        {C::Split4, &Split4}, {C::SplitCategory1, &SplitCategory1}, {C::SplitCategory2, &SplitCategory2},
        {C::SplitCategory3, &SplitCategory3}, {C::SplitCategory4, &SplitCategory4},
    }};
    return table;
}
} // namespace

uint8_t *Of(QStringView caption)
{
    // The first pair whose text equals the caption wins. Of(u"Debit") returns nullptr, because
    // Debit has no position byte.
    for (const auto &[text, byte] : Table())
        if (text == caption) return byte;
    return nullptr;
}

void ResetAll()
{
    // Only the 39 bytes listed in the table are reset; a byte that is declared but not listed
    // keeps its value.
    for (const auto &entry : Table()) *entry.second = NoColumn;
}
} // namespace TransactionColumnIndex
