#include "loading/statement_file.h"

#include "rtl/encoding.h"
#include "rtl/lines.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cstring>

namespace {

// Where the next byte c lies at or after from; end when there is none.
const char *NextByte(const char *from, const char *end, char c)
{
    const void *hit = std::memchr(from, c, size_t(end - from));
    return hit ? static_cast<const char *>(hit) : end;
}

// Calls take(line bytes) for every line of an 8-bit or UTF-8 buffer, with the
// line rules of rtl::SplitLines; stops early when take returns false. The
// next CR and the next LF are each searched for once per hit, so the whole
// buffer is scanned in linear time whatever its line ends are.
template <typename Take>
bool ForEachByteLine(QByteArrayView bytes, Take take)
{
    if (bytes.isEmpty()) return true;
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    const char *nextCR = NextByte(p, end, '\r');
    const char *nextLF = NextByte(p, end, '\n');
    while (p < end) {
        if (nextCR < p) nextCR = NextByte(p, end, '\r');
        if (nextLF < p) nextLF = NextByte(p, end, '\n');
        const char *brk = nextCR < nextLF ? nextCR : nextLF;
        if (!take(QByteArrayView(p, brk - p))) return false;
        if (brk == end) break;
        p = brk + 1;
        if (*brk == '\r' && p < end && *p == '\n') ++p;
    }
    return true;
}

// How many lines the buffer holds, so the list is allocated once.
qsizetype CountByteLines(QByteArrayView bytes)
{
    qsizetype n = 0;
    ForEachByteLine(bytes, [&n](QByteArrayView) { ++n; return true; });
    return n;
}

bool HasPrefix(QByteArrayView bytes, const char *prefix, qsizetype n)
{
    return bytes.size() >= n && std::memcmp(bytes.data(), prefix, size_t(n)) == 0;
}

bool IsAscii(QByteArrayView bytes)
{
    unsigned char any = 0;
    for (const char c : bytes) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

bool DecodeUtf8Lines(QByteArrayView bytes, QStringList &lines)
{
    lines.reserve(CountByteLines(bytes));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    return ForEachByteLine(bytes, [&](QByteArrayView line) {
        // Most statement lines are ASCII, which needs no decoder.
        if (IsAscii(line)) {
            lines.append(QString::fromLatin1(line));
            return true;
        }
        QString text = decoder.decode(line);
        if (decoder.hasError()) return false;
        lines.append(std::move(text));
        return true;
    });
}

bool DecodeUtf16Lines(QByteArrayView bytes, QStringDecoder::Encoding encoding, QStringList &lines)
{
    // A cut last code unit is as invalid as a broken surrogate pair.
    if (bytes.size() % 2 != 0) return false;
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return false;
    lines = rtl::SplitLines(text);
    return true;
}

} // namespace

bool ReadStatementBytes(const QString &fileName, QByteArray &bytes)
{
    bytes.clear();
    if (!QFileInfo(fileName).isFile()) return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        bytes.clear();
        return false;
    }
    return true;
}

bool DecodeUnicodeLines(QByteArrayView bytes, QStringList &lines)
{
    lines.clear();
    bool ok = false;
    if (HasPrefix(bytes, "\xEF\xBB\xBF", 3))
        ok = DecodeUtf8Lines(bytes.sliced(3), lines);
    else if (HasPrefix(bytes, "\xFF\xFE", 2))
        ok = DecodeUtf16Lines(bytes.sliced(2), QStringDecoder::Utf16LE, lines);
    else if (HasPrefix(bytes, "\xFE\xFF", 2))
        ok = DecodeUtf16Lines(bytes.sliced(2), QStringDecoder::Utf16BE, lines);
    else
        ok = DecodeUtf8Lines(bytes, lines);
    if (!ok) lines.clear();
    return ok;
}

QStringList DecodeEightBitLines(QByteArrayView bytes)
{
    QStringList lines;
    lines.reserve(CountByteLines(bytes));
    ForEachByteLine(bytes, [&lines](QByteArrayView line) {
        // A view of the bytes, not a copy: the table decoder takes a QByteArray.
        lines.append(rtl::DecodeWindows1252(QByteArray::fromRawData(line.data(), line.size())));
        return true;
    });
    return lines;
}

bool ReadStatementFile(const QString &fileName, QStringList &lines, TStatementReading *reading)
{
    lines.clear();
    TStatementReading used = TStatementReading::None;
    QByteArray bytes;
    bool haveBytes = ReadStatementBytes(fileName, bytes);

    if (haveBytes && DecodeUnicodeLines(bytes, lines)) {
        used = TStatementReading::Unicode;
    } else {
        if (!haveBytes) haveBytes = ReadStatementBytes(fileName, bytes);
        if (haveBytes) {
            lines = DecodeEightBitLines(bytes);
            used = TStatementReading::EightBit;
        }
    }

    bool loaded = true;
    if (lines.isEmpty()) {
        if (!haveBytes) haveBytes = ReadStatementBytes(fileName, bytes);
        if (haveBytes) {
            lines = DecodeEightBitLines(bytes);
            used = TStatementReading::WholeEightBit;
        } else {
            loaded = false;
            used = TStatementReading::None;
        }
    }
    if (reading) *reading = used;
    return loaded;
}
