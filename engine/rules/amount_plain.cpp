#include "rules/amount_paths.h"

#include "rtl/numbers.h"

#include <QVarLengthArray>

namespace {

bool IsDigit(char16_t u) { return u >= '0' && u <= '9'; }

} // namespace

bool ReadPlainAmount(QStringView text, QChar decimal, TDecimalMark mark, double &value, bool &converted)
{
    if (mark != TDecimalMark::Locale) decimal = u'.';
    else if (decimal != u'.' && decimal != u',') return false;
    const qsizetype n = text.size();
    if (n == 0) return false;
    qsizetype i = text[0] == u'-' ? 1 : 0;
    const qsizetype intStart = i;
    while (i < n && IsDigit(text[i].unicode())) ++i;
    if (i == intStart) return false;
    qsizetype sep = -1;
    if (i < n) {
        if (text[i] != u'.' && text[i] != u',') return false;
        sep = i++;
        const qsizetype fracStart = i;
        while (i < n && IsDigit(text[i].unicode())) ++i;
        if (i == fracStart || i != n) return false;
    }

    // The chain keeps a point as the decimal mark, unless the file writes a
    // decimal comma and the point groups thousands. A comma is a decimal
    // mark when 1, 2 or 4 digits follow it; otherwise the mark decides: it
    // separates thousands and goes, unless the file groups no thousands or
    // writes a decimal comma. Under the mark Locale a comma that cannot
    // group thousands by its form ("1234,567", "0,500", "12,34567") is the
    // decimal mark, and one that can ("1,234") is when the locale's own
    // separator is the comma.
    const qsizetype after = n - sep - 1;
    bool decimalMark = false;
    if (sep >= 0 && text[sep] == u'.')
        decimalMark = !(mark == TDecimalMark::Comma && GroupsThousands(text, sep, u'.'));
    else if (sep >= 0)
        decimalMark = after == 1 || after == 2 || after == 4 || mark == TDecimalMark::Comma ||
                      mark == TDecimalMark::Ungrouped ||
                      (mark == TDecimalMark::Locale && (decimal == u',' || !GroupsThousands(text, sep, u',')));
    double v = 0;
    if (sep < 0 || decimalMark) {
        converted = rtl::TryStrToFloat(text, v, sep < 0 ? u'.' : text[sep]);
    } else {
        QVarLengthArray<char16_t, 64> digits(text.utf16(), text.utf16() + sep);
        digits.append(text.utf16() + sep + 1, after);
        converted = rtl::TryStrToFloat(QStringView(digits.constData(), digits.size()), v, u'.');
    }
    value = converted ? v : 0;
    return true;
}
