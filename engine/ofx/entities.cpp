#include "ofx/ofx_parser.h"

#include "rtl/encoding.h"
#include "rtl/shown_text.h"

namespace {

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// Whether s starts with name (given in lower case), in any letter case.
bool StartsWithEntity(QStringView s, QStringView name)
{
    if (s.size() < name.size()) return false;
    for (qsizetype k = 0; k < name.size(); ++k)
        if (LowerAscii(s[k].unicode()) != name[k].unicode()) return false;
    return true;
}

struct TNamedEntity {
    QStringView Name; // lower case, with its ";"
    char16_t Char;
};
constexpr TNamedEntity kNamed[] = {
    {u"amp;", u'&'}, {u"lt;", u'<'}, {u"gt;", u'>'}, {u"quot;", u'"'}, {u"apos;", u'\''},
};

int DigitValue(char16_t c, int base)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (base == 16) {
        const char16_t l = LowerAscii(c);
        if (l >= u'a' && l <= u'f') return l - u'a' + 10;
    }
    return -1;
}

// A character reference after its "&#": decimal digits, or "x" and hex
// digits, then ";". Returns the length read (after "&#") and the code
// point, or 0 when the text is no reference or names no character a text
// can hold (0, a surrogate, past U+10FFFF).
qsizetype ReadCharacterReference(QStringView rest, char32_t &code)
{
    qsizetype i = 0;
    int base = 10;
    if (i < rest.size() && LowerAscii(rest[i].unicode()) == u'x') {
        base = 16;
        ++i;
    }
    const qsizetype digitsStart = i;
    char32_t value = 0;
    for (int d; i < rest.size() && (d = DigitValue(rest[i].unicode(), base)) >= 0; ++i)
        // Past the last code point the value only has to stay too big.
        if (value <= 0x10FFFF) value = value * char32_t(base) + char32_t(d);
    if (i == digitsStart || i >= rest.size() || rest[i] != u';') return 0;
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    code = value;
    return i + 1;
}

// Appends the character the reference at the start of rest (just after its
// "&") stands for; returns the length of the reference after the "&", or 0
// when there is none to decode there.
qsizetype AppendReference(QStringView rest, QString &r)
{
    if (!rest.isEmpty() && rest[0] == u'#') {
        char32_t code = 0;
        const qsizetype n = ReadCharacterReference(rest.mid(1), code);
        if (n == 0) return 0;
        // Statements that write 128..159 mean the Windows-1252 character of
        // that byte (146 an apostrophe, 133 an ellipsis), as browsers read
        // them; none means a C1 control there.
        if (code >= 0x80 && code <= 0x9F) code = rtl::Windows1252Char(static_cast<unsigned char>(code));
        // A control or a line or paragraph separator would break the line the
        // text is shown on (a line feed hides the rest of a grid cell) or
        // show as a box: so would the five numbers Windows-1252 leaves empty.
        if (rtl::IsUnprintableChar(code)) {
            r.append(u' ');
        } else if (QChar::requiresSurrogates(code)) {
            r.append(QChar(QChar::highSurrogate(code)));
            r.append(QChar(QChar::lowSurrogate(code)));
        } else {
            r.append(QChar(char16_t(code)));
        }
        return n + 1;
    }
    for (const TNamedEntity &e : kNamed) {
        if (StartsWithEntity(rest, e.Name)) {
            r.append(QChar(e.Char));
            return e.Name.size();
        }
    }
    return 0;
}

} // namespace

QString ConvertSpecialCharacters(const QString &s)
{
    qsizetype amp = s.indexOf(u'&');
    if (amp < 0) return s;
    // One pass from left to right: the text a replacement gives is never
    // looked at again, so "&amp;lt;" and "&#38;lt;" stay "&lt;".
    QString r;
    r.reserve(s.size());
    qsizetype from = 0;
    while (amp >= 0) {
        r.append(QStringView(s).mid(from, amp - from));
        const qsizetype n = AppendReference(QStringView(s).mid(amp + 1), r);
        if (n == 0) {
            r.append(u'&');
            from = amp + 1;
        } else {
            from = amp + 1 + n;
        }
        amp = s.indexOf(u'&', from);
    }
    r.append(QStringView(s).mid(from));
    return r;
}
