/*
 * Writes a date-time by a pattern read left to right. A run of one repeated letter, compared
 * without case, is one token; quoted text and every other character are copied. Month names and
 * the date separator come from the locale snapshot, weekday names from fixed English tables.
 */
#include "rtl/format_datetime.h"

#include "rtl/locale.h"

#include <cmath>

namespace rtl {

namespace {
constexpr double kFirstDay = -693593; // 0001-01-01
constexpr double kLastDay = 2958466;  // 9999-12-31 + 1

const char *const kShortDays[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char *const kLongDays[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

char16_t Upper(char16_t u) { return (u >= 'a' && u <= 'z') ? char16_t(u - 32) : u; }

void Number(QString &out, int value, int width)
{
    out += QString::number(value).rightJustified(width, u'0');
}
} // namespace

bool TryFormatDateTime(QStringView format, TDateTime value, QString &text)
{
    // Values just above -693594 truncate toward zero to 0001-01-01, so that whole first day
    // passes. kLastDay is the day after 9999-12-31, so the last day passes whole.
    if (!std::isfinite(value) || value <= kFirstDay - 1 || value >= kLastDay) return false;
    const QDate date = ToQDate(value);
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) return false;
    int hour, minute, second, msec;
    DecodeTime(value, hour, minute, second, msec);
    const TFormatSettings &fs = FormatSettings();

    QString out;
    char16_t lastLetter = 0;
    qsizetype i = 0;
    const qsizetype n = format.size();
    while (i < n) {
        const QChar c = format[i];
        const char16_t u = Upper(c.unicode());
        if (u == '"' || u == '\'') {
            qsizetype j = i + 1;
            while (j < n && format[j] != c) ++j;
            out += format.mid(i + 1, j - i - 1);
            i = j < n ? j + 1 : n;
            continue;
        }
        qsizetype run = 1;
        while (i + run < n && Upper(format[i + run].unicode()) == u) ++run;
        char16_t token = u;
        // lastLetter changes only on letters. In "hh:mm" the colon keeps 'H', so mm means minutes;
        // in "hh dd mm" the 'D' comes between, so mm is the month.
        if (token == 'M' && lastLetter == 'H') token = 'N';
        if (u >= 'A' && u <= 'Z') lastLetter = token;
        switch (token) {
        case 'Y':
            // A run of 1 or 2 gives the year modulo 100 in two digits, so 2005 gives "05"; longer
            // runs give the full year.
            if (run <= 2) Number(out, date.year() % 100, 2);
            else Number(out, date.year(), 4);
            break;
        case 'M':
            if (run == 1) Number(out, date.month(), 1);
            else if (run == 2) Number(out, date.month(), 2);
            else if (run == 3) out += fs.ShortMonthNames[size_t(date.month() - 1)];
            else out += fs.LongMonthNames[size_t(date.month() - 1)];
            break;
        case 'D':
            if (run <= 2) Number(out, date.day(), int(run));
            else out += QLatin1StringView(run == 3 ? kShortDays[date.dayOfWeek() - 1] : kLongDays[date.dayOfWeek() - 1]);
            break;
        case 'H': Number(out, hour, run >= 2 ? 2 : 1); break;
        case 'N': Number(out, minute, run >= 2 ? 2 : 1); break;
        case 'S': Number(out, second, run >= 2 ? 2 : 1); break;
        // A run of 2 already writes three digits, as zzz does.
        case 'Z': Number(out, msec, run >= 2 ? 3 : 1); break;
        case '/':
            for (qsizetype k = 0; k < run; ++k) out += fs.DateSeparator;
            break;
        default:
            out += format.mid(i, run);
            break;
        }
        i += run;
    }
    text = out;
    return true;
}

} // namespace rtl
