#include "loading/statement_file.h"

#include "rtl/encoding.h"
#include "rtl/stray_bytes.h"
#include "rtl/text_kind.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <system_error>
#include <utility>

namespace {

bool HasPrefix(QByteArrayView bytes, const char *prefix, qsizetype n)
{
    return bytes.size() >= n && std::memcmp(bytes.data(), prefix, size_t(n)) == 0;
}

// Eight bytes at a time: the compiler does not always vectorise a loop over
// single bytes, and this runs over every byte of most files.
bool IsAscii(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const qsizetype n = bytes.size();
    quint64 any = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, sizeof word);
        any |= word;
    }
    for (; i < n; ++i) any |= static_cast<unsigned char>(p[i]);
    return (any & 0x8080808080808080ULL) == 0;
}

TStatementLines SplitText(QString text, QByteArrayView bytes)
{
    rtl::DropNulCharacters(text, bytes);
    return TStatementLines::Split(std::move(text));
}

// Bytes that are not valid UTF-8: UTF-8 with stray bytes, or no UTF-8 at all
// (false). A UTF-8 byte-order mark before them (marked) is taken at its word.
bool DecodeStrayUtf8Lines(QByteArrayView bytes, bool marked, TStatementLines &lines)
{
    if (!marked && !rtl::IsUtf8WithStrayBytes(bytes)) return false;
    lines = SplitText(rtl::DecodeUtf8WithStrayBytes(bytes), bytes);
    return true;
}

bool DecodeUtf8Lines(QByteArrayView bytes, bool marked, TStatementLines &lines)
{
    // Most statements are ASCII, which needs no decoder.
    if (IsAscii(bytes)) {
        lines = SplitText(QString::fromLatin1(bytes), bytes);
        return true;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return DecodeStrayUtf8Lines(bytes, marked, lines);
    lines = SplitText(std::move(text), bytes);
    return true;
}

bool HasUtf16Mark(QByteArrayView bytes)
{
    return HasPrefix(bytes, "\xFF\xFE", 2) || HasPrefix(bytes, "\xFE\xFF", 2);
}

// A UTF-16 mark is taken at its word; the bytes after a UTF-8 mark (or
// without any) are looked at.
rtl::TTextKind TextKindOf(QByteArrayView bytes)
{
    if (HasUtf16Mark(bytes)) return rtl::TTextKind::Text;
    if (HasPrefix(bytes, "\xEF\xBB\xBF", 3)) bytes = bytes.sliced(3);
    return rtl::SniffTextKind(bytes);
}

bool DecodeUnicodeLinesAs(QByteArrayView bytes, rtl::TTextKind kind, TStatementLines &lines)
{
    lines = TStatementLines();
    bool ok = false;
    if (HasPrefix(bytes, "\xEF\xBB\xBF", 3))
        ok = DecodeUtf8Lines(bytes.sliced(3), true, lines);
    else if (HasUtf16Mark(bytes)) {
        // A file cut short is read as far as it goes, as one without a mark.
        const auto order = bytes.front() == '\xFF' ? rtl::TTextKind::Utf16LE : rtl::TTextKind::Utf16BE;
        lines = SplitText(rtl::DecodeUtf16Text(bytes.sliced(2), order), bytes);
        ok = true;
    } else if (kind == rtl::TTextKind::Utf16LE || kind == rtl::TTextKind::Utf16BE) {
        lines = SplitText(rtl::DecodeUtf16Text(bytes, kind), bytes);
        ok = true;
    } else
        ok = DecodeUtf8Lines(bytes, false, lines);
    if (!ok) lines = TStatementLines();
    return ok;
}

void SetReason(QString *reason, const QString &text)
{
    if (reason) *reason = text;
}

QString SystemReason(int code) { return QString::fromStdString(std::generic_category().message(code)); }

// Why a name that is no regular file cannot be read. For a name that does
// not exist the system tells its own reason (no such file, a path through
// something that is no folder, a folder that may not be searched); it is
// asked without opening anything, since opening a pipe would wait.
QString NotAFileReason(const QString &fileName, const QFileInfo &info)
{
    if (info.isDir()) return SystemReason(EISDIR);
    struct stat status;
    if (info.exists() || ::stat(QFile::encodeName(fileName).constData(), &status) == 0)
        return QStringLiteral("Not a regular file");
    return SystemReason(errno);
}

} // namespace

bool ReadStatementBytes(const QString &fileName, QByteArray &bytes, QString *reason)
{
    bytes.clear();
    SetReason(reason, QString());
    const QFileInfo info(fileName);
    if (!info.isFile()) {
        SetReason(reason, NotAFileReason(fileName, info));
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        SetReason(reason, file.errorString());
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        SetReason(reason, file.errorString());
        bytes.clear();
        return false;
    }
    return true;
}

bool DecodeUnicodeLines(QByteArrayView bytes, TStatementLines &lines)
{
    return DecodeUnicodeLinesAs(bytes, TextKindOf(bytes), lines);
}

TStatementLines DecodeEightBitLines(QByteArrayView bytes)
{
    // A view of the bytes, not a copy: the table decoder takes a QByteArray.
    return SplitText(rtl::DecodeWindows1252(QByteArray::fromRawData(bytes.data(), bytes.size())), bytes);
}

bool ReadStatementFile(const QString &fileName, TStatementLines &lines, TStatementReading *reading, QString *reason)
{
    lines = TStatementLines();
    SetReason(reason, QString());
    TStatementReading used = TStatementReading::None;
    QByteArray bytes;
    bool haveBytes = false;
    rtl::TTextKind kind = rtl::TTextKind::Text;
    // Each reading reads the bytes unless an earlier one has; the kind of
    // text is told once, from the bytes first read.
    const auto read = [&] {
        if (!haveBytes && ReadStatementBytes(fileName, bytes, reason)) {
            haveBytes = true;
            kind = TextKindOf(bytes);
        }
        return haveBytes;
    };

    // Content that is no text at all gets no reading: every one of them
    // would turn it into lines of junk, and the readers into junk rows.
    const auto isText = [&] { return kind != rtl::TTextKind::NotText; };
    if (read() && isText()) {
        if (DecodeUnicodeLinesAs(bytes, kind, lines)) {
            used = TStatementReading::Unicode;
        } else {
            lines = DecodeEightBitLines(bytes);
            used = TStatementReading::EightBit;
        }
    } else if (read() && isText()) {
        lines = DecodeEightBitLines(bytes);
        used = TStatementReading::EightBit;
    }

    bool loaded = true;
    if (lines.isEmpty()) {
        if (!read()) {
            loaded = false;
            used = TStatementReading::None;
        } else if (!isText()) {
            used = TStatementReading::NotText;
        } else {
            lines = DecodeEightBitLines(bytes);
            used = TStatementReading::WholeEightBit;
        }
    }
    if (reading) *reading = used;
    if (loaded) SetReason(reason, QString());
    return loaded;
}
