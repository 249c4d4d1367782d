#pragma once
// Pieces the OFX writer's files share: number texts, the date text without
// its zone suffix, and the account type code the writer works with.
#include "rtl/datetime.h"

#include <QString>
#include <cstdint>

class TParsedAccount;

namespace ofxwriter {

// "0.00;-0.00" with the locale's decimal separator.
QString AmountText(double value);
// "0.0000;-0.0000" with the locale's decimal separator.
QString QuantityText(double value);
// The date in the given format; the current date and time in it when the
// date cannot be formatted. No zone suffix, no target rule.
QString FormatDateOrNow(const QString &format, rtl::TDateTime d);
// The date in the format the selected target uses, without zone suffix and
// without putting the current time in for a date of 0, so the same date
// always gives the same text.
QString StableDateText(rtl::TDateTime d);
// A transaction's date as its record writes it (DTPOSTED, DTTRADE); empty,
// so the element is left out, when the transaction has no date (0): the
// current time would pass for a day the statement never named.
QString TransactionDateText(rtl::TDateTime d);
// The account's type code, or the code of DefaultAccountType when it has none.
uint8_t AccountTypeCode(const TParsedAccount &A);

} // namespace ofxwriter
