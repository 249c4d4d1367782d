#include "loading/statement_file.h"

#include "rtl/encoding.h"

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

bool IsAscii(QByteArrayView bytes)
{
    unsigned char any = 0;
    for (const char c : bytes) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

bool DecodeUtf8Lines(QByteArrayView bytes, TStatementLines &lines)
{
    // Most statements are ASCII, which needs no decoder.
    if (IsAscii(bytes)) {
        lines = TStatementLines::Split(QString::fromLatin1(bytes));
        return true;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return false;
    lines = TStatementLines::Split(std::move(text));
    return true;
}

bool DecodeUtf16Lines(QByteArrayView bytes, QStringDecoder::Encoding encoding, TStatementLines &lines)
{
    // A cut last code unit is as invalid as a broken surrogate pair.
    if (bytes.size() % 2 != 0) return false;
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return false;
    lines = TStatementLines::Split(std::move(text));
    return true;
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
    lines = TStatementLines();
    bool ok = false;
    if (HasPrefix(bytes, "\xEF\xBB\xBF", 3))
        ok = DecodeUtf8Lines(bytes.sliced(3), lines);
    else if (HasPrefix(bytes, "\xFF\xFE", 2))
        ok = DecodeUtf16Lines(bytes.sliced(2), QStringDecoder::Utf16LE, lines);
    else if (HasPrefix(bytes, "\xFE\xFF", 2))
        ok = DecodeUtf16Lines(bytes.sliced(2), QStringDecoder::Utf16BE, lines);
    else
        ok = DecodeUtf8Lines(bytes, lines);
    if (!ok) lines = TStatementLines();
    return ok;
}

TStatementLines DecodeEightBitLines(QByteArrayView bytes)
{
    // A view of the bytes, not a copy: the table decoder takes a QByteArray.
    return TStatementLines::Split(rtl::DecodeWindows1252(QByteArray::fromRawData(bytes.data(), bytes.size())));
}

bool ReadStatementFile(const QString &fileName, TStatementLines &lines, TStatementReading *reading, QString *reason)
{
    lines = TStatementLines();
    SetReason(reason, QString());
    TStatementReading used = TStatementReading::None;
    QByteArray bytes;
    bool haveBytes = ReadStatementBytes(fileName, bytes, reason);

    if (haveBytes && DecodeUnicodeLines(bytes, lines)) {
        used = TStatementReading::Unicode;
    } else {
        if (!haveBytes) haveBytes = ReadStatementBytes(fileName, bytes, reason);
        if (haveBytes) {
            lines = DecodeEightBitLines(bytes);
            used = TStatementReading::EightBit;
        }
    }

    bool loaded = true;
    if (lines.isEmpty()) {
        if (!haveBytes) haveBytes = ReadStatementBytes(fileName, bytes, reason);
        if (haveBytes) {
            lines = DecodeEightBitLines(bytes);
            used = TStatementReading::WholeEightBit;
        } else {
            loaded = false;
            used = TStatementReading::None;
        }
    }
    if (reading) *reading = used;
    if (loaded) SetReason(reason, QString());
    return loaded;
}
