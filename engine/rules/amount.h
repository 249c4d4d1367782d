#pragma once
// Amount text to a signed number: currency signs, minus signs, parentheses,
// debit and credit markers, either decimal separator.
#include <QString>

bool TryConvertAmount(const QString &text, double &value, bool aStrict);
// 0 when the text does not convert.
double ConvertAmount(const QString &text);
