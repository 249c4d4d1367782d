#pragma once
// Amount text to a signed number: currency signs, minus signs, parentheses,
// debit and credit markers, either decimal separator.
//
// The decimal mark is told by the text's form where it can be: where both a
// point and a comma stand, the later one ("1,234.56", "1.234,56"); a comma
// after a blank ("1 234,56"); a comma with one, two or four characters after
// it ("12,5", "12,50", "1,2345"); a single point ("1.234"). Where the form
// leaves it open, the mark given decides (rules/decimal_mark.h); with any
// mark but Locale the result is the same under every locale.
//
// Amounts of either sign are read alike, whatever their size: no bound
// turns a large value into 0. What cannot be read yields 0 and false: text
// with no number left after the cleaning, exponent notation ("1E5"; the "E"
// of a currency code such as "EUR" counts too), and a number a double cannot
// hold (more than about 1.8E308, 309 integer digits). Digits beyond the 17
// or so a double keeps are rounded, as for any money value held as a double.
#include "rules/decimal_mark.h"

#include <QString>

bool TryConvertAmount(const QString &text, double &value, bool aStrict, TDecimalMark mark = TDecimalMark::Locale);
// 0 when the text does not convert.
double ConvertAmount(const QString &text, TDecimalMark mark = TDecimalMark::Locale);
