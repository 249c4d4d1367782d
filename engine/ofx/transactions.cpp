#include "model/account.h"
#include "model/transaction.h"
#include "ofx/handler.h"
#include "ofx/ofx_parser.h"
#include "ofx/stored_text.h"
#include "rules/amount.h"

#include <bit>
#include <utility>

namespace ofx {

namespace {

QString Plain(const QString &raw) { return StoredText(raw); }
QString PlainDecoded(const QString &raw) { return DecodedText(raw); }

// The family's statements group no thousands and may write a decimal comma:
// a single comma is the decimal mark under every locale ("-1,234" is
// -1.234), as the ledger balance reads it too (TParsedAccount::ApplyBalance).
double StatementAmount(const QString &text) { return ConvertAmount(text, TDecimalMark::Ungrouped); }

// A payee or memo with its entities decoded, unless it is a CDATA section's
// text, which is taken as written. The caches key on the raw text, so such a
// text that decoding would change stays out of them.
QString Decoded(TReadState &s, TValueCache &cache, QStringView value)
{
    if (s.ValueIsCData && value.contains(u'&')) [[unlikely]]
        return StoredText(value);
    return cache.Get(value, PlainDecoded);
}

void Collect(TReadState &s, TSlot slot, QStringView value)
{
    QString &target = s.Slots[slot];
    s.Filled |= uint32_t(1) << slot;
    switch (slot) {
    case slTrnType: target = s.TypeCache.Get(value, Plain); break;
    case slName: target = Decoded(s, s.NameCache, value); break;
    case slMemo: target = Decoded(s, s.MemoCache, value); break;
    case slUniqueId:
    case slUniqueIdType: target = s.SecurityCache.Get(value, Plain); break;
    case slFitId:
    case slCheckNum:
    case slOptSellType:
    case slOptBuyType: target = StoredText(value); break;
    default:
        // Dates and numbers are only converted: reuse the slot's storage.
        target.resize(0);
        target.append(value);
        break;
    }
}

rtl::TDateTime ReadDate(TReadState &s, const QString &text)
{
    if (text != s.LastDateText) {
        s.LastDate = TOFXParser::OFXStrToDate(text);
        // A copy of its own: sharing the slot's text would cost the slot its
        // reusable storage.
        s.LastDateText.resize(0);
        s.LastDateText.append(QStringView(text));
    }
    return s.LastDate;
}

} // namespace

bool HandleTransactionTag(TReadState &s, const TTagInfo &info, QStringView value)
{
    switch (info.Kind) {
    case TTagKind::TransactionStart:
        if (s.InTransaction) {
            // A transaction without its closing tag ends where the next one starts.
            FinishTransaction(s);
            return true;
        }
        for (uint32_t filled = s.Filled; filled; filled &= filled - 1) {
            QString &slot = s.Slots[std::countr_zero(filled)];
            // Keep storage no transaction shares; let go of the rest.
            if (slot.isDetached())
                slot.resize(0);
            else
                slot.clear();
        }
        s.Filled = 0;
        s.Action = info.Arg;
        s.InTransaction = true;
        return false;
    case TTagKind::TransactionEnd:
        if (s.InTransaction) FinishTransaction(s);
        return false;
    case TTagKind::Collected:
        if (s.InTransaction) Collect(s, TSlot(info.Arg), value);
        return false;
    default:
        return false;
    }
}

void FinishTransaction(TReadState &s)
{
    s.InTransaction = false;
    s.InBankAcctTo = false;
    // Texts the transaction keeps are moved out of their slots (which the
    // next transaction start empties anyway); dates and numbers are read in
    // place.
    auto &v = s.Slots;
    auto *t = new TParsedTransaction(); // owned by its account from AddTransaction on

    rtl::TDateTime date = 0;
    for (TSlot slot : {slDtPosted, slDtUser, slDtSettle, slDtTrade}) {
        if (!v[slot].isEmpty()) {
            date = ReadDate(s, v[slot]);
            t->SetDate(date);
            break;
        }
    }
    t->SetInitiatedDate(v[slDtUser].isEmpty() ? date : ReadDate(s, v[slDtUser]));
    t->SetSettleDate(v[slDtSettle].isEmpty() ? date : ReadDate(s, v[slDtSettle]));
    t->SetTradeDate(v[slDtTrade].isEmpty() ? date : ReadDate(s, v[slDtTrade]));

    if (!v[slOptSellType].isEmpty()) t->SetOptionSellType(v[slOptSellType]);
    if (!v[slOptBuyType].isEmpty()) t->SetOptionBuyType(v[slOptBuyType]);
    if (!v[slAmount].isEmpty()) {
        const double amount = StatementAmount(v[slAmount]);
        if (amount > 0)
            t->SetAmountIn(amount);
        else
            t->SetAmountOut(amount == 0 ? 0.0 : -amount); // never -0
    }
    if (!v[slMemo].isEmpty()) t->SetMemo(std::move(v[slMemo]));
    if (!v[slName].isEmpty()) t->SetPayee(std::move(v[slName]));
    if (!v[slCheckNum].isEmpty()) t->SetCheckNum(std::move(v[slCheckNum]));
    if (!v[slFitId].isEmpty()) t->SetReference(std::move(v[slFitId]));
    if (s.Action != NoAction) t->SetInvestmentAction(InvestmentActionName(s.Action));
    if (!v[slTrnType].isEmpty()) t->SetTransType(std::move(v[slTrnType]));
    if (!v[slUniqueId].isEmpty()) {
        t->SetSecurityID(v[slUniqueId]);
        t->SetSecurityType(v[slUniqueIdType]);
    }
    if (!v[slUnitPrice].isEmpty()) t->SetPrice(StatementAmount(v[slUnitPrice]));
    if (!v[slCommission].isEmpty()) t->SetCommission(StatementAmount(v[slCommission]));
    if (!v[slUnits].isEmpty()) t->SetQuantity(StatementAmount(v[slUnits]));
    if (!v[slFees].isEmpty()) t->SetFees(StatementAmount(v[slFees]));
    if (!v[slMarkup].isEmpty()) t->SetMarkup(StatementAmount(v[slMarkup]));

    t->SetRow(++s.Count);
    if (s.Current)
        s.Current->AddTransaction(t);
    else
        delete t; // cannot happen inside a statement; never leak
}

} // namespace ofx
