#pragma once
// The tag names the OFX-family reader acts on, and what each one means.
// Recognition is by the exact upper-cased tag, brackets included; every other
// tag is TTagKind::Other.
#include <QString>
#include <QStringView>
#include <cstdint>

namespace ofx {

enum class TTagKind : uint8_t {
    Other,
    SecList, SecListEnd, SecInfoEnd,
    StatementStart, StatementEnd,  // Arg: TStatementKind
    AcctId, BankId, BranchId, IntuBid, Org, Fid, AcctType, CurDef,
    CCAcctTo, CCAcctToEnd, BankAcctTo, BankAcctToEnd,
    LedgerBal, LedgerBalEnd, AvailBal, BalAmt,
    TransactionStart, TransactionEnd, // Arg: action index, or NoAction for STMTTRN
    Collected,                        // Arg: TSlot
};

// The fields of the security list that a tag fills.
enum class TSecField : int8_t { None = -1, Id, IdType, Name, Ticker };

// Collected texts of an open transaction.
enum TSlot : uint8_t {
    slTrnType, slDtPosted, slDtUser, slDtSettle, slDtTrade, slAmount, slFitId, slName, slMemo,
    slCheckNum, slUniqueId, slUniqueIdType, slUnits, slUnitPrice, slMarkup, slCommission,
    slOptSellType, slOptBuyType, slFees,
    SlotCount
};

enum class TStatementKind : uint8_t { Bank, CreditCard, Investment };

constexpr uint8_t NoAction = 0xFF;

struct TTagInfo {
    TTagKind Kind = TTagKind::Other;
    uint8_t Arg = 0;
    TSecField Sec = TSecField::None;

    bool IsAccountTag() const { return Kind >= TTagKind::AcctId && Kind <= TTagKind::BalAmt; }
};

// What the tag means; TTagKind::Other for any tag not listed. hash is
// TagHash(tag) (scanner.h), which the scanner has at hand.
const TTagInfo &LookupTag(QStringView tag, uint32_t hash);
const TTagInfo &LookupTag(QStringView tag);

// The name of investment action index i (0..19), such as "BUYSTOCK".
const QString &InvestmentActionName(uint8_t i);

} // namespace ofx
