#include "qif/qif_dates.h"

#include "qif/qif_sections.h"
#include "qif/tag_value.h"
#include "rtl/text.h"
#include "rules/date_helper.h"

#include <array>

namespace {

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
    // The value of the line when it is such a "D" field.
    bool DateOf(const QString &line, QString &value)
    {
        const QChar code = CodeOf(line);
        if (code == u'!') {
            const TagValue tv = getQIFValue(line);
            SectionOfHeader(rtl::UpperAscii(tv.SubTag), rtl::UpperAscii(tv.Value), FSection);
        } else if (code == u'^') {
            if (FSection == TQIFSection::AccountList) FSection = TQIFSection::None;
        } else if (code == u'D' && (FSection == TQIFSection::Transactions || FSection == TQIFSection::Memorized)) {
            value = getQIFValue(line).Value;
            return true;
        }
        return false;
    }

private:
    // The first character of the line's record code, found as getQIFValue
    // finds it, without splitting the line.
    static QChar CodeOf(QStringView line)
    {
        qsizetype b = 0, e = line.size();
        while (b < e && line[b].unicode() <= 0x20) ++b;
        while (e > b && line[e - 1].unicode() <= 0x20) --e;
        if (e - b > 1 && line[b] == u'"') ++b;
        return b < e ? line[b] : QChar();
    }

    TQIFSection FSection = TQIFSection::Transactions;
};

} // namespace

QString QIFDateText(const QString &value)
{
    QString text = value;
    text.remove(u' ');
    TNumericDate d;
    if (!ScanNumericDate(text, d)) return text;
    if (d.Third.size() == 3 && d.First.size() <= 2 && d.Second.size() <= 2)
        return d.First.toString() + u'/' + d.Second.toString() + u'/' + QString::number(1900 + d.Third.toInt());
    if (d.Rest.isEmpty() && d.FirstSeparator == u'\'' && d.SecondSeparator == u'\'')
        return d.First.toString() + u'/' + d.Second.toString() + u'/' + d.Third.toString();
    return text;
}

QString QIFDateOrderOf(const QStringList &lines, const QString &aDateFormat)
{
    // The orders in the sequence date conversion tries them from aDateFormat.
    const QStringList &formats = TDateHelper::GetDefaultDateFormats();
    const QString named = aDateFormat.isEmpty() ? myShortDateFormat() : aDateFormat;
    qsizetype start = 0;
    for (qsizetype i = 0; i < formats.size(); ++i)
        if (rtl::SameText(formats.at(i), named)) { start = i; break; }
    std::array<QString, 3> orders;
    for (size_t k = 0; k < orders.size(); ++k)
        orders[k] = k == 0 ? aDateFormat : formats.at((start + qsizetype(k)) % formats.size());

    std::array<bool, 3> running{true, true, true};
    size_t inRunning = orders.size();
    TDateLineFinder finder;
    QString value;
    for (const QString &line : lines) {
        if (!finder.DateOf(line, value)) continue;
        const QString text = QIFDateText(value);
        std::array<bool, 3> reads{};
        bool readByAny = false;
        for (size_t k = 0; k < orders.size(); ++k) {
            if (!running[k]) continue;
            reads[k] = TDateHelper::ReadsInFormat(text, orders[k], 0);
            readByAny = readByAny || reads[k];
        }
        // A date none of the orders still running reads rules them out only
        // when one of the others does read it.
        for (size_t k = 0; k < orders.size() && !readByAny; ++k)
            if (!running[k]) readByAny = TDateHelper::ReadsInFormat(text, orders[k], 0);
        if (!readByAny) continue;
        for (size_t k = 0; k < orders.size(); ++k) {
            if (running[k] && !reads[k]) {
                running[k] = false;
                --inRunning;
            }
        }
        if (inRunning == 0) return aDateFormat;
    }
    for (size_t k = 0; k < orders.size(); ++k)
        if (running[k]) return orders[k];
    return aDateFormat;
}
