#pragma once
// Number text by a run-time number pattern ("0.00", "#,##0.00",
// "0.00;-0.00", "0.00;(0.00);zero").
//
// Up to three sections separated by ";": positive, negative, zero. Without a
// negative section a negative value is written with the positive section and
// a leading "-"; with one, the absolute value is written in it and the
// section's own text gives the sign. The zero section is used when the value
// rounds to zero at the pattern's decimals; a value that rounds to zero is
// never written with a minus sign. In a section, "0" is a digit that is always
// written, "#" one written only when needed, the first "." marks the decimals,
// a "," among the integer digits asks for thousands grouping. Text in quotes
// and every other character before the first or after the last digit mark is
// copied as it stands; other characters between the digit marks are dropped.
// Ties round away from zero; at most 18 decimals are written. Not supported:
// exponents ("E+00").
#include <QChar>
#include <QString>
#include <QStringView>

namespace rtl {

QString FormatFloat(QStringView pattern, double value, QChar decimalSeparator, QChar thousandSeparator);

} // namespace rtl
