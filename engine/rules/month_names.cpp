// Month names: the English tables, the lookup of a month number and the
// replacement of foreign month names by English ones.
#include "rules/month_names.h"

#include "rtl/locale.h"
#include "rtl/text.h"
#include "rules/char_presence.h"
#include "rules/date_helper.h"

const std::array<QStringView, 12> EnglishShortMonthNames = {
    u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec",
};

const std::array<QStringView, 12> EnglishLongMonthNames = {
    u"January", u"February", u"March",     u"April",   u"May",      u"June",
    u"July",    u"August",   u"September", u"October", u"November", u"December",
};

namespace {

struct ForeignMonth {
    QStringView find;
    QStringView replaceBy;
    // Skipped when the text already holds this English name, so that an
    // English name is not lengthened ("January" must not become "Januaryy").
    QStringView unlessHolding;
};

// Afrikaans, Portuguese, Spanish, French (long, then short forms), German and
// Dutch. Each row replaces its first occurrence only; a word listed twice
// (abril, agosto, juin) has both of its occurrences replaced.
const ForeignMonth kForeignMonths[] = {
    {u"Januarie", u"January", {}},   {u"Februarie", u"February", {}}, {u"Maart", u"March", {}},
    {u"Mei", u"May", {}},            {u"Junie", u"June", {}},         {u"Julie", u"July", {}},
    {u"Augustus", u"August", {}},    {u"Desember", u"December", {}},

    {u"janeiro", u"January", {}},    {u"fevereiro", u"February", {}}, {u"mar\u00e7o", u"March", {}},
    {u"abril", u"April", {}},        {u"maio", u"May", {}},           {u"junho", u"June", {}},
    {u"julho", u"July", {}},         {u"agosto", u"August", {}},      {u"setembro", u"September", {}},
    {u"outubro", u"October", {}},    {u"novembro", u"November", {}},  {u"dezembro", u"December", {}},

    {u"enero", u"January", {}},      {u"febrero", u"February", {}},   {u"marzo", u"March", {}},
    {u"abril", u"April", {}},        {u"mayo", u"May", {}},           {u"junio", u"June", {}},
    {u"julio", u"July", {}},         {u"agosto", u"August", {}},      {u"septiembre", u"September", {}},
    {u"octubre", u"October", {}},    {u"noviembre", u"November", {}}, {u"diciembre", u"December", {}},

    {u"janvier", u"January", {}},    {u"f\u00e9vrier", u"February", {}}, {u"mars", u"March", {}},
    {u"avril", u"April", {}},        {u"mai", u"May", {}},            {u"juin", u"June", {}},
    {u"juillet", u"July", {}},       {u"ao\u00fbt", u"August", {}},   {u"septembre", u"September", {}},
    {u"octobre", u"October", {}},    {u"novembre", u"November", {}},  {u"d\u00e9cembre", u"December", {}},
    {u"f\u00e9v", u"Feb", {}},       {u"avr", u"Apr", {}},            {u"ao\u00fb", u"Aug", {}},
    {u"d\u00e9c", u"Dec", {}},       {u"juin", u"Jun", {}},           {u"juil", u"Jul", {}},

    {u"Januar", u"January", u"JANUARY"}, {u"Februar", u"February", u"FEBRUARY"},
    {u"M\u00e4rz", u"March", {}},    {u"MYE", u"May", {}},            {u"Juni", u"June", {}},
    {u"Juli", u"July", {}},          {u"Oktober", u"October", {}},    {u"Dezember", u"December", {}},
};
static_assert(std::size(kForeignMonths) == 58);

// The characters each row needs, as a case-insensitive search sees them.
const std::array<CharSet, 58> &ForeignMonthChars()
{
    static const std::array<CharSet, 58> sets = [] {
        std::array<CharSet, 58> r;
        for (size_t i = 0; i < r.size(); ++i) r[i] = CharSet::Of(kForeignMonths[i].find, true);
        return r;
    }();
    return sets;
}

bool StartsWithName(const QString &upperText, QStringView name)
{
    return !name.isEmpty() && rtl::StartsText(name, upperText);
}

} // namespace

int TDateHelper::LocateMonth(const QString &text)
{
    const QString t = rtl::Trim(rtl::UpperAscii(text));
    if (t.size() < 3) return 0;
    // Read afresh on every call: the snapshot holds ready-made names.
    const rtl::TFormatSettings &fs = rtl::FormatSettings();
    for (int m = 0; m < 12; ++m) {
        if (StartsWithName(t, EnglishShortMonthNames[m]) || StartsWithName(t, EnglishLongMonthNames[m]) ||
            StartsWithName(t, fs.ShortMonthNames[m]) || StartsWithName(t, fs.LongMonthNames[m]))
            return m + 1;
    }
    return 0;
}

QString TDateHelper::MonthToEnglish(const QString &text)
{
    QString s = text;
    // Most rows need a letter the text does not hold; they are skipped
    // without a search. A replacement brings new letters, so it is taken anew.
    CharPresence present(s, true);
    const std::array<CharSet, 58> &needs = ForeignMonthChars();
    for (size_t i = 0; i < needs.size(); ++i) {
        const ForeignMonth &row = kForeignMonths[i];
        if (!present.MayHold(needs[i])) continue;
        if (!row.unlessHolding.isEmpty() && rtl::PosText(row.unlessHolding, s) > 0) continue;
        // Qt's case-insensitive search folds case per character and keeps
        // positions, so MARÇO and MARçO both find "março".
        const qsizetype hit = s.indexOf(row.find, 0, Qt::CaseInsensitive);
        if (hit < 0) continue;
        s.replace(hit, row.find.size(), row.replaceBy.data(), row.replaceBy.size());
        present = CharPresence(s, true);
    }
    return s;
}
