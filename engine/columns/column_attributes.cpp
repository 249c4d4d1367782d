/*
 * Maps a transaction caption to a display width and alignment through a constant table of 36 rows,
 * searched from the top. The first row whose caption text equals the argument overwrites the
 * caller's record. A caption with no row leaves the record as it was passed.
 */
#include "columns/column_attributes.h"

#include "columns/captions.h"

#include <array>

namespace {
namespace C = TransactionColumnCaption;

struct AttributeRow {
    QStringView caption;
    int width;
    bool right;
};

// R and L shorten the table: true aligns the text to the trailing edge, false to the leading edge.
constexpr bool R = true;  // trailing edge
constexpr bool L = false; // leading edge

// Widths are in character units, so Payee's 11 is 143 pixels at the grid's 13 pixels per unit.
// Amounts, balances, prices and splits are the ones aligned right.
constexpr std::array<AttributeRow, 36> AttributeTable = {{
    {C::Row, 5, R},          {C::Date, 7, L},          {C::Amount, 7, R},           {C::Debit, 7, R},
    {C::Credit, 7, R},       {C::Payee, 11, L},        {C::Memo, 12, L},            {C::Notes, 12, L},
    {C::Description, 12, L}, {C::CheckNumber, 4, L},   {C::Balance, 8, R},          {C::UniqueTransID, 8, L},
    {C::Address, 10, L},     {C::Category, 6, L},      {C::Cleared, 4, L},          {C::Reimburse, 4, L},
    {C::InvestmentAction, 4, L}, {C::SecurityID, 4, L}, {C::SecurityName, 4, L},    {C::Ticker, 4, L},
    {C::Price, 6, R},        {C::Quantity, 10, R},     {C::Commission, 10, R},      {C::Initiated, 6, L},
    {C::SettleDate, 6, L},   {C::TradeDate, 6, L},     {C::Currency, 7, L},         {C::BankID, 6, L},
    {C::DebitCredit, 5, L},  {C::AccountName, 12, L},  {C::AccountType, 12, L},     {C::AccountNumber, 12, L},
    {C::Split1, 10, R},      {C::Split2, 10, R},       {C::Split3, 10, R},          {C::Split4, 10, R},
}};
} // namespace

TParsedColumnAttributes ParsedColumnAttributes(int width, bool rightAligned)
{
    TParsedColumnAttributes result;
    result.RightAligned = rightAligned;
    result.WidthInChars = width;
    return result;
}

void GetParsedColumnAttributes(QStringView caption, TParsedColumnAttributes &attributes)
{
    for (const AttributeRow &row : AttributeTable) {
        // QStringView equality compares text exactly, so "amount" or "Amount " finds no row.
        if (row.caption == caption) {
            attributes = ParsedColumnAttributes(row.width, row.right);
            return;
        }
    }
}
