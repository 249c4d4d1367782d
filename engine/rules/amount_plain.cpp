#include "rules/amount_paths.h"

#include "rtl/numbers.h"

#include <QVarLengthArray>

namespace {

bool IsDigit(char16_t u) { return u >= '0' && u <= '9'; }

} // namespace

bool ReadPlainAmount(QStringView text, QChar decimal, double &value, bool &converted)
{
    if (decimal != u'.' && decimal != u',') return false;
    const qsizetype n = text.size();
    if (n == 0) return false;
    qsizetype i = text[0] == u'-' ? 1 : 0;
    const qsizetype intStart = i;
    while (i < n && IsDigit(text[i].unicode())) ++i;
    if (i == intStart) return false;
    qsizetype mark = -1;
    if (i < n) {
        if (text[i] != u'.' && text[i] != u',') return false;
        mark = i++;
        const qsizetype fracStart = i;
        while (i < n && IsDigit(text[i].unicode())) ++i;
        if (i == fracStart || i != n) return false;
    }

    // The chain keeps a point as the decimal mark. A comma is a decimal mark
    // when 1, 2 or 4 digits follow it; otherwise it separates thousands and
    // goes, unless the locale's own separator is the comma, which reads it as
    // the decimal mark after all.
    double v = 0;
    if (mark < 0 || text[mark] == u'.') {
        converted = rtl::TryStrToFloat(text, v, u'.');
    } else {
        const qsizetype after = n - mark - 1;
        if (after == 1 || after == 2 || after == 4 || decimal == u',') {
            converted = rtl::TryStrToFloat(text, v, u',');
        } else {
            QVarLengthArray<char16_t, 64> digits(text.utf16(), text.utf16() + mark);
            digits.append(text.utf16() + mark + 1, after);
            converted = rtl::TryStrToFloat(QStringView(digits.constData(), digits.size()), v, u'.');
        }
    }
    value = converted ? v : 0;
    return true;
}
