#pragma once
// Dates as the engine keeps them: a day count since 1899-12-30 in a double,
// the time of day as the fraction; 0 means "not set".
#include <QDate>
#include <QDateTime>

namespace rtl {

using TDateTime = double;

bool IsValidDate(int year, int month, int day);
// False (and result untouched) for a date outside 1..9999 or not in the calendar.
bool TryEncodeDate(int year, int month, int day, TDateTime &result);
TDateTime EncodeDate(int year, int month, int day); // 0 when invalid
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &result);
void DecodeDate(TDateTime value, int &year, int &month, int &day);
void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec);

TDateTime FromQDate(const QDate &d);
TDateTime FromQDateTime(const QDateTime &dt); // local wall-clock time
QDate ToQDate(TDateTime value);
QDateTime ToQDateTime(TDateTime value);

int YearOf(TDateTime value);
TDateTime DateOf(TDateTime value); // the day without its time
TDateTime Now();
TDateTime Today();

} // namespace rtl
