#pragma once
// Amount text to a signed number: currency signs, minus signs, parentheses,
// debit and credit markers, either decimal separator.
//
// Every dash files and locales write for a minus reads as "-" (U+2212,
// U+2010 to U+2013, U+FE63, U+FF0D and U+0096, the en dash's Windows-1252
// byte); a sign is never dropped: another dash in front of or behind the
// number (an em dash) makes the text unreadable. Thousands may be grouped
// with ".", "," or any mark a locale writes: blanks (no-break, narrow, thin
// and figure spaces), apostrophes ("'", U+2019) and U+066C; U+066B is the
// decimal mark.
//
// The decimal mark is told by the text's form where it can be: where both a
// point and a comma stand, the later one ("1,234.56", "1.234,56"); a comma
// after a blank group mark ("1 234,56"); a comma with one, two or four
// characters after it ("12,5", "12,50", "1,2345"); several commas or points,
// which only group ("1,234,567", "1.234.567"); a single separator that cannot
// group thousands ("1234,567", "0,500", "1234.567"). Where the form leaves
// it open ("1,234", "1.234"), the mark given decides (rules/decimal_mark.h);
// the result is the same under every locale unless that mark is Locale and
// the form leaves the mark open.
//
// Amounts of either sign are read alike, whatever their size: no bound
// turns a large value into 0. What cannot be read yields 0 and false: text
// with no number left after the cleaning, exponent notation ("1E5",
// "1.5E-3": an "E" between digits; letters after the number, as in
// "12.50 EUR", are a currency code or a note and are dropped), and a number
// a double cannot hold (more than about 1.8E308, 309 integer digits). Digits
// beyond the 17 or so a double keeps are rounded, as for any money value held
// as a double.
#include "rules/decimal_mark.h"

#include <QString>

bool TryConvertAmount(const QString &text, double &value, bool aStrict, TDecimalMark mark = TDecimalMark::Locale);
// 0 when the text does not convert.
double ConvertAmount(const QString &text, TDecimalMark mark = TDecimalMark::Locale);
