#include "loading/statement_file.h"

#include "rtl/statement_text.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <system_error>
#include <utility>

namespace {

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

bool ReadStatementFile(const QString &fileName, TStatementLines &lines, rtl::TTextEncoding *encoding, QString *reason)
{
    lines = TStatementLines();
    QByteArray bytes;
    if (!ReadStatementBytes(fileName, bytes, reason)) return false;
    rtl::TStatementText read = rtl::DecodeStatementText(bytes);
    bytes = QByteArray(); // the text alone is kept, for as long as the lines
    lines = TStatementLines::Split(std::move(read.Text));
    if (encoding) *encoding = read.Encoding;
    return true;
}
