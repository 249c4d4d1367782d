#pragma once
// The text the transaction grid shows in each cell, formatted anew from the
// transaction every time a cell is asked for.
//
// Formats, with the locale snapshot's decimal separator and no grouping:
// dates "YYYY-MM-DD"; money "0.00;-0.00"; prices, quantities and commissions
// "0.0000;-0.0000". A date that is not set (0) or lies outside the years
// 1 to 9999 shows as the empty text.
#include "rtl/datetime.h"

#include <QString>

class TParsedTransaction;

// The text of grid column N for T: the column whose caption's
// TransactionColumnIndex byte equals N decides. A number that no caption
// holds (and any number outside 0..254) gives the empty text.
QString TransactionColumnValue(int N, TParsedTransaction &T);
// Whether grid column N shows a value, a number or a date (as opposed to a
// text such as a payee).
bool IsGridValueColumn(int N);

QString GridDateText(rtl::TDateTime value);
QString GridMoneyText(double value);
QString GridPriceText(double value);
