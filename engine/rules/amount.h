#pragma once
// Amount text to a signed number: currency signs, minus signs, parentheses,
// debit and credit markers, either decimal separator.
//
// Amounts of either sign are read alike, whatever their size: no bound
// turns a large value into 0. What cannot be read yields 0 and false: text
// with no number left after the cleaning, exponent notation ("1E5"; the "E"
// of a currency code such as "EUR" counts too), and a number a double cannot
// hold (more than about 1.8E308, 309 integer digits). Digits beyond the 17
// or so a double keeps are rounded, as for any money value held as a double.
#include <QString>

bool TryConvertAmount(const QString &text, double &value, bool aStrict);
// 0 when the text does not convert.
double ConvertAmount(const QString &text);
