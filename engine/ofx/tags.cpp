/*
 * Maps bracketed tag texts to their meaning through a fixed open-addressing table, built once on
 * the first lookup. BuildTable inserts each recognized tag. Each of the twenty investment action
 * names gets a start tag and an end tag, and the action's index becomes the tag's argument.
 * LookupTag probes from the hashed slot until the name matches or an empty slot ends the search,
 * and gives a shared default for any unlisted tag. InvestmentActionName turns a stored index back
 * into its name.
 */
#include "ofx/tags.h"

#include "ofx/scanner.h"

#include <array>
#include <cstring>
#include <vector>

namespace ofx {

namespace {

// The order here fixes each action's index, which BuildTable stores as the tag argument and
// InvestmentActionName reads back.
const std::array<QString, 20> &ActionNames()
{
    static const std::array<QString, 20> names{
        u"BUYDEBT"_qs, u"BUYMF"_qs, u"BUYOPT"_qs, u"BUYOTHER"_qs, u"BUYSTOCK"_qs,
        u"CLOSUREOPT"_qs, u"INCOME"_qs, u"INVEXPENSE"_qs, u"JRNLFUND"_qs, u"JRNLSEC"_qs,
        u"MARGININTEREST"_qs, u"REINVEST"_qs, u"RETOFCAP"_qs, u"SELLDEBT"_qs, u"SELLMF"_qs,
        u"SELLOPT"_qs, u"SELLOTHER"_qs, u"SELLSTOCK"_qs, u"SPLIT"_qs, u"TRANSFER"_qs,
    };
    return names;
}

// Names are short: compared eight bytes at a time (the last word may
// overlap the one before), without a call.
bool SameUnits(QStringView a, QStringView b)
{
    const size_t n = size_t(a.size());
    if (n != size_t(b.size())) return false;
    const char16_t *x = a.utf16(), *y = b.utf16();
    // Fewer than four code units cannot fill one 8-byte word, so these are compared one unit at a
    // time.
    if (n < 4) {
        for (size_t i = 0; i < n; ++i)
            if (x[i] != y[i]) return false;
        return true;
    }
    uint64_t u, v;
    // The loop stops before the final word. For n=6, it compares units 0..3, then the tail
    // compares units 2..5. For n=4, only the tail runs.
    for (size_t i = 0; i + 4 < n; i += 4) {
        std::memcpy(&u, x + i, 8);
        std::memcpy(&v, y + i, 8);
        if (u != v) return false;
    }
    std::memcpy(&u, x + n - 4, 8);
    std::memcpy(&v, y + n - 4, 8);
    return u == v;
}

// Open addressing over the tag hash; about a hundred names in 512 slots, so
// a lookup mostly inspects one slot and compares one name.
class TTagTable {
public:
    void insert(const QString &name, const TTagInfo &info)
    {
        // Linear probing: each occupied slot moves the search one slot on, wrapping from 511 to 0.
        size_t i = TagHash(name) & Mask;
        while (!FSlots[i].Name.isEmpty()) i = (i + 1) & Mask;
        // The hash is kept so that find can reject most slots on 32 bits before comparing any
        // units.
        FSlots[i] = {name, TagHash(name), info};
    }
    const TTagInfo *find(QStringView name, uint32_t hash) const
    {
        for (size_t i = hash & Mask;; i = (i + 1) & Mask) {
            const TEntry &s = FSlots[i];
            // Nothing is ever removed and no inserted name is empty, so an empty slot ends the
            // probe chain: the name is absent.
            if (s.Name.isEmpty()) return nullptr;
            if (s.Hash == hash && SameUnits(s.Name, name)) return &s.Info;
        }
    }

private:
    static constexpr size_t Mask = 511;
    struct TEntry {
        QString Name;
        uint32_t Hash = 0;
        TTagInfo Info;
    };
    std::vector<TEntry> FSlots = std::vector<TEntry>(Mask + 1);
};

TTagTable BuildTable()
{
    TTagTable t;
    // Arg means a statement kind, an action index or a slot, depending on the tag kind. It is 0
    // when none is given.
    auto add = [&t](const char16_t *name, TTagKind kind, uint8_t arg = 0, TSecField sec = TSecField::None) {
        t.insert(QString::fromUtf16(name), TTagInfo{kind, arg, sec});
    };
    using K = TTagKind;
    add(u"<SECLIST>", K::SecList);
    add(u"</SECLIST>", K::SecListEnd);
    add(u"</SECINFO>", K::SecInfoEnd);
    add(u"<SECNAME>", K::Other, 0, TSecField::Name);
    add(u"<TICKER>", K::Other, 0, TSecField::Ticker);

    add(u"<STMTRS>", K::StatementStart, uint8_t(TStatementKind::Bank));
    add(u"<CCSTMTRS>", K::StatementStart, uint8_t(TStatementKind::CreditCard));
    add(u"<INVSTMTRS>", K::StatementStart, uint8_t(TStatementKind::Investment));
    add(u"</STMTRS>", K::StatementEnd);
    add(u"</CCSTMTRS>", K::StatementEnd);
    add(u"</INVSTMTRS>", K::StatementEnd);

    add(u"<ACCTID>", K::AcctId);
    add(u"<BANKID>", K::BankId);
    add(u"<BRANCHID>", K::BranchId);
    add(u"<INTU.BID>", K::IntuBid);
    add(u"<ORG>", K::Org);
    add(u"<FID>", K::Fid);
    add(u"<ACCTTYPE>", K::AcctType);
    add(u"<CURDEF>", K::CurDef);
    add(u"<CCACCTTO>", K::CCAcctTo);
    add(u"</CCACCTTO>", K::CCAcctToEnd);
    add(u"<BANKACCTTO>", K::BankAcctTo);
    add(u"</BANKACCTTO>", K::BankAcctToEnd);
    add(u"<LEDGERBAL>", K::LedgerBal);
    add(u"</LEDGERBAL>", K::LedgerBalEnd);
    add(u"<AVAILBAL>", K::AvailBal);
    add(u"<BALAMT>", K::BalAmt);

    // NoAction marks a plain bank record, so it cannot be mistaken for action index 0 (BUYDEBT).
    add(u"<STMTTRN>", K::TransactionStart, NoAction);
    add(u"</STMTTRN>", K::TransactionEnd, NoAction);
    for (uint8_t i = 0; i < ActionNames().size(); ++i) {
        // For example, index 4 yields "<BUYSTOCK>" and "</BUYSTOCK>", both with Arg 4.
        t.insert(u'<' + ActionNames()[i] + u'>', TTagInfo{K::TransactionStart, i, TSecField::None});
        t.insert(u"</"_qs + ActionNames()[i] + u'>', TTagInfo{K::TransactionEnd, i, TSecField::None});
    }

    add(u"<TRNTYPE>", K::Collected, slTrnType);
    add(u"<DTPOSTED>", K::Collected, slDtPosted);
    add(u"<DTUSER>", K::Collected, slDtUser);
    add(u"<DTSETTLE>", K::Collected, slDtSettle);
    add(u"<DTTRADE>", K::Collected, slDtTrade);
    add(u"<TRNAMT>", K::Collected, slAmount);
    // TOTAL fills the same amount slot as TRNAMT.
    add(u"<TOTAL>", K::Collected, slAmount);
    add(u"<FITID>", K::Collected, slFitId);
    add(u"<NAME>", K::Collected, slName);
    add(u"<MEMO>", K::Collected, slMemo);
    add(u"<CHECKNUM>", K::Collected, slCheckNum);
    // UNIQUEID and UNIQUEIDTYPE feed both a transaction slot and a security-list field.
    add(u"<UNIQUEID>", K::Collected, slUniqueId, TSecField::Id);
    add(u"<UNIQUEIDTYPE>", K::Collected, slUniqueIdType, TSecField::IdType);
    add(u"<UNITS>", K::Collected, slUnits);
    add(u"<UNITPRICE>", K::Collected, slUnitPrice);
    add(u"<MARKUP>", K::Collected, slMarkup);
    add(u"<COMMISSION>", K::Collected, slCommission);
    add(u"<OPTSELLTYPE>", K::Collected, slOptSellType);
    add(u"<OPTBUYTYPE>", K::Collected, slOptBuyType);
    add(u"<FEES>", K::Collected, slFees);
    return t;
}

} // namespace

const TTagInfo &LookupTag(QStringView tag, uint32_t hash)
{
    // The table is built on the first call only; C++ initializes a function-local static once,
    // even across threads.
    static const TTagTable table = BuildTable();
    // The default-constructed TTagInfo is Kind Other, Arg 0 and Sec None, so callers always get a
    // reference, never null.
    static const TTagInfo other;
    const TTagInfo *info = table.find(tag, hash);
    return info ? *info : other;
}

// For callers without the scanner's hash: it computes the hash itself.
const TTagInfo &LookupTag(QStringView tag) { return LookupTag(tag, TagHash(tag)); }

// The array is indexed directly, so i must be 0..19.
const QString &InvestmentActionName(uint8_t i) { return ActionNames()[i]; }

} // namespace ofx
