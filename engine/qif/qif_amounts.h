#pragma once
// The decimal mark of a QIF text, told by its own amounts. QIF has no
// standard for it: exporters write "12.50" or "12,50" as their country does.
#include "rules/decimal_mark.h"

#include <QStringList>

// The mark the amounts of the text show by their form (DecimalMarkShownBy):
// the "T", "U", "$", "I", "Q" and "O" fields of the transaction and
// memorized sections and the "B" fields of the category list. Point or
// Comma when some amounts show that mark and none shows the other; Locale
// when none shows a mark ("-1,234", "1.234" and whole numbers alone) or
// they disagree, so that the locale decides as for any single amount.
// Work: one pass over the lines, stopping once both marks are seen.
TDecimalMark QIFDecimalMarkOf(const QStringList &lines);
