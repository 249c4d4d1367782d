// The transaction's own payee and memo rules: EnhanceMemo and NeedReverse.
#include "model/transaction.h"
#include "rtl/text.h"
#include "rules/keyword_list.h"

#include <cmath>

namespace {

// Generic bank phrases that say nothing about whom a payment went to.
const QString kGenericPayees = QStringLiteral(
    R"("DEBIT PURCHASE","DEBIT CARD PURCHASE","Mobile Purchase Sign Based","DEBIT PIN PURCHASE",)"
    R"("POS PURCHASE","BILL PAYMENT","ACH ELECTRONIC CREDIT","OTHER DECREASE","INCOMING WIRE TRANSFER")");

// Merchants where a small amount is a purchase, i.e. money out.
const QString kSmallPurchaseMerchants = QStringLiteral(R"("STARBUCKS","DONALDS","SHELL","EXXO")");
// A card payment ("PAYMENT THANK YOU" once spaces are gone) is money in.
const QString kCardPayment = QStringLiteral(R"("PAYMENTTHANK")");

// The phrase lists are constant: prepare them once, not on every transaction.
const KeywordList &GenericPayees()
{
    static const KeywordList list(kGenericPayees);
    return list;
}

const KeywordList &SmallPurchaseMerchants()
{
    static const KeywordList list(kSmallPurchaseMerchants);
    return list;
}

const KeywordList &CardPayment()
{
    static const KeywordList list(kCardPayment);
    return list;
}

// Every run of spaces becomes one space.
QString CollapseSpaces(const QString &s)
{
    bool pair = false;
    for (qsizetype i = 1; i < s.size() && !pair; ++i)
        pair = s[i] == u' ' && s[i - 1] == u' ';
    if (!pair) return s;
    QString r;
    r.reserve(s.size());
    for (const QChar c : s)
        if (c != QLatin1Char(' ') || !r.endsWith(QLatin1Char(' '))) r += c;
    return r;
}

} // namespace

// Writes the fields directly: tidying what the bank sent is not an edit, so
// the touched and has-memo marks stay as they were.
void TParsedTransaction::EnhanceMemo()
{
    const NormalisedForMatch normalised(FPayee);
    const QStringView payee = normalised.View();
    if (GenericPayees().MatchesNormalised(payee, true, true)) {
        FPayee = FMemo;
    } else if (GenericPayees().MatchesNormalised(payee, false, true) && !FMemo.isEmpty() && FPayee != FMemo) {
        // "POS PURCHASE 0412" / "ACME STORE": the name moves up, the phrase is kept in the memo.
        const QString phrase = FPayee;
        FPayee = FMemo;
        FMemo = FMemo + QLatin1Char(' ') + phrase;
    } else if (FPayee != FMemo && GenericPayees().Matches(FMemo, false, true)) {
        FMemo = FPayee + QLatin1Char(' ') + FMemo;
    }
    FPayee = CollapseSpaces(FPayee);
    FMemo = CollapseSpaces(FMemo);
}

int TParsedTransaction::NeedReverse() const
{
    const QString text = NormaliseForMatch(rtl::UpperAscii(FMemo + FPayee));
    const double amount = Amount();
    int vote = 0;
    if (amount != 0 && std::fabs(amount) < 200 && SmallPurchaseMerchants().MatchesNormalised(text, false, false))
        vote = amount > 0 ? 1 : -1;
    if (CardPayment().MatchesNormalised(text, false, false)) {
        if (amount < 0) vote = 1;
        else if (amount > 0) vote = -1;
    }
    return vote;
}
