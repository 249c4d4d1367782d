#include "qif/qif_dates.h"

#include "qif/qif_sections.h"
#include "qif/tag_value.h"
#include "rtl/text.h"
#include "rules/date_helper.h"

#include <array>
#include <vector>

namespace {

const QString kYearFirst = QStringLiteral("y/m/d");

bool IsDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
bool IsDateSeparator(QChar c) { return c == u'/' || c == u'-' || c == u'.' || c == u'\''; }

// A run of digits from pos; its length, 0 when there is none.
qsizetype DigitRun(QStringView s, qsizetype pos)
{
    qsizetype end = pos;
    while (end < s.size() && IsDigit(s[end])) ++end;
    return end - pos;
}

// Three runs of digits joined by single separators, and what follows them.
struct TNumericDate {
    QStringView First, Second, Third, Rest;
    QChar FirstSeparator, SecondSeparator;
};

bool ScanNumericDate(QStringView s, TNumericDate &date)
{
    qsizetype pos = 0;
    std::array<QStringView, 3> runs;
    std::array<QChar, 2> separators;
    for (size_t k = 0; k < runs.size(); ++k) {
        const qsizetype length = DigitRun(s, pos);
        if (length == 0) return false;
        runs[k] = s.sliced(pos, length);
        pos += length;
        if (k == runs.size() - 1) break;
        if (pos >= s.size() || !IsDateSeparator(s[pos])) return false;
        separators[k] = s[pos++];
    }
    date = {runs[0], runs[1], runs[2], s.sliced(pos), separators[0], separators[1]};
    return true;
}

// A QIF text of the transaction sections read only as far as its dates go:
// which lines are "D" fields of a transaction.
class TDateLineFinder {
public:
    // Whether the line, the next of the text, is such a "D" field.
    bool IsDateLine(const QString &line)
    {
        qsizetype at;
        if (FWalk.Next(line, at) != u'D') return false;
        return FWalk.Section() == TQIFSection::Transactions || FWalk.Section() == TQIFSection::Memorized;
    }

private:
    TQIFSectionWalk FWalk;
};

} // namespace

namespace {

bool IsEightDigits(QStringView text) { return text.size() == 8 && DigitRun(text, 0) == 8; }

// Date conversion cuts eight digits whose first four exceed 1900 as a year,
// a month and a day, whatever order it is given.
bool ConversionCutsYearFirst(QStringView text) { return text.left(4).toInt() > 1900; }

// The first four-digit year date conversion takes as written: it reads 1901
// and below as a short year (28 as 2028, 101 as the year 101), which four
// digits never mean.
constexpr int kFirstFourDigitYear = 1902;

// Eight digits read day or month first end in a four-digit year.
bool HasYearAfterDayAndMonth(QStringView text) { return text.sliced(4).toInt() >= kFirstFourDigitYear; }

// Whether a "D" text is year first by its own form, and if so its date read
// year first (0 when it is no date). Eight digits count only when they make
// a date that way: "31122024" is the 31st of December, never the year 3112.
bool ReadYearFirst(QStringView text, rtl::TDateTime &date)
{
    date = 0;
    const qsizetype digits = DigitRun(text, 0);
    if (digits == 4 && text.size() > 4) {
        TDateHelper::ConvertDateInFormat(text.toString(), date, kYearFirst, 0);
        return true;
    }
    if (!IsEightDigits(text) || !ConversionCutsYearFirst(text)) return false;
    return TDateHelper::ConvertDateInFormat(text.toString(), date, kYearFirst, 0);
}

} // namespace

bool QIFDateIsYearFirst(QStringView text)
{
    rtl::TDateTime date;
    return ReadYearFirst(text, date);
}

bool ConvertQIFDate(const QString &text, rtl::TDateTime &date, const QString &aDateFormat)
{
    if (ReadYearFirst(text, date)) return date != 0;
    return TDateHelper::ConvertDate(text, date, aDateFormat, 0);
}

QString QIFDateText(const QString &value)
{
    QString text = value;
    text.remove(u' ');
    if (IsEightDigits(text) && !QIFDateIsYearFirst(text)) {
        if (!HasYearAfterDayAndMonth(text)) return QString();
        if (ConversionCutsYearFirst(text)) return text.left(2) + u'/' + text.mid(2, 2) + u'/' + text.mid(4);
    }
    TNumericDate d;
    if (!ScanNumericDate(text, d)) return text;
    if (d.Third.size() == 3 && d.First.size() <= 2 && d.Second.size() <= 2)
        return d.First.toString() + u'/' + d.Second.toString() + u'/' + QString::number(1900 + d.Third.toInt());
    if (d.Rest.isEmpty() && d.FirstSeparator == u'\'' && d.SecondSeparator == u'\'')
        return d.First.toString() + u'/' + d.Second.toString() + u'/' + d.Third.toString();
    return text;
}

TQIFDates QIFDatesOf(const QStringList &lines, const QString &aDateFormat)
{
    // The "D" fields of the transaction sections, by line.
    std::vector<qsizetype> dateLines;
    TDateLineFinder finder;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (finder.IsDateLine(lines.at(i))) dateLines.push_back(i);
    const auto textOf = [&](qsizetype line) { return QIFDateText(getQIFValue(lines.at(line)).Value); };

    // The orders in the sequence date conversion tries them from aDateFormat.
    const QStringList &formats = TDateHelper::GetDefaultDateFormats();
    const QString named = aDateFormat.isEmpty() ? myShortDateFormat() : aDateFormat;
    qsizetype start = 0;
    for (qsizetype i = 0; i < formats.size(); ++i)
        if (rtl::SameText(formats.at(i), named)) { start = i; break; }
    QStringList orders{aDateFormat};
    for (qsizetype k = 1; k < formats.size(); ++k) orders << formats.at((start + k) % formats.size());

    const auto readByAnother = [&](const QString &text, qsizetype order) {
        rtl::TDateTime date;
        for (qsizetype k = 0; k < orders.size(); ++k)
            if (k != order && TDateHelper::ConvertDateInFormat(text, date, orders.at(k), 0)) return true;
        return false;
    };

    TQIFDates result;
    for (qsizetype k = 0; k < orders.size(); ++k) {
        result.Dates.clear();
        result.Dates.reserve(dateLines.size());
        bool readsAll = true;
        for (const qsizetype line : dateLines) {
            const QString text = textOf(line);
            rtl::TDateTime date = 0;
            if (ReadYearFirst(text, date)) {
                // Read by its own form; it has no say in the order of the others.
            } else if (!TDateHelper::ConvertDateInFormat(text, date, orders.at(k), 0) && readByAnother(text, k)) {
                readsAll = false;
                break;
            }
            result.Dates.push_back({line, date});
        }
        if (readsAll) {
            result.Order = orders.at(k);
            return result;
        }
    }
    result.Dates.clear();
    result.Dates.shrink_to_fit();
    result.Order = aDateFormat;
    return result;
}
