#pragma once
// Number text by a run-time number pattern ("0.00", "#,##0.00",
// "0.00;-0.00", "0.00;(0.00);zero").
//
// Up to three sections separated by ";": positive, negative, zero. The
// section is chosen first: the zero section when the value rounds to zero at
// the positive section's decimals, the negative section for a negative value,
// the positive section otherwise and wherever the chosen section is empty or
// missing ("0.00;;zero", "0.00;(0.00);"). Written in the positive section, a
// negative value gets a leading "-"; in the negative section the absolute
// value is written and the section's own text gives the sign. A value that
// rounds to zero is never written with a minus sign. In a section, "0" is a
// digit that is always written, "#" one written only when needed, the first
// "." marks the decimals, a "," among the integer digits asks for thousands
// grouping. Text in quotes and every other character before the first or
// after the last digit mark is copied as it stands ("Fee-0.00",
// "0.00 e-mail"); other characters between the digit marks are dropped. Ties
// round away from zero; at most 18 decimals are written.
//
// General form. The chosen section writes the general form when it is empty
// (an empty pattern; ";(0.00)" for a value that is not negative) or asks for
// an exponent: "E+", "E-", "e+" or "e-", unquoted, right after a digit mark
// or the decimal point and followed by a digit mark ("0.00E+00"). Exponents
// are not supported, and the general form beats a number read wrongly from
// its digits. An empty or exponent positive section counts as zero only the
// value 0, as the general form rounds nothing away. The general form is the
// shortest text that reads back as the same double, with the given decimal
// separator and no grouping: "-12.5", "0.1", "1234567.891", "0". It is
// fixed-point while the value has at most 15 integer digits and is at least
// 0.00001 in size; beyond that it is scientific, mantissa, "E" and the
// exponent without "+" or leading zeros ("1.5E20", "-1E-7"). A value that is
// not a finite number is written as 0.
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
