#include "rtl/statement_markers.h"

#include <array>
#include <string_view>

namespace rtl {

namespace {

// The sample's characters in one form, as far as they are ASCII: one byte
// each, or two bytes each with the high byte zero.
class AsciiView {
public:
    AsciiView(QByteArrayView bytes, TTextKind kind)
        : FBytes(reinterpret_cast<const unsigned char *>(bytes.data())), FSize(bytes.size()), FKind(kind)
    {
    }

    // The character at pos, or -1 past the end or where it is not ASCII.
    int At(qsizetype pos) const
    {
        if (FKind == TTextKind::Text) return pos < FSize && FBytes[pos] < 0x80 ? FBytes[pos] : -1;
        const qsizetype i = 2 * pos;
        if (i + 1 >= FSize) return -1;
        const unsigned char low = FKind == TTextKind::Utf16LE ? FBytes[i] : FBytes[i + 1];
        const unsigned char high = FKind == TTextKind::Utf16LE ? FBytes[i + 1] : FBytes[i];
        return high == 0 && low < 0x80 ? low : -1;
    }

    // The code unit at pos whatever its value (a byte, or two bytes), or -1
    // past the end.
    int Unit(qsizetype pos) const
    {
        if (FKind == TTextKind::Text) return pos < FSize ? FBytes[pos] : -1;
        const qsizetype i = 2 * pos;
        if (i + 1 >= FSize) return -1;
        return FKind == TTextKind::Utf16LE ? FBytes[i] | (FBytes[i + 1] << 8) : (FBytes[i] << 8) | FBytes[i + 1];
    }

    // How many characters the sample holds in this form.
    qsizetype Length() const { return FKind == TTextKind::Text ? FSize : FSize / 2; }

    // Where the text begins: after the form's own byte-order mark, if any.
    qsizetype Start() const
    {
        if (FKind == TTextKind::Text)
            return FSize >= 3 && FBytes[0] == 0xEF && FBytes[1] == 0xBB && FBytes[2] == 0xBF ? 3 : 0;
        const bool le = FKind == TTextKind::Utf16LE;
        return FSize >= 2 && FBytes[0] == (le ? 0xFF : 0xFE) && FBytes[1] == (le ? 0xFE : 0xFF) ? 1 : 0;
    }

private:
    const unsigned char *FBytes;
    qsizetype FSize;
    TTextKind FKind;
};

bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

qsizetype SkipBlanks(const AsciiView &text, qsizetype pos)
{
    while (IsBlank(text.At(pos))) ++pos;
    return pos;
}

int AsciiUpper(int c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }

// word in upper case.
bool StartsWith(const AsciiView &text, qsizetype pos, std::string_view word)
{
    for (const char c : word)
        if (AsciiUpper(text.At(pos++)) != c) return false;
    return true;
}

// The roots the OFX-family reader starts at ("<OFC>" for the older Open
// Financial Connectivity files), and the OFX 2 processing instruction.
constexpr std::array<std::string_view, 3> kOfxElements{"<?OFX", "<OFX>", "<OFC>"};
constexpr std::array<std::string_view, 5> kHeaders{"OFXHEADER:", "!TYPE:", "!ACCOUNT", "!OPTION:", "!CLEAR:"};
// An XML declaration ("<?xml version=... encoding=... standalone=...?>")
// is far shorter than this.
constexpr qsizetype kDeclarationLength = 256;

// The length of the word at pos, or 0 when none is there.
qsizetype MarkerLength(const AsciiView &text, qsizetype pos, const auto &words)
{
    for (const std::string_view word : words)
        if (StartsWith(text, pos, word)) return qsizetype(word.size());
    return 0;
}

bool BeginsAsStatement(const AsciiView &text)
{
    const qsizetype pos = SkipBlanks(text, text.Start());
    if (MarkerLength(text, pos, kHeaders) > 0 || MarkerLength(text, pos, kOfxElements) > 0) return true;
    if (!StartsWith(text, pos, "<?XML")) return false;
    for (qsizetype i = pos + 5; i < pos + kDeclarationLength && text.At(i) >= 0; ++i)
        if (text.At(i) == '?' && text.At(i + 1) == '>') return MarkerLength(text, SkipBlanks(text, i + 2), kOfxElements) > 0;
    return false;
}

bool IsLineBreak(int c) { return c == '\n' || c == '\r'; }

// Bytes (or code units) that text does not hold: NUL, the C0 controls other
// than tab, line feed, vertical tab, form feed and carriage return, and DEL.
bool IsBinaryUnit(int u) { return (u < 0x20 && u != '\t' && u != '\v' && u != '\f' && !IsLineBreak(u)) || u == 0x7F; }

// How much clean text a marker further on needs behind it (from the
// marker's start) when the statement's first record does not end sooner.
constexpr qsizetype kFollowingText = 128;
// Behind the marker a statement's characters are ASCII one time in eight
// at least (tags, dates and amounts, even where its payees and memos are
// Chinese), and this many at the least. Random bytes read as UTF-16 have
// hardly any ASCII characters and few controls, so this is what tells them.
constexpr qsizetype kAsciiShare = 8;
constexpr qsizetype kAsciiAtLeast = 8;

// Whether a statement starts at pos with a marker of markerLength
// characters: text without binary bytes runs from it for kFollowingText
// characters, or up to the "^" line that ends a first QIF record, or up to
// the end of the sample. A picture's text chunk that holds only a marker, a
// program's table of strings and random bytes around a marker all fail:
// binary bytes come within a few characters. A NUL as the sample's last
// byte is what is left of padding, not content.
bool StatementFollows(const AsciiView &text, qsizetype pos, qsizetype markerLength)
{
    qsizetype ascii = 0;
    bool lineStart = false;
    const qsizetype from = pos;
    for (; pos - from < kFollowingText; ++pos) {
        const int u = text.Unit(pos);
        if (u < 0 || (u == 0 && pos + 1 == text.Length())) break;
        if (IsBinaryUnit(u)) return false;
        ascii += u < 0x80 && pos - from >= markerLength;
        if (lineStart && u == '^') {
            const int next = text.Unit(pos + 1);
            if (next < 0 || IsLineBreak(next)) {
                ++pos;
                break;
            }
        }
        if (IsLineBreak(u)) lineStart = true;
        else if (u != ' ' && u != '\t') lineStart = false;
    }
    const qsizetype behind = pos - from - markerLength;
    return ascii >= kAsciiAtLeast && ascii * kAsciiShare >= behind;
}

// A marker further on (after a preamble such as a mail's or a web server's
// header lines or junk, or inside an archive that stores a statement as it
// is) counts only where a statement follows it.
bool HoldsStatementMarker(const AsciiView &text)
{
    for (qsizetype pos = text.Start(); pos < text.Length(); ++pos) {
        const int c = text.At(pos);
        qsizetype length = 0;
        if (c == '<') length = MarkerLength(text, pos, kOfxElements);
        else if (c == '!' || c == 'O' || c == 'o') length = MarkerLength(text, pos, kHeaders);
        if (length > 0 && StatementFollows(text, pos, length)) return true;
    }
    return false;
}

} // namespace

std::optional<TTextKind> StatementMarkersKind(QByteArrayView sample)
{
    constexpr std::array kForms{TTextKind::Text, TTextKind::Utf16LE, TTextKind::Utf16BE};
    for (const TTextKind kind : kForms)
        if (BeginsAsStatement(AsciiView(sample, kind))) return kind;
    for (const TTextKind kind : kForms)
        if (HoldsStatementMarker(AsciiView(sample, kind))) return kind;
    return std::nullopt;
}

} // namespace rtl
