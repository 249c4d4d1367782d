#include "rtl/short_date.h"

#include <cmath>
#include <vector>

namespace rtl {

namespace {

struct TPatternItem {
    enum Kind { Literal, Day, Month, Year };
    Kind ItemKind = Literal;
    int Count = 0;       // letters in the run, for Day, Month and Year
    QString Text;        // for Literal
    bool Quoted = false; // for Literal: written between single quotes
};

using TPatternItems = std::vector<TPatternItem>;

TPatternItem::Kind FieldOf(QChar c)
{
    switch (c.unicode()) {
    case 'd': case 'D': return TPatternItem::Day;
    case 'm': case 'M': return TPatternItem::Month;
    case 'y': case 'Y': return TPatternItem::Year;
    default: return TPatternItem::Literal;
    }
}

void AddLiteral(TPatternItems &items, const QString &text, bool quoted)
{
    if (text.isEmpty()) return;
    TPatternItem item;
    item.Text = text;
    item.Quoted = quoted;
    items.push_back(item);
}

TPatternItems Tokenize(QStringView p)
{
    TPatternItems items;
    QString literal;
    const qsizetype n = p.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = p[i];
        if (c == u'\'') {
            if (i + 1 < n && p[i + 1] == u'\'') {
                literal += u'\'';
                i += 2;
                continue;
            }
            AddLiteral(items, literal, false);
            literal.clear();
            qsizetype j = i + 1;
            while (j < n) {
                if (p[j] == u'\'') {
                    if (j + 1 < n && p[j + 1] == u'\'') {
                        literal += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                literal += p[j++];
            }
            AddLiteral(items, literal, true);
            literal.clear();
            i = j < n ? j + 1 : n; // an unclosed quote runs to the end
            continue;
        }
        const TPatternItem::Kind kind = FieldOf(c);
        if (kind == TPatternItem::Literal) {
            literal += c;
            ++i;
            continue;
        }
        AddLiteral(items, literal, false);
        literal.clear();
        qsizetype run = 1;
        while (i + run < n && FieldOf(p[i + run]) == kind) ++run;
        TPatternItem field;
        field.ItemKind = kind;
        field.Count = int(run);
        items.push_back(field);
        i += run;
    }
    AddLiteral(items, literal, false);
    return items;
}

QString Padded(int value, int width) { return QString::number(value).rightJustified(width, u'0'); }

bool IsBlank(QChar c) { return c.isSpace(); }
bool IsFormatMark(QChar c) { return c.category() == QChar::Other_Format; }

void SkipBlanks(QStringView s, qsizetype &pos)
{
    while (pos < s.size() && IsBlank(s[pos])) ++pos;
}

bool ScanNumber(QStringView s, qsizetype &pos, int &number, int &length)
{
    number = 0;
    length = 0;
    while (pos < s.size() && length < 4 && s[pos].unicode() >= '0' && s[pos].unicode() <= '9') {
        number = number * 10 + (s[pos].unicode() - '0');
        ++pos;
        ++length;
    }
    return length > 0;
}

// The longest month name of the snapshot at pos; either list, any case.
bool ScanMonthName(QStringView s, qsizetype &pos, const TFormatSettings &fs, int &month)
{
    qsizetype best = 0;
    for (const auto *names : {&fs.LongMonthNames, &fs.ShortMonthNames}) {
        for (size_t m = 0; m < names->size(); ++m) {
            const QString &name = (*names)[m];
            if (name.size() <= best || !s.mid(pos).startsWith(name, Qt::CaseInsensitive)) continue;
            best = name.size();
            month = int(m) + 1;
        }
    }
    pos += best;
    return best > 0;
}

// A blank of the literal stands for any run of blanks, an invisible format
// mark (the bidi marks of right-to-left patterns) may be left out; every
// other character must be there as written.
bool ScanLiteral(QStringView s, qsizetype &pos, const QString &literal)
{
    for (QChar c : literal) {
        if (IsBlank(c)) {
            SkipBlanks(s, pos);
        } else if (pos < s.size() && s[pos] == c) {
            ++pos;
        } else if (!IsFormatMark(c)) {
            return false;
        }
    }
    return true;
}

bool ScanItems(const TPatternItems &items, QStringView s, const TFormatSettings &fs, TShortDateFields &fields)
{
    qsizetype lastField = -1;
    for (size_t k = 0; k < items.size(); ++k)
        if (items[k].ItemKind != TPatternItem::Literal) lastField = qsizetype(k);
    if (lastField < 0) return false;

    qsizetype pos = 0;
    SkipBlanks(s, pos);
    for (size_t k = 0; k < items.size(); ++k) {
        const TPatternItem &item = items[k];
        if (qsizetype(k) > lastField) {
            // The text may end anywhere in the literal text after the last
            // number ("5.03.24" for "d.MM.yy 'г'.").
            qsizetype end = pos;
            SkipBlanks(s, end);
            if (end == s.size()) break;
        }
        int number = 0, length = 0;
        switch (item.ItemKind) {
        case TPatternItem::Literal:
            if (!ScanLiteral(s, pos, item.Text)) return false;
            break;
        case TPatternItem::Day:
            if (!ScanNumber(s, pos, fields.Day, length)) return false;
            break;
        case TPatternItem::Month:
            if (ScanNumber(s, pos, number, length)) fields.Month = number;
            else if (item.Count < 3 || !ScanMonthName(s, pos, fs, fields.Month)) return false;
            break;
        case TPatternItem::Year:
            if (!ScanNumber(s, pos, fields.Year, fields.YearDigits)) return false;
            fields.HasYear = true;
            break;
        }
    }
    SkipBlanks(s, pos);
    return pos == s.size();
}

// The pattern without its year and without the literal text that joins the
// year to the day and month: "M/d/yyyy" gives "M/d", "yyyy-MM-dd" "MM-dd".
TPatternItems WithoutYear(TPatternItems items)
{
    const auto isField = [&](qsizetype k) { return items[size_t(k)].ItemKind != TPatternItem::Literal; };
    const qsizetype n = qsizetype(items.size());
    qsizetype year = 0;
    while (year < n && items[size_t(year)].ItemKind != TPatternItem::Year) ++year;
    if (year == n) return {};
    qsizetype from = year, to = year + 1;
    while (to < n && !isField(to)) ++to;
    if (to < n) {
        // A year before the day or month takes the literal text after it,
        // and a leading year also the text before it.
        while (from > 0 && !isField(from - 1)) --from;
        if (from > 0) from = year;
    } else {
        // A trailing year takes the literal text before it; what follows it
        // may be left out anyway.
        to = year + 1;
        while (from > 0 && !isField(from - 1)) --from;
    }
    items.erase(items.begin() + from, items.begin() + to);
    return items;
}

} // namespace

bool TryFormatShortDate(QStringView pattern, TDateTime value, const TFormatSettings &fs, QString &text)
{
    if (!std::isfinite(value) || std::fabs(value) > 1e7) return false;
    const QDate date = ToQDate(value);
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) return false;
    QString out;
    for (const TPatternItem &item : Tokenize(pattern)) {
        switch (item.ItemKind) {
        case TPatternItem::Literal: out += item.Text; break;
        case TPatternItem::Day: out += item.Count == 1 ? QString::number(date.day()) : Padded(date.day(), 2); break;
        case TPatternItem::Month:
            if (item.Count >= 4) out += fs.LongMonthNames[size_t(date.month() - 1)];
            else if (item.Count == 3) out += fs.ShortMonthNames[size_t(date.month() - 1)];
            else out += item.Count == 1 ? QString::number(date.month()) : Padded(date.month(), 2);
            break;
        case TPatternItem::Year:
            out += item.Count <= 2 ? Padded(date.year() % 100, 2) : Padded(date.year(), 4);
            break;
        }
    }
    text = out;
    return true;
}

bool TryScanShortDate(QStringView pattern, QStringView text, const TFormatSettings &fs, TShortDateFields &fields)
{
    const TPatternItems items = Tokenize(pattern);
    TShortDateFields read;
    if (!ScanItems(items, text, fs, read)) {
        read = TShortDateFields();
        if (!ScanItems(WithoutYear(items), text, fs, read)) return false;
    }
    fields = read;
    return true;
}

QChar DateSeparatorOf(QStringView pattern)
{
    for (const TPatternItem &item : Tokenize(pattern)) {
        if (item.ItemKind != TPatternItem::Literal || item.Quoted) continue;
        for (QChar c : item.Text)
            if (!IsBlank(c) && !IsFormatMark(c)) return c;
    }
    return u'/';
}

} // namespace rtl
