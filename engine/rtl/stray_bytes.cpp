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
bool IsControl(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

// A byte that Windows-1252 reads as a letter: À to ÿ but × and ÷, and Š, Œ,
// Ž, š, œ, ž, Ÿ.
bool IsWindows1252Letter(unsigned char c)
{
    if (c >= 0xC0) return c != 0xD7 && c != 0xF7;
    return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F;
}

struct TLine {
    qsizetype Sequences = 0; // valid multi-byte sequences
    qsizetype Invalid = 0;   // bytes that are not part of one
    bool OddInvalid = false; // an invalid byte that reads as no letter in a word
    bool Control = false;
};

} // namespace

bool IsUtf8WithStrayBytes(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    qsizetype utf8Characters = 0;
    qsizetype eightBitLetters = 0;
    bool previousControl = false;
    // The letters of an 8-bit line are counted once the line after it is
    // known to be free of control bytes.
    qsizetype pending = 0;
    TLine line;
    const auto finishLine = [&] {
        if (!line.Control) eightBitLetters += pending;
        pending = 0;
        if (line.Invalid == 0) utf8Characters += line.Sequences;
        else if (!line.OddInvalid && !line.Control && !previousControl) pending = line.Invalid;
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
            }
            ++p;
            continue;
        }
        if (const int n = SequenceLength(p, end)) {
            ++line.Sequences;
            p += n;
            continue;
        }
        // A file cut inside its last character is no sign of 8-bit text.
        if (IsCutByEnd(p, end)) break;
        ++line.Invalid;
        const bool letterBefore = p > lineStart && IsAsciiLetter(p[-1]);
        const bool letterAfter = p + 1 < end && IsAsciiLetter(p[1]);
        if (!IsWindows1252Letter(c) || (!letterBefore && !letterAfter)) line.OddInvalid = true;
        ++p;
    }
    if (end != lineStart || pending > 0) finishLine();
    eightBitLetters += pending; // the last line has no line after it
    return utf8Characters > 0 && utf8Characters >= eightBitLetters;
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
