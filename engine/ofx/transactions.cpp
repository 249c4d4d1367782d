#include "model/account.h"
#include "model/transaction.h"
#include "ofx/handler.h"
#include "ofx/ofx_parser.h"
#include "rules/amount.h"

namespace ofx {

namespace {

void Collect(TReadState &s, TSlot slot, QStringView value)
{
    QString &target = s.Slots[slot];
    switch (slot) {
    case slTrnType: target = s.TypeCache.Get(value); break;
    case slName: target = s.NameCache.Get(value, ConvertSpecialCharacters); break;
    case slMemo: target = s.MemoCache.Get(value, ConvertSpecialCharacters); break;
    case slUniqueId:
    case slUniqueIdType: target = s.SecurityCache.Get(value); break;
    case slFitId:
    case slCheckNum:
    case slOptSellType:
    case slOptBuyType: target = value.toString(); break;
    default:
        // Dates and numbers are only converted: reuse the slot's storage.
        target.resize(0);
        target.append(value);
        break;
    }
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
        for (QString &slot : s.Slots) {
            // Keep storage no transaction shares; let go of the rest.
            if (slot.isEmpty()) continue;
            if (slot.isDetached())
                slot.resize(0);
            else
                slot.clear();
        }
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
    const auto &v = s.Slots;
    auto *t = new TParsedTransaction(); // owned by its account from AddTransaction on

    rtl::TDateTime date = 0;
    for (TSlot slot : {slDtPosted, slDtUser, slDtSettle, slDtTrade}) {
        if (!v[slot].isEmpty()) {
            date = TOFXParser::OFXStrToDate(v[slot]);
            t->SetDate(date);
            break;
        }
    }
    t->SetInitiatedDate(v[slDtUser].isEmpty() ? date : TOFXParser::OFXStrToDate(v[slDtUser]));
    t->SetSettleDate(v[slDtSettle].isEmpty() ? date : TOFXParser::OFXStrToDate(v[slDtSettle]));
    t->SetTradeDate(v[slDtTrade].isEmpty() ? date : TOFXParser::OFXStrToDate(v[slDtTrade]));

    if (!v[slOptSellType].isEmpty()) t->SetOptionSellType(v[slOptSellType]);
    if (!v[slOptBuyType].isEmpty()) t->SetOptionBuyType(v[slOptBuyType]);
    if (!v[slAmount].isEmpty()) {
        const double amount = ConvertAmount(v[slAmount]);
        if (amount > 0)
            t->SetAmountIn(amount);
        else
            t->SetAmountOut(amount == 0 ? 0.0 : -amount); // never -0
    }
    if (!v[slMemo].isEmpty()) t->SetMemo(v[slMemo]);
    if (!v[slName].isEmpty()) t->SetPayee(v[slName]);
    if (!v[slCheckNum].isEmpty()) t->SetCheckNum(v[slCheckNum]);
    if (!v[slFitId].isEmpty()) t->SetReference(v[slFitId]);
    if (s.Action != NoAction) t->SetInvestmentAction(InvestmentActionName(s.Action));
    if (!v[slTrnType].isEmpty()) t->SetTransType(v[slTrnType]);
    if (!v[slUniqueId].isEmpty()) {
        t->SetSecurityID(v[slUniqueId]);
        t->SetSecurityType(v[slUniqueIdType]);
    }
    if (!v[slUnitPrice].isEmpty()) t->SetPrice(ConvertAmount(v[slUnitPrice]));
    if (!v[slCommission].isEmpty()) t->SetCommission(ConvertAmount(v[slCommission]));
    if (!v[slUnits].isEmpty()) t->SetQuantity(ConvertAmount(v[slUnits]));
    if (!v[slFees].isEmpty()) t->SetFees(ConvertAmount(v[slFees]));
    if (!v[slMarkup].isEmpty()) t->SetMarkup(ConvertAmount(v[slMarkup]));

    t->SetRow(++s.Count);
    if (s.Current)
        s.Current->AddTransaction(t);
    else
        delete t; // cannot happen inside a statement; never leak
}

} // namespace ofx
