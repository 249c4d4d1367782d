// Category lists, security lists and account lists of a QIF text.
#include "qif/qif_reading.h"

#include "model/account.h"
#include "model/category.h"
#include "model/securities.h"
#include "qif/qif_line_text.h"
#include "rtl/shown_text.h"
#include "rtl/text.h"
#include "rules/amount.h"

namespace {
// The one-character record code of a line, or 0 for any other code.
char16_t Code(const TagValue &tv) { return tv.Tag.size() == 1 ? tv.Tag.front().unicode() : 0; }
} // namespace

void TQIFReading::CategoryLine(const TagValue &tv)
{
    // "^" hands the category out and opens the next one at once, so a list
    // always ends with one category that only has its row.
    if (tv.Tag == u"^") DeliverCategory();
    if (!FCategory) {
        FCategory = std::make_unique<TParsedCategory>();
        FCategory->SetRow(++FCategoryCount);
    }
    switch (Code(tv)) {
    case u'N': FCategory->SetName(tv.Value); break;
    case u'D': FCategory->SetDescription(tv.Value); break;
    case u'I': FCategory->SetCategoryType(QStringLiteral("I")); break;
    case u'E': FCategory->SetCategoryType(QStringLiteral("E")); break;
    case u'B': FCategory->SetBudget(ConvertAmount(tv.Value, FDecimalMark)); break;
    case u'T': FCategory->SetTax(true); break;
    case u'R': FCategory->SetTaxSchedule(tv.Value); break;
    default: break;
    }
}

void TQIFReading::DeliverCategory()
{
    if (!FCategory) return;
    TParsedCategory *category = FCategory.release();
    if (FViewCategory) FViewCategory(category); // the receiver owns it now
    else delete category;
}

void TQIFReading::SecurityLine(const TagValue &tv)
{
    switch (Code(tv)) {
    // Shown as the transactions' own security names are, so they still match.
    case u'N': FSecurityName = rtl::BlankUnprintable(tv.Value); break;
    case u'S': FSecuritySymbol = rtl::BlankUnprintable(tv.Value); break;
    case u'T': FSecurityType = rtl::BlankUnprintable(tv.Value); break;
    case u'^':
        if (!FSecurityName.isEmpty() && !FSecuritySymbol.isEmpty())
            RegisterSecurityLookup(FSecurityName, FSecuritySymbol, FSecurityType);
        FSecurityName.clear();
        FSecuritySymbol.clear();
        FSecurityType.clear();
        break;
    default: break;
    }
}

void TQIFReading::AccountListLine(const TagValue &tv)
{
    if (!FAccount) return; // the "!Account" header that opened the section made one
    switch (Code(tv)) {
    case u'N': FAccount->SetAccountName(rtl::BlankUnprintable(tv.Value)); break;
    case u'T': {
        FAccount->SetAccountRawType(tv.Value);
        uint8_t code;
        if (QIFAccountTypeCode(rtl::UpperAscii(tv.Value), code)) FAccount->SetAccountType(code);
        break;
    }
    case u'^':
        // Only the first record of an account list describes the account.
        FSection = TQIFSection::None;
        break;
    default: break;
    }
}
