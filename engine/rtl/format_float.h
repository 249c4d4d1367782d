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
// Ties round away from zero; at most 18 decimals are written.
//
// General form. An empty pattern, or an empty positive section (";(0.00)"),
// writes every value in the general form; so does a chosen section that asks
// for an exponent ("0.00E+00": an unquoted E+, E-, e+ or e-), which is not
// supported, rather than a number read wrongly from its digits. The general
// form is the shortest text that reads back as the same double, with the
// given decimal separator and no grouping: "-12.5", "0.1", "1234567.891",
// "0". It is fixed-point while the value has at most 15 integer digits and is
// at least 0.00001 in size; beyond that it is scientific, mantissa, "E" and
// the exponent without "+" or leading zeros ("1.5E20", "-1E-7"). A value that
// is not a finite number is written as 0.
//
// Two patterns drop digits because they ask for it, and are kept so: a
// section without digit marks is written as its text alone (a zero section
// "\"nil\""; in the positive section after a "-" for a negative value), and
// "#" writes no digit that is not needed, so "#" writes 0 as empty text.
#include <QChar>
#include <QString>
#include <QStringView>

namespace rtl {

QString FormatFloat(QStringView pattern, double value, QChar decimalSeparator, QChar thousandSeparator);

} // namespace rtl
