#pragma once
// The two ways TryConvertAmount reads a text, apart so they can be compared.
//
// TryConvertAmountSteps is the whole rule chain (signs, markers, currency
// noise, separators). ReadPlainAmount takes only the plain form: an optional
// leading '-', at least one digit, and at most one '.' or ',' followed by at
// least one digit; nothing else, no blanks. For such a text, under a "." or
// "," decimal separator, it gives exactly what the chain gives (the chain's
// edits all leave such a text alone except the decision on the comma), and
// it returns false, touching nothing, for every other text or separator.
// The separator counts only with the mark Locale; with any other mark the
// separator is not looked at.
#include "rules/decimal_mark.h"

#include <QChar>
#include <QString>
#include <QStringView>

bool TryConvertAmountSteps(const QString &text, double &value, bool aStrict, TDecimalMark mark);

// True when the text has the plain form and the separator is "." or ","
// (or the mark is not Locale); converted and value then hold
// TryConvertAmount's result and value.
bool ReadPlainAmount(QStringView text, QChar decimal, TDecimalMark mark, double &value, bool &converted);
