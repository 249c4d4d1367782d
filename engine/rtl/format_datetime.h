#pragma once
// Date-time text by a run-time format pattern, as statement writers need it.
//
// Letters, in either case: y/yy two-digit year, yyy/yyyy four-digit year;
// m/mm month (mm two digits), mmm/mmmm the short/long month name of the
// locale snapshot; m/mm right after an hour letter means minutes; d/dd day,
// ddd/dddd English short/long weekday name (longer runs count as dddd);
// h/hh hour 0..23; n/nn minutes; s/ss seconds; z/zzz milliseconds.
// "/" writes the snapshot's date separator, ":" a colon; text between single
// or double quotes is copied as it stands; every other character is copied.
// Not supported: AM/PM markers, the c/t/e/g letters (copied as text).
#include "rtl/datetime.h"

#include <QString>
#include <QStringView>

namespace rtl {

// False (text untouched) when the value is not a date between the years 1
// and 9999.
bool TryFormatDateTime(QStringView format, TDateTime value, QString &text);

} // namespace rtl
