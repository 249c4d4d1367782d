#pragma once
// Number text the way the rules expect it.
#include <QChar>
#include <QString>
#include <QStringView>
#include <string>

namespace rtl {

// A plain decimal number: optional blanks around it, an optional sign, digits
// with at most one decimal separator (the given one) and at least one digit,
// and an optional exponent ("1.5E3"). No group separators, no inf or nan.
// Any number of digits is read; false for a number a double cannot hold
// (beyond about 1.8E308, or not 0 yet below about 4.9E-324 in size).
bool TryStrToFloat(QStringView s, double &value, QChar decimalSeparator);
// The same with the process-wide decimal separator.
bool TryStrToFloat(QStringView s, double &value);
double StrToFloatDef(QStringView s, double def);

// Fixed-point text with the given number of decimals, as the format
// "0.00;-0.00" writes it: ties round away from zero, no grouping, and never a
// negative zero ("-0.00" is written "0.00").
QString FormatFixed(double value, int decimals, QChar decimalSeparator);
QString FormatFixed(double value, int decimals);

// The shortest digits that read back as a finite, non-negative value: the
// value is Digits (no leading zero; "0" for 0) times 10^Exponent, so 0.125 is
// "125" and -3, 1E23 "1" and 23.
struct TShortestDigits {
    std::string Digits;
    int Exponent = 0;
};
TShortestDigits ShortestDigits(double magnitude);

// The shortest digits that read back as a finite, non-negative value,
// written out in full around a "." without an exponent: 1E23 is "1" and 23
// zeros, 1e-7 "0.0000001", 0.1 + 0.2 "0.30000000000000004". Past 2^53 the
// double's exact binary expansion would show digits nobody wrote
// (3E24 as 2999999999999999949668352).
std::string ShortestPositional(double magnitude);

// Rounds half away from zero at the given number of decimals.
double RoundHalfAway(double value, int decimals);

} // namespace rtl
