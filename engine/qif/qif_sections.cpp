/*
 * Maps QIF header lines to the sections they open, maps account type names to their codes, and
 * follows a text's current section line by line. SectionOfHeader handles the AutoSwitch,
 * account-list and "!Type:" headers, and passes "!Type:" values on to SectionOfTypeHeader.
 * TQIFSectionWalk::NextOther calls it for every "!" line, which keeps FSection, the walk's only
 * state, up to date. Every lookup compares against upper-case names, so callers upper-case keys
 * and values first.
 */
#include "qif/qif_sections.h"

#include "qif/tag_value.h"
#include "rtl/text.h"

#include <QStringView>

namespace {
struct SectionName {
    QStringView name;
    TQIFSection section;
};

// Searched in order by SectionOfTypeHeader; a value that matches no entry, such as "BANK", selects
// a transaction section.
constexpr SectionName ListSections[] = {
    {u"CAT", TQIFSection::Categories},       {u"MEMORIZED", TQIFSection::Memorized},
    {u"CLASS", TQIFSection::Classes},        {u"TAG", TQIFSection::Tags},
    {u"PRICES", TQIFSection::Prices},        {u"BUDGET", TQIFSection::Budget},
    {u"INVITEM", TQIFSection::InvestmentItems}, {u"TEMPLATE", TQIFSection::Templates},
    {u"SECURITY", TQIFSection::Securities},  {u"PAYEE", TQIFSection::Payees},
};

struct AccountTypeName {
    QStringView name;
    uint8_t code;
};

// Scanned by QIFAccountTypeCode; "OTH A" and "OTH L" keep their inner blank, so a value only
// matches with it.
constexpr AccountTypeName AccountTypes[] = {
    {u"BANK", 1}, {u"CCARD", 2}, {u"CASH", 3}, {u"INVST", 4}, {u"OTH A", 5}, {u"OTH L", 6},
};
} // namespace

TQIFSection SectionOfTypeHeader(const QString &upperValue)
{
    for (const SectionName &s : ListSections)
        if (s.name == upperValue) return s.section;
    return TQIFSection::Transactions;
}

bool SectionOfHeader(const QString &upperKey, const QString &upperValue, TQIFSection &section)
{
    // Both AutoSwitch headers need their exact key; "!Clear:AutoSwitch" drops to None until the
    // next header.
    if (upperKey == u"OPTION" && upperValue == u"AUTOSWITCH") section = TQIFSection::AccountSwitching;
    else if (upperKey == u"CLEAR" && upperValue == u"AUTOSWITCH") section = TQIFSection::None;
    else if (upperKey.isEmpty() && upperValue == u"ACCOUNT") section = TQIFSection::AccountList;
    else if (upperKey == u"TYPE") section = SectionOfTypeHeader(upperValue);
    else return false;
    return true;
}

bool QIFAccountTypeCode(const QString &upperValue, uint8_t &code)
{
    for (const AccountTypeName &t : AccountTypes) {
        // On no match, code keeps whatever the caller put in it.
        if (t.name == upperValue) {
            code = t.code;
            return true;
        }
    }
    return false;
}

QChar TQIFSectionWalk::NextOther(QStringView line, qsizetype &at)
{
    // Trims the same characters as getQIFValue, so at points where the split would read the code.
    qsizetype b = 0, e = line.size();
    while (b < e && line[b].unicode() <= 0x20) ++b;
    while (e > b && line[e - 1].unicode() <= 0x20) --e;
    // A quote is skipped only when more text follows, as getQIFValue does; a lone quote stays as
    // the code.
    if (e - b > 1 && line[b] == u'"') ++b;
    at = b;
    const QChar code = b < e ? line[b] : QChar();
    if (code == u'!') {
        // A header is split again to get its key and value; when SectionOfHeader returns false,
        // FSection keeps its section.
        const TagValue tv = getQIFValue(line.toString());
        SectionOfHeader(rtl::UpperAscii(tv.SubTag), rtl::UpperAscii(tv.Value), FSection);
    } else if (code == u'^' && FSection == TQIFSection::AccountList) {
        FSection = TQIFSection::None;
    }
    return code;
}
