#include "rules/amount_paths.h"

#include "rtl/numbers.h"

namespace {

constexpr double kUpperBound = 999999999999.99;
// TryStrToFloat refuses longer texts; leave those to the chain.
constexpr qsizetype kMaxPlain = 400;

bool IsDigit(char16_t u) { return u >= '0' && u <= '9'; }

} // namespace

bool ReadPlainAmount(QStringView text, QChar decimal, double &value, bool &converted)
{
    if (decimal != u'.' && decimal != u',') return false;
    const qsizetype n = text.size();
    if (n == 0 || n > kMaxPlain) return false;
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
    char16_t buf[kMaxPlain];
    qsizetype len = 0;
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t u = text[k].unicode();
        if (k != mark) {
            buf[len++] = u;
        } else if (u == u'.') {
            buf[len++] = u'.';
        } else {
            const qsizetype after = n - mark - 1;
            if (after == 1 || after == 2 || after == 4 || decimal == u',') buf[len++] = u'.';
        }
    }
    double v = 0;
    converted = rtl::TryStrToFloat(QStringView(buf, len), v, u'.') && !(v > kUpperBound);
    value = converted ? v : 0;
    return true;
}
