/*
 * Converts the engine's double dates to and from QDate and QDateTime through Julian day numbers,
 * shifted so that 1899-12-30 is day 0. Encoders validate before writing a result. Decoders split a
 * value into whole days and a time fraction, and rebuild the time from that fraction in whole
 * milliseconds.
 */
#include "rtl/datetime.h"

#include <cmath>

namespace rtl {

namespace {
constexpr qint64 kJulianOfZero = 2415019; // QDate(1899, 12, 30).toJulianDay()
constexpr double kMsPerDay = 86400000.0;

// Day part and positive time fraction of a stored value; days before 1899-12-30
// are negative but their fraction still counts forward from midnight.
void Split(TDateTime value, qint64 &days, double &fraction)
{
    // trunc goes toward zero: -1.25 gives days -1 and fraction 0.25, that is 1899-12-29 at 06:00.
    const double whole = std::trunc(value);
    days = qint64(whole);
    fraction = std::fabs(value - whole);
}
} // namespace

bool IsValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && QDate::isValid(year, month, day);
}

bool TryEncodeDate(int year, int month, int day, TDateTime &result)
{
    if (!IsValidDate(year, month, day)) return false;
    // For 2000-01-01, Julian day 2451545 minus 2415019 gives 36526.
    result = double(QDate(year, month, day).toJulianDay() - kJulianOfZero);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime r = 0;
    // An invalid date leaves r at 0, the "not set" value.
    TryEncodeDate(year, month, day, r);
    return r;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &result)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return false;
    // For example, 12:00:00.000 gives 43200000 / 86400000 = 0.5.
    result = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / kMsPerDay;
    return true;
}

void DecodeDate(TDateTime value, int &year, int &month, int &day)
{
    qint64 days; double fraction;
    Split(value, days, fraction);
    const QDate d = QDate::fromJulianDay(days + kJulianOfZero);
    year = d.year(); month = d.month(); day = d.day();
}

void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec)
{
    qint64 days; double fraction;
    Split(value, days, fraction);
    qint64 ms = qint64(std::llround(fraction * kMsPerDay));
    // A fraction just below 1 can round to a full day of milliseconds, which would give hour 24.
    // It is held at 23:59:59.999 instead.
    if (ms >= qint64(kMsPerDay)) ms = qint64(kMsPerDay) - 1;
    hour = int(ms / 3600000); ms %= 3600000;
    minute = int(ms / 60000); ms %= 60000;
    second = int(ms / 1000); msec = int(ms % 1000);
}

TDateTime FromQDate(const QDate &d)
{
    return d.isValid() ? double(d.toJulianDay() - kJulianOfZero) : 0.0;
}

TDateTime FromQDateTime(const QDateTime &dt)
{
    if (!dt.isValid()) return 0;
    const QTime t = dt.time();
    TDateTime time = 0;
    TryEncodeTime(t.hour(), t.minute(), t.second(), t.msec(), time);
    const double day = FromQDate(dt.date());
    // On a negative day the time is subtracted, so the fraction grows away from zero and Split
    // reads it back as time after midnight: day -1 at 06:00 becomes -1.25.
    return day >= 0 ? day + time : day - time;
}

QDate ToQDate(TDateTime value)
{
    qint64 days; double fraction;
    Split(value, days, fraction);
    return QDate::fromJulianDay(days + kJulianOfZero);
}

QDateTime ToQDateTime(TDateTime value)
{
    int h, m, s, ms;
    DecodeTime(value, h, m, s, ms);
    return QDateTime(ToQDate(value), QTime(h, m, s, ms));
}

int YearOf(TDateTime value) { return ToQDate(value).year(); }
TDateTime DateOf(TDateTime value) { return std::trunc(value); }
TDateTime Now() { return FromQDateTime(QDateTime::currentDateTime()); }
TDateTime Today() { return FromQDate(QDate::currentDate()); }

} // namespace rtl
