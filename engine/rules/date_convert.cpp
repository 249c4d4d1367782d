// Date text conversion: a free-form date text is rewritten into three parts
// separated by "/", then read by the date formats in turn.
#include "rules/date_helper.h"

#include "rtl/text.h"
#include "rules/char_presence.h"
#include "rules/comma_text.h"
#include "rules/date_state.h"
#include "rules/keyword_list.h"
#include "rules/text_edits.h"

#include <array>
#include <climits>

namespace {

const QStringView kEnglishLongDayNames[] = {u"MONDAY", u"TUESDAY", u"WEDNESDAY", u"THURSDAY",
                                            u"FRIDAY", u"SATURDAY", u"SUNDAY"};
const QStringView kEnglishShortDayNames[] = {u"MON", u"TUE", u"WED", u"THU", u"FRI", u"SAT", u"SUN"};

const KeywordList &MonthAbbreviations()
{
    static const KeywordList months(QStringLiteral(
        "\"JAN\",\"FEB\",\"MAR\",\"APR\",\"MAY\",\"JUN\",\"JUL\",\"AUG\",\"SEP\",\"OCT\",\"NOV\",\"DEC\""));
    return months;
}

bool IsMonthAbbreviation(const QString &s) { return MonthAbbreviations().Matches(s, true, true); }

struct Rewrite {
    QStringView find;
    QStringView replaceBy;
    bool every;
};

// Ordinal suffixes, Spanish "de", "Thursday" and the apostrophe of '21 go;
// the first dash becomes a separator. The order is part of the rules: "ST"
// goes before "TH", so the first "ST" of AUGUST is the one removed.
const Rewrite kRewrites[] = {
    {u"#", {}, true},      {u" - ", u"/", false},   {u"-", u"/", false},    {u"/ ", u"/", false},
    {u"ST", {}, false},    {u"DE C", u"DEC", true}, {u"DE ", {}, false},    {u"ND", {}, false},
    {u"RD", {}, false},    {u"THURSDAY", {}, false}, {u"THUR", {}, false},  {u"THU", {}, false},
    {u"TH", {}, false},    {u"' ", u"/", false},    {u"'", u"/", false},    {u"\u00C2", {}, true},
    {u"\u00A0", {}, true}, {u"*", {}, true},
};

// Cuts a time of day: a ":" at most three characters after the last space
// before it ends the date at that space. Without such a space the text empties.
void CutTimeOfDay(QString &s)
{
    qsizetype lastSpace = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == u' ') lastSpace = i;
        else if (s.at(i) == u':') {
            if (i - lastSpace <= 3) s.truncate(lastSpace < 0 ? 0 : lastSpace);
            return;
        }
    }
}

// "01/02/2020 (UTC)": a zone remark after the date is cut at the first space.
void CutZoneRemark(QString &s)
{
    const int space = rtl::Pos(u" ", s);
    const int paren = rtl::Pos(u"(", s);
    const int utc = rtl::Pos(u"UTC", s);
    if (space > 0 && paren > space && utc > paren) s.truncate(space - 1);
}

// "15 JAN (": when all that follows the first word is a month abbreviation
// with spaces or dropped characters around it, every space becomes a separator.
void SplitSpacedMonth(QString &s)
{
    const int space = rtl::Pos(u" ", s);
    if (space <= 1 || s.contains(u'/') || s.contains(u',')) return;
    const QString rest = s.mid(space);
    if (rtl::Pos(u" ", rest) > 1 && IsMonthAbbreviation(rest)) s.replace(u' ', u'/');
}

// "JAN05/JAN05": a date written twice keeps its first copy.
void CutRepeatedDate(QString &s)
{
    const int slash = rtl::Pos(u"/", s);
    if (slash < 5 || slash > 7) return;
    const QString head = s.left(3);
    if (QStringView(s).mid(slash, 3) == head && IsMonthAbbreviation(head)) s.truncate(slash - 1);
}

bool HasDigitOneToNine(const QString &s)
{
    for (const QChar c : s)
        if (c.unicode() >= '1' && c.unicode() <= '9') return true;
    return false;
}

// The characters each of a table's needles needs, taken once.
template <size_t N, typename Row, typename Needle>
std::array<CharSet, N> NeedleChars(const Row (&rows)[N], Needle needle)
{
    std::array<CharSet, N> r;
    for (size_t i = 0; i < N; ++i) r[i] = CharSet::Of(needle(rows[i]));
    return r;
}

void RemoveDayNames(QString &s)
{
    static const auto longNeeds = NeedleChars(kEnglishLongDayNames, [](QStringView v) { return v; });
    static const auto shortNeeds = NeedleChars(kEnglishShortDayNames, [](QStringView v) { return v; });
    // Removing characters never brings a new one, so one look at the text
    // tells which names cannot occur.
    const CharPresence present(s);
    for (size_t d = 0; d < 7; ++d) {
        if (present.MayHold(longNeeds[d])) ReplaceFirst(s, kEnglishLongDayNames[d], {});
        if (present.MayHold(shortNeeds[d])) ReplaceFirst(s, kEnglishShortDayNames[d], {});
    }
}

void ApplyRewrites(QString &s)
{
    static const auto needs = NeedleChars(kRewrites, [](const Rewrite &rw) { return rw.find; });
    CharPresence present(s);
    for (size_t i = 0; i < std::size(kRewrites); ++i) {
        const Rewrite &rw = kRewrites[i];
        if (!present.MayHold(needs[i])) continue;
        const bool changed = rw.every ? ReplaceEvery(s, rw.find, rw.replaceBy) : ReplaceFirst(s, rw.find, rw.replaceBy);
        // A replacement may bring a character ("/", "DEC") the text lacked.
        if (changed && !rw.replaceBy.isEmpty()) present = CharPresence(s);
    }
}

enum class CharClass { Digit, Break, Other };

CharClass Classify(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return CharClass::Digit;
    if (u == ' ' || u == ',' || u == '-' || u == '.' || u == '/') return CharClass::Break;
    return CharClass::Other;
}

// "15JAN2020" -> "15/JAN/2020": a separator wherever digits and other
// characters meet directly.
QString SeparateDigitRuns(const QString &s)
{
    QString r;
    r.reserve(s.size() + 4);
    CharClass prev = CharClass::Break;
    for (const QChar c : s) {
        const CharClass cur = Classify(c);
        if ((prev == CharClass::Digit && cur == CharClass::Other) ||
            (prev == CharClass::Other && cur == CharClass::Digit))
            r += u'/';
        r += c;
        prev = cur;
    }
    return r;
}

// An optionally signed whole number; anything else, overflow included, is 0.
int WholeNumberOrZero(QStringView s)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
    if (i >= s.size()) return 0;
    qint64 v = 0;
    for (; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (u < '0' || u > '9') return 0;
        v = v * 10 + (u - '0');
        if (v > 2147483648LL) return 0;
    }
    if (negative) v = -v;
    return (v < INT_MIN || v > INT_MAX) ? 0 : int(v);
}

QStringList CutByLength(const QString &s, const QString &dateFormat)
{
    QString joined;
    if (s.size() == 6) {
        joined = s.mid(0, 2) + u'/' + s.mid(2, 2) + u'/' + s.mid(4, 2);
    } else if (s.size() == 8) {
        joined = dateFormat.startsWith(u'Y') ? s.mid(0, 4) + u'/' + s.mid(4, 2) + u'/' + s.mid(6, 2)
                                             : s.mid(0, 2) + u'/' + s.mid(2, 2) + u'/' + s.mid(4, 4);
    } else {
        return {};
    }
    return SplitCommaText(joined, u'/');
}

// Which part is the day, the month and the year under one date format
// ("m/d/y"); false when the format does not name all three.
bool PartRoles(const QString &format, int &day, int &month, int &year)
{
    day = month = year = -1;
    int item = 0;
    bool atItemStart = true;
    for (const QChar c : format) {
        if (c == u'/') {
            ++item;
            atItemStart = true;
            continue;
        }
        if (!atItemStart) continue;
        atItemStart = false;
        if (item > 2) return false;
        const char16_t u = rtl::IsAsciiLetter(c) ? (c.unicode() | 0x20) : c.unicode();
        if (u == 'd') day = item;
        else if (u == 'm') month = item;
        else if (u == 'y') year = item;
    }
    return item == 2 && day >= 0 && month >= 0 && year >= 0;
}

// Two-digit and short years by the window around the current year.
bool ReadYear(const QString &part, int &year)
{
    const QString t = rtl::Trim(part);
    if (t.isEmpty()) return false;
    int v = WholeNumberOrZero(t);
    if (v < 0) return false;
    if (v <= 1901) {
        const int limit = DateRulesCurrentYear() + 30;
        const bool inWindow = v < 70 ? v + 2000 < limit : v + 1900 < limit;
        if (!inWindow) return false;
        if (v < 100) v += v < 50 ? 2000 : 1900;
    }
    year = v;
    return true;
}

bool ReadMonth(const QString &part, int &month)
{
    const QString t = rtl::Trim(part);
    if (t.isEmpty()) return false;
    int v = WholeNumberOrZero(t);
    if (v == 0) v = TDateHelper::LocateMonth(t);
    if (v < 1) return false;
    month = v;
    return true;
}

bool ReadDay(const QString &part, int &day)
{
    const QString t = rtl::Trim(part);
    if (t.size() > 2) return false;
    day = WholeNumberOrZero(t);
    return day >= 1;
}

bool TryFormat(const QStringList &parts, const QString &format, rtl::TDateTime &date)
{
    int d, m, y;
    if (!PartRoles(format, d, m, y)) return false;
    int day, month, year;
    if (!ReadDay(parts.at(d), day) || !ReadYear(parts.at(y), year) || !ReadMonth(parts.at(m), month))
        return false;
    // Refused before any narrowing to 16 bits, which would read month 65537
    // as January and year 67556 as 2020.
    if (month > 12 || year < 1 || year > 9999) return false;
    return rtl::TryEncodeDate(year, month, day, date);
}

// Rewrites the text into "/"-separated parts (steps up to the split);
// false when the text cannot hold a date.
bool ToDateParts(const QString &text, const QString &dateFormat, int defaultYear, QStringList &parts)
{
    QString s = text;
    CutTimeOfDay(s);
    s = rtl::UpperAscii(rtl::Trim(s));
    CutZoneRemark(s);
    ApplyRewrites(s);
    SplitSpacedMonth(s);
    RemoveEvery(s, u' ');
    CutRepeatedDate(s);
    if (!HasDigitOneToNine(s)) return false;
    RemoveDayNames(s);
    s = SeparateDigitRuns(TDateHelper::MonthToEnglish(rtl::Trim(s)));
    ReplaceEvery(s, u',', u'/');
    for (const QString &sep : TDateHelper::GetDateSeparators())
        if (sep != u"/") ReplaceEvery(s, sep, u"/");

    if (!s.contains(u'/') && s.size() == 8 && WholeNumberOrZero(QStringView(s).left(4)) > 1900)
        s = s.mid(0, 4) + u'/' + s.mid(4, 2) + u'/' + s.mid(6, 2);

    parts = SplitCommaText(s, u'/');
    if (parts.size() == 2) {
        if (defaultYear <= 0) return false;
        parts.append(QString::number(defaultYear));
    }
    if (parts.size() != 3) parts = CutByLength(s, dateFormat);
    return parts.size() == 3;
}

} // namespace

namespace {
// ConvertDate's search: the formats of the list from the named one on, going
// round, at most `tries` of them.
bool ConvertFrom(const QString &text, rtl::TDateTime &date, const QString &dateFormat, int defaultYear,
                 qsizetype tries)
{
    date = 0;
    if (defaultYear == 0) defaultYear = TDateHelper::DefaultYear;
    const QString format = dateFormat.isEmpty() ? myShortDateFormat() : dateFormat;

    QStringList parts;
    if (!ToDateParts(text, format, defaultYear, parts)) return false;

    // Begin with the named format and go on round the list until one reads.
    const QStringList &formats = TDateHelper::GetDefaultDateFormats();
    qsizetype start = 0;
    for (qsizetype i = 0; i < formats.size(); ++i)
        if (rtl::SameText(formats.at(i), format)) { start = i; break; }
    for (qsizetype k = 0; k < formats.size() && k < tries; ++k) {
        rtl::TDateTime found = 0;
        if (!TryFormat(parts, formats.at((start + k) % formats.size()), found)) continue;
        // A date found lies at 13:00 of its day.
        date = found > 0 ? found + 780.0 / 1440.0 : found;
        return true;
    }
    return false;
}
} // namespace

bool TDateHelper::ConvertDate(const QString &text, rtl::TDateTime &date, const QString &dateFormat, int defaultYear)
{
    return ConvertFrom(text, date, dateFormat, defaultYear, GetDefaultDateFormats().size());
}

bool TDateHelper::ConvertDateInFormat(const QString &text, rtl::TDateTime &date, const QString &dateFormat,
                                      int defaultYear)
{
    return ConvertFrom(text, date, dateFormat, defaultYear, 1);
}

bool TDateHelper::ConvertDate(const QString &text, rtl::TDateTime &date, int defaultYear)
{
    return ConvertDate(text, date, GetCurrentDateFormat(), defaultYear);
}

bool TDateHelper::IsDate(const QString &text)
{
    rtl::TDateTime date;
    return ConvertDate(text, date, 0);
}
