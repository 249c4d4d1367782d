#include "rtl/stray_bytes.h"

#include "rtl/encoding.h"

namespace rtl {

namespace {

// What a lead byte asks of the bytes after it: how many, and the range of
// the first (narrowed against overlong forms, surrogates and code points
// above U+10FFFF); the others are 0x80 to 0xBF.
struct TLead {
    int More = 0;
    unsigned Low = 0x80, High = 0xBF;
};

bool LeadOf(unsigned c, TLead &lead)
{
    lead = TLead();
    if (c >= 0xC2 && c <= 0xDF) {
        lead.More = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        lead.More = 2;
        if (c == 0xE0) lead.Low = 0xA0;
        if (c == 0xED) lead.High = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        lead.More = 3;
        if (c == 0xF0) lead.Low = 0x90;
        if (c == 0xF4) lead.High = 0x8F;
    } else {
        return false;
    }
    return true;
}

// Whether the k bytes after p (k at most the lead's More) go on its sequence.
bool Continues(const unsigned char *p, const TLead &lead, qsizetype k)
{
    if (k >= 1 && (p[1] < lead.Low || p[1] > lead.High)) return false;
    for (qsizetype i = 2; i <= k; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return false;
    return true;
}

// Length of the valid UTF-8 sequence that starts at p (a byte of 0x80 or
// above), or 0 when none does.
int SequenceLength(const unsigned char *p, const unsigned char *end)
{
    TLead lead;
    if (!LeadOf(p[0], lead) || end - p <= lead.More || !Continues(p, lead, lead.More)) return 0;
    return lead.More + 1;
}

// Whether the bytes from p to the end are a sequence cut short by the end.
bool IsCutByEnd(const unsigned char *p, const unsigned char *end)
{
    TLead lead;
    return LeadOf(p[0], lead) && end - p <= lead.More && Continues(p, lead, end - p - 1);
}

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsAsciiLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool IsControl(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

// A byte that Windows-1252 reads as a letter: À to ÿ but × and ÷, and Š, Œ,
// Ž, š, œ, ž, Ÿ.
bool IsWindows1252Letter(unsigned char c)
{
    if (c >= 0xC0) return c != 0xD7 && c != 0xF7;
    return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F;
}

bool IsWindows1252Undefined(unsigned char c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }

// Bytes of 0x80 to 0xBF that Windows-1252 reads as marks written right after
// a word: quotes, dashes, an ellipsis, a no-break space, °, ®, ©, ™, £, €,
// «, » and the like.
bool IsWindows1252WordMark(unsigned char c)
{
    switch (c) {
    case 0x80: case 0x82: case 0x84: case 0x85: case 0x91: case 0x92: case 0x93: case 0x94: case 0x95:
    case 0x96: case 0x97: case 0x99: case 0xA0: case 0xA2: case 0xA3: case 0xA7: case 0xA9: case 0xAB:
    case 0xAE: case 0xB0: case 0xB1: case 0xB2: case 0xB3: case 0xB4: case 0xB7: case 0xB9: case 0xBB:
        return true;
    default:
        return false;
    }
}

// Whether statements write the character a two-byte sequence reads as in
// UTF-8, between the bytes before and after it (0 at a line's start or the
// end). Latin-1 and Latin Extended-A are everyday letters and marks; other
// scripts (Greek, Cyrillic, Hebrew, Arabic) are when they stand among their
// own letters or apart from ASCII letters, not as one letter wedged in an
// ASCII word; the letters of Latin Extended-B that living languages write
// (Romanian, Vietnamese, Azerbaijani, Pinyin) are when no ASCII capital
// stands beside them; a combining accent is after a letter. C1 controls, the
// rest of Extended-B, IPA and spacing modifiers ("ɒ", "ɖ", "Ʌ") are not.
bool IsUsualUtf8(char32_t code, unsigned char before, unsigned char after)
{
    if (code >= 0xA0 && code <= 0x17F) return true;
    if ((code >= 0x370 && code <= 0x52F) || (code >= 0x5D0 && code <= 0x5EA) || (code >= 0x600 && code <= 0x6FF))
        return before >= 0x80 || after >= 0x80 || (!IsAsciiLetter(before) && !IsAsciiLetter(after));
    if (code >= 0x300 && code <= 0x36F) return IsAsciiLetter(before);
    const bool living = code == 0x18F || code == 0x1A0 || code == 0x1A1 || code == 0x1AF || code == 0x1B0
                        || (code >= 0x1CD && code <= 0x1DC) || (code >= 0x218 && code <= 0x21B) || code == 0x259;
    return living && !IsAsciiUpper(before) && !IsAsciiUpper(after);
}

// Whether 8-bit text writes the two characters Windows-1252 gives a lead of
// a two-byte sequence and the byte after it: an accented capital or ß
// closing a word, before a mark written after a word ("CAFÉ’S", "CAFÉ–BAR",
// "STRAß" and a no-break space). A capital right after a small letter
// ("CafÃ©", "MÃ¼ller") is what UTF-8 read as 8-bit looks like. "Â", "Ã",
// "Ä" and "Å" are left out: they hardly ever close a word before a mark,
// while the same pairs in UTF-8 are everyday letters ("İ", "ł", "Ś").
bool IsUsualEightBitPair(unsigned char lead, unsigned char next, unsigned char before)
{
    if (!IsWindows1252WordMark(next)) return false;
    if (lead == 0xDF) return true;
    return lead >= 0xC6 && lead != 0xD7 && !IsAsciiLower(before);
}

// Which reading of a valid sequence shows what statements write: 1 for
// UTF-8, -1 for 8-bit, 0 when both or neither do. Longer sequences read as
// 8-bit give a small letter and two marks ("â€™"), which no statement writes.
int WeighSequence(const unsigned char *p, int length, unsigned char before, unsigned char after)
{
    if (length > 2) return 1;
    const char32_t code = (char32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    const bool utf8 = IsUsualUtf8(code, before, after);
    const bool eightBit = IsUsualEightBitPair(p[0], p[1], before);
    return utf8 == eightBit ? 0 : utf8 ? 1 : -1;
}

struct TLine {
    qsizetype Utf8 = 0;         // sequences that show what statements write in UTF-8 only
    qsizetype LookAlikes = 0;   // sequences that do so read as 8-bit only
    qsizetype Letters = 0;      // invalid bytes that read as 8-bit letters in a word
    qsizetype Invalid = 0;      // bytes that are not part of a valid sequence
    qsizetype AsciiLetters = 0;
    bool Undefined = false;     // an invalid byte Windows-1252 leaves undefined
    bool Control = false;
};

// Words of 8-bit text carry plain letters around their accented ones ("Caf\xE9
// cr\xE8me", "PM\xFCller"); a few random bytes seldom do.
bool LooksLikeWords(const TLine &line) { return line.AsciiLetters >= line.Invalid + 2; }

} // namespace

bool ReadsAsUtf8(QByteArrayView bytes, bool valid)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    qsizetype utf8 = 0;
    qsizetype eightBit = 0;
    bool previousControl = false;
    // The 8-bit side of a line is counted once the line after it is known to
    // be free of control bytes.
    qsizetype pending = 0;
    TLine line;
    const auto finishLine = [&] {
        if (!line.Control) eightBit += pending;
        pending = 0;
        if (!line.Control) {
            utf8 += line.Utf8;
            if (!previousControl) {
                pending = line.LookAlikes;
                if (line.Letters > 0 && !line.Undefined && LooksLikeWords(line)) pending += line.Letters;
            }
        }
        previousControl = line.Control;
        line = TLine();
    };
    const unsigned char *lineStart = p;
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            if (c == '\n' || c == '\r') {
                finishLine();
                if (c == '\r' && p + 1 < end && p[1] == '\n') ++p;
                lineStart = p + 1;
            } else if (IsControl(c)) {
                line.Control = true;
            } else if (IsAsciiLetter(c)) {
                ++line.AsciiLetters;
            }
            ++p;
            continue;
        }
        if (const int n = SequenceLength(p, end)) {
            const unsigned char before = p > lineStart ? p[-1] : 0;
            const unsigned char after = p + n < end ? p[n] : 0;
            const int weight = WeighSequence(p, n, before, after);
            if (weight > 0) ++line.Utf8;
            if (weight < 0) ++line.LookAlikes;
            p += n;
            continue;
        }
        // A file cut inside its last character is no sign of 8-bit text.
        if (IsCutByEnd(p, end)) break;
        ++line.Invalid;
        const bool letterBefore = p > lineStart && IsAsciiLetter(p[-1]);
        const bool letterAfter = p + 1 < end && IsAsciiLetter(p[1]);
        if (IsWindows1252Undefined(c)) line.Undefined = true;
        else if (IsWindows1252Letter(c) && (letterBefore || letterAfter)) ++line.Letters;
        ++p;
    }
    if (end != lineStart || pending > 0) finishLine();
    eightBit += pending; // the last line has no line after it
    if (valid) return utf8 > 0 || eightBit == 0;
    return utf8 > 0 && eightBit <= 2 * utf8;
}

QString DecodeUtf8WithStrayBytes(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    // Never more characters than bytes.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            *out++ = QChar(char16_t(c));
            ++p;
            continue;
        }
        const int n = SequenceLength(p, end);
        if (n == 0) {
            *out++ = Windows1252Char(c);
            ++p;
            continue;
        }
        char32_t code = n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < n; ++k) code = (code << 6) | (p[k] & 0x3F);
        if (code >= 0x10000) {
            *out++ = QChar(QChar::highSurrogate(code));
            *out++ = QChar(QChar::lowSurrogate(code));
        } else {
            *out++ = QChar(char16_t(code));
        }
        p += n;
    }
    text.truncate(out - text.constData());
    return text;
}

} // namespace rtl
