#pragma once
// The grid position of each transaction caption the grid shows: one byte per
// caption, holding the caption's 0-based column number. 255 (NoColumn) means
// that no column shows the caption, so column numbers stay below 255.
// The grid's column set-up is the only writer; everyone else reads them.
#include <QStringView>
#include <cstdint>

namespace TransactionColumnIndex {
inline constexpr uint8_t NoColumn = 255;

inline uint8_t Row = NoColumn;
inline uint8_t Date = NoColumn;
inline uint8_t Amount = NoColumn;
inline uint8_t Deposit = NoColumn;
inline uint8_t Withdrawal = NoColumn;
inline uint8_t Payee = NoColumn;
inline uint8_t Memo = NoColumn;
inline uint8_t Category = NoColumn;
inline uint8_t Class = NoColumn;
inline uint8_t CheckNumber = NoColumn;
inline uint8_t Currency = NoColumn;
inline uint8_t UniqueTransID = NoColumn;
inline uint8_t Address = NoColumn;
inline uint8_t Cleared = NoColumn;
inline uint8_t Reimburse = NoColumn;
inline uint8_t InvestmentAction = NoColumn;
inline uint8_t SecurityID = NoColumn;
inline uint8_t SecurityName = NoColumn;
inline uint8_t Ticker = NoColumn;
inline uint8_t Price = NoColumn;
inline uint8_t Quantity = NoColumn;
inline uint8_t Commission = NoColumn;
inline uint8_t DebitCredit = NoColumn;
inline uint8_t AccountName = NoColumn;
inline uint8_t AccountType = NoColumn;
inline uint8_t BankID = NoColumn;
inline uint8_t AccountNumber = NoColumn;
inline uint8_t Balance = NoColumn;
inline uint8_t Initiated = NoColumn;
inline uint8_t SettleDate = NoColumn;
inline uint8_t TradeDate = NoColumn;
inline uint8_t Split1 = NoColumn;
inline uint8_t Split2 = NoColumn;
inline uint8_t Split3 = NoColumn;
inline uint8_t Split4 = NoColumn;
inline uint8_t SplitCategory1 = NoColumn;
inline uint8_t SplitCategory2 = NoColumn;
inline uint8_t SplitCategory3 = NoColumn;
inline uint8_t SplitCategory4 = NoColumn;

// The position byte of a caption (matched exactly), or nullptr for a caption
// that has none. Lets a column set-up store positions while it walks its list.
uint8_t *Of(QStringView caption);
// Sets every position byte back to NoColumn.
void ResetAll();
} // namespace TransactionColumnIndex
