/*
 * Turns a transaction into the text of one grid column. A table pairs each column's index byte
 * with a formatter. TransactionColumnValue scans the table for the entry whose byte equals the
 * column number and calls that formatter on the transaction. IsGridValueColumn keeps its own list
 * of the numeric and date columns. Dates, money and prices all pass through the three shared
 * formatters at the end.
 */
#include "grid/cell_values.h"

#include "columns/column_index.h"
#include "model/transaction.h"
#include "rtl/format_datetime.h"
#include "rtl/numbers.h"

#include <array>

namespace {

using TValue = QString (*)(TParsedTransaction &);

// Position points at the column's index byte rather than copying it, so a lookup compares against
// whatever number the byte holds at the moment a cell is asked for.
struct TColumnValue {
    const uint8_t *Position;
    TValue Value;
};

// Deposit and Withdrawal leave a zero amount blank, while Amount and Balance show zero as a
// number.
QString MoneyUnlessZero(double value) { return value == 0 ? QString() : GridMoneyText(value); }

// Split part k (1..4); a transaction with fewer parts shows 0.00 and no
// category. The part count is asked first so that reading a cell does not
// give every painted transaction an empty split list.
template <int K>
QString SplitAmount(TParsedTransaction &t)
{
    return GridMoneyText(t.SplitCount() >= K ? t.GetSplitAmounts(K - 1) : 0.0);
}

template <int K>
QString SplitCategory(TParsedTransaction &t)
{
    return t.SplitCount() >= K ? t.GetSplitCategory(K - 1) : QString();
}

// Built once, on the first call, as a function-local static. Its 39 entries follow the caption
// order of GridColumnCaptions, but a lookup goes by each entry's byte and not by its place.
const std::array<TColumnValue, 39> &ValueTable()
{
    namespace I = TransactionColumnIndex;
    using T = TParsedTransaction;
    static const std::array<TColumnValue, 39> table = {{
        {&I::Row, [](T &t) { return QString::number(t.Row()); }},
        {&I::Date, [](T &t) { return GridDateText(t.Date()); }},
        {&I::Amount, [](T &t) { return GridMoneyText(t.Amount()); }},
        {&I::Deposit, [](T &t) { return MoneyUnlessZero(t.AmountIn()); }},
        {&I::Withdrawal, [](T &t) { return MoneyUnlessZero(t.AmountOut()); }},
        {&I::Payee, [](T &t) { return t.Payee(); }},
        {&I::Memo, [](T &t) { return t.Memo(); }},
        {&I::Category, [](T &t) { return t.RawJustCategory(); }},
        {&I::Class, [](T &t) { return t.RawClass(); }},
        {&I::CheckNumber, [](T &t) { return t.CheckNum(); }},
        {&I::Currency, [](T &t) { return t.Currency(); }},
        {&I::Address, [](T &t) { return t.Address(); }},
        {&I::Cleared, [](T &t) { return t.Cleared(); }},
        {&I::Reimburse, [](T &t) { return t.Reimbursed(); }},
        {&I::InvestmentAction, [](T &t) { return t.InvestmentAction(); }},
        {&I::SecurityID, [](T &t) { return t.SecurityID(); }},
        {&I::SecurityName, [](T &t) { return t.SecurityName(); }},
        {&I::Ticker, [](T &t) { return t.Ticker(); }},
        {&I::Price, [](T &t) { return GridPriceText(t.Price()); }},
        {&I::Quantity, [](T &t) { return GridPriceText(t.Quantity()); }},
        {&I::Commission, [](T &t) { return GridPriceText(t.Commission()); }},
        {&I::DebitCredit, [](T &t) { return t.TransType(); }},
        {&I::AccountName, [](T &t) { return t.AccountName(); }},
        {&I::UniqueTransID, [](T &t) { return t.Reference(); }},
        {&I::BankID, [](T &t) { return t.BankID(); }},
        {&I::AccountNumber, [](T &t) { return t.AccountID(); }},
        {&I::AccountType, [](T &t) { return t.AccountRawType(); }},
        {&I::Balance, [](T &t) { return GridMoneyText(t.Balance()); }},
        {&I::Initiated, [](T &t) { return GridDateText(t.InitiatedDate()); }},
        {&I::SettleDate, [](T &t) { return GridDateText(t.SettleDate()); }},
        {&I::TradeDate, [](T &t) { return GridDateText(t.TradeDate()); }},
        {&I::Split1, SplitAmount<1>},
        {&I::SplitCategory1, SplitCategory<1>},
        {&I::Split2, SplitAmount<2>},
        {&I::SplitCategory2, SplitCategory<2>},
        {&I::Split3, SplitAmount<3>},
        {&I::SplitCategory3, SplitCategory<3>},
        {&I::Split4, SplitAmount<4>},
        {&I::SplitCategory4, SplitCategory<4>},
    }};
    return table;
}

} // namespace

QString TransactionColumnValue(int N, TParsedTransaction &T)
{
    // NoColumn marks captions no column shows; it must never match.
    if (N < 0 || N >= TransactionColumnIndex::NoColumn) return QString();
    // A linear scan of the 39 entries for every cell asked for. The first entry whose byte equals
    // N wins, so two bytes holding the same number would both show the earlier entry's value. For
    // example, if Amount's byte is 2, then N = 2 formats t.Amount() with two decimals.
    for (const TColumnValue &column : ValueTable())
        if (*column.Position == N) return column.Value(T);
    return QString();
}

bool IsGridValueColumn(int N)
{
    // Uses the same range guard as TransactionColumnValue, so NoColumn and any number above it are
    // never value columns.
    if (N < 0 || N >= TransactionColumnIndex::NoColumn) return false;
    namespace I = TransactionColumnIndex;
    // Row counts as a value column because it shows a number. Deposit and Withdrawal are in the
    // list too, although they may be blank.
    for (const uint8_t position : {I::Row, I::Date, I::Amount, I::Deposit, I::Withdrawal, I::Price, I::Quantity,
                                   I::Commission, I::Balance, I::Initiated, I::SettleDate, I::TradeDate, I::Split1,
                                   I::Split2, I::Split3, I::Split4})
        if (position == N) return true;
    return false;
}

QString GridDateText(rtl::TDateTime value)
{
    QString text;
    // A zero date shows blank instead of being formatted, and a date that TryFormatDateTime
    // rejects also gives blank. The dashes are quoted so the format reads them as literal text.
    if (value == 0 || !rtl::TryFormatDateTime(u"YYYY\"-\"MM\"-\"DD", value, text)) return QString();
    return text;
}

QString GridMoneyText(double value) { return rtl::FormatFixed(value, 2); }

// Four decimals keep a price such as 12.3456 whole, where the money format would round it to
// 12.35.
QString GridPriceText(double value) { return rtl::FormatFixed(value, 4); }
