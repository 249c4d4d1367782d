// The fields of a QIF transaction record: one handler per record code.
#include "qif/qif_reading.h"

#include "model/transaction.h"
#include "rules/amount.h"

#include <QStringView>
#include <array>

namespace {
struct TransTypeText {
    QStringView code;
    QStringView text;
};

constexpr TransTypeText TransTypes[] = {
    {u"KC", u"Check transaction"},      {u"KD", u"Deposit transaction"},
    {u"KP", u"Payment transaction"},    {u"KI", u"Investment transaction"},
    {u"KE", u"Electronic payee transaction"},
};

const TransTypeText *TransTypeOf(const QString &tag)
{
    for (const TransTypeText &t : TransTypes)
        if (t.code == tag) return &t;
    return nullptr;
}

// Money in or out from a signed amount, never a negative zero.
void SetSignedTotal(TParsedTransaction *t, double a)
{
    if (a > 0) {
        t->SetAmountIn(a);
        t->SetAmountOut(0);
    } else {
        t->SetAmountOut(a == 0 ? 0 : -a);
        t->SetAmountIn(0);
    }
}
} // namespace

TQIFReading::FieldHandler TQIFReading::FieldHandlerFor(const QString &tag)
{
    // Handlers of the one-character codes, indexed by the code.
    static const std::array<FieldHandler, 128> table = [] {
        std::array<FieldHandler, 128> t{};
        t['D'] = &TQIFReading::SetDateField;
        t['M'] = &TQIFReading::SetMemoField;
        t['P'] = &TQIFReading::SetPayeeField;
        t['N'] = &TQIFReading::SetNumberField;
        t['T'] = &TQIFReading::SetTotalField;
        t['U'] = &TQIFReading::SetOtherTotalField;
        t['A'] = &TQIFReading::SetAddressField;
        t['L'] = &TQIFReading::SetCategoryField;
        t['C'] = &TQIFReading::SetClearedField;
        t['F'] = &TQIFReading::SetReimbursedField;
        t['Y'] = &TQIFReading::SetSecurityField;
        t['I'] = &TQIFReading::SetPriceField;
        t['Q'] = &TQIFReading::SetQuantityField;
        t['O'] = &TQIFReading::SetCommissionField;
        t['S'] = &TQIFReading::SetSplitCategoryField;
        t['E'] = &TQIFReading::SetSplitMemoField;
        t['$'] = &TQIFReading::SetSplitAmountField;
        return t;
    }();
    if (tag.size() == 1) {
        const char16_t code = tag.front().unicode();
        return code < table.size() ? table[code] : nullptr;
    }
    return TransTypeOf(tag) ? &TQIFReading::SetTransTypeField : nullptr;
}

void TQIFReading::SetDateField(const TagValue &tv)
{
    // The look at the whole text before its first line read the dates in
    // the order it chose; the rest are converted here.
    const std::vector<TQIFDates::TDateLine> &known = FDates.Dates;
    while (FNextDate < known.size() && known[FNextDate].Line < FLine) ++FNextDate;
    rtl::TDateTime date = 0;
    if (FNextDate < known.size() && known[FNextDate].Line == FLine) date = known[FNextDate].Date;
    else ConvertQIFDate(QIFDateText(tv.Value), date, FDates.Order);
    // A date that cannot be read leaves the transaction without one (0), as
    // the OFX reader does: no stand-in date the file does not hold.
    FTransaction->SetDate(date);
}

void TQIFReading::SetMemoField(const TagValue &tv) { FTransaction->SetMemo(tv.FullValue); }
void TQIFReading::SetPayeeField(const TagValue &tv) { FTransaction->SetPayee(tv.Value); }

void TQIFReading::SetNumberField(const TagValue &tv)
{
    // In an investment account "N" names the action, elsewhere the check.
    if (FTransaction->AccountType() == 4) {
        FTransaction->SetInvestmentAction(tv.Value);
        FTransaction->SetRawInvestmentAction(tv.Value);
    } else {
        FTransaction->SetCheckNum(tv.Value);
    }
}

bool TQIFReading::ReadAmount(const TagValue &tv, double &value)
{
    FAmountLineRead = TryConvertAmount(tv.Value, value, /*aStrict=*/false, FDecimalMark);
    return FAmountLineRead;
}

void TQIFReading::SetTotalField(const TagValue &tv)
{
    double a = 0;
    ReadAmount(tv, a);
    SetSignedTotal(FTransaction, a);
}

void TQIFReading::SetOtherTotalField(const TagValue &tv)
{
    // "U" repeats "T" in many files; it only fills an amount still missing.
    FAmountLineRead = false;
    if (FTransaction->Amount() != 0) return;
    double a = 0;
    ReadAmount(tv, a);
    SetSignedTotal(FTransaction, a);
}

void TQIFReading::SetAddressField(const TagValue &tv)
{
    // Take the text out before appending, so it is the only holder and grows
    // in place: a record of many "A" lines costs linear time, not quadratic.
    QString address = FTransaction->Address();
    FTransaction->SetAddress(QString());
    address += tv.Value;
    FTransaction->SetAddress(address);
}

void TQIFReading::SetCategoryField(const TagValue &tv) { FTransaction->SetRawCategory(tv.Value); }
void TQIFReading::SetClearedField(const TagValue &tv) { FTransaction->SetCleared(tv.Value); }
void TQIFReading::SetReimbursedField(const TagValue &tv) { FTransaction->SetReimbursed(tv.Value); }
void TQIFReading::SetSecurityField(const TagValue &tv) { FTransaction->SetSecurityName(tv.Value); }
void TQIFReading::SetPriceField(const TagValue &tv) { FTransaction->SetPrice(ConvertAmount(tv.Value, FDecimalMark)); }

void TQIFReading::SetQuantityField(const TagValue &tv)
{
    FTransaction->SetQuantity(ConvertAmount(tv.Value, FDecimalMark));
}

void TQIFReading::SetCommissionField(const TagValue &tv)
{
    FTransaction->SetCommission(ConvertAmount(tv.Value, FDecimalMark));
}

void TQIFReading::SetTransTypeField(const TagValue &tv)
{
    if (const TransTypeText *t = TransTypeOf(tv.Tag)) FTransaction->SetTransType(t->text.toString());
}

// Split lines pair up: a part takes one category ("S"), one memo ("E") and
// then its amount ("$"). The next "S" after a category, the next "E" after a
// memo, and any "S" or "E" after the amount start the next part, so a memo
// without a category never lands in the part before it.
void TQIFReading::SetSplitCategoryField(const TagValue &tv)
{
    if (!FSplitPart || FSplitPart->HasCategory() || FSplitPartHasAmount) StartSplitPart();
    FSplitPart->SetRawCategory(tv.Value);
    FTransaction->SetTouched();
}

void TQIFReading::SetSplitMemoField(const TagValue &tv)
{
    if (!FSplitPart || FSplitPart->HasMemo() || FSplitPartHasAmount) StartSplitPart();
    FSplitPart->SetMemo(tv.Value);
}

void TQIFReading::SetSplitAmountField(const TagValue &tv)
{
    double a = 0;
    ReadAmount(tv, a);
    if (FSplitPart) {
        FSplitPart->SetSplitAmount(a);
        FSplitPartHasAmount = true;
    } else if (FTransaction->Amount() == 0) {
        FTransaction->SetAmount(a);
    } else {
        FTransaction->SetAmountTransferred(a);
    }
}

void TQIFReading::StartSplitPart()
{
    FTransaction->SetSplitParent(true);
    auto *part = new TParsedTransaction(FTransaction->Account()); // listed in the account, which releases it
    part->SetDate(FTransaction->Date());
    part->SetPayee(FTransaction->Payee());
    part->SetSplitPart(true);
    FTransaction->Split().push_back(part);
    FSplitPart = part;
    FSplitPartHasAmount = false;
}
