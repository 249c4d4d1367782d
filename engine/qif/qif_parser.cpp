#include "qif/qif_parser.h"

#include "qif/qif_reading.h"
#include "rtl/encoding.h"
#include "rtl/lines.h"

#include <QFile>

TRemapSource QIFPayeeAs = rsUnchanged;
TRemapSource QIFMemoAs = rsUnchanged;
TRemapSource QIFCheckAs = rsUnchanged;
TRemapSource QIFCategoryAs = rsUnchanged;

namespace {
QString WithoutFolders(const QString &filename) { return filename.mid(filename.lastIndexOf(u'/') + 1); }

// The file's lines as UTF-8 (a byte-order mark decides when there is one);
// when that gives no line, as the 8-bit code page. False when it cannot be read.
bool LoadLines(const QString &filename, QStringList &lines)
{
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    QString text;
    rtl::TTextEncoding encoding;
    if (rtl::TryDecodeWithBom(bytes, text, encoding) || rtl::TryDecodeUtf8Strict(bytes, text))
        lines = rtl::SplitLines(text);
    if (lines.isEmpty()) lines = rtl::SplitLines(rtl::DecodeWindows1252(bytes));
    return true;
}
} // namespace

int TQIFParser::ParseStrings(const QStringList &list, const QString &filename, const TLoadCallback &LoadCallback,
                             const TImportItemCallback &ViewCallback,
                             const TImportCategoryItemCallback &ViewCategoryCallback,
                             const TImportMemorizedItemCallback &ViewMemorizedCallback,
                             const TImportResetCallback &, const QString &aDateFormat, const QString &aCurrency)
{
    TQIFReading reading(WithoutFolders(filename), LoadCallback, ViewCallback, ViewCategoryCallback,
                        ViewMemorizedCallback, aDateFormat, aCurrency);
    return reading.Read(list);
}

int TQIFParser::ParseFile(const QString &filename, const TLoadCallback &LoadCallback,
                          const TImportItemCallback &ViewCallback,
                          const TImportCategoryItemCallback &ViewCategoryCallback,
                          const TImportMemorizedItemCallback &ViewMemorizedCallback,
                          const TImportResetCallback &ResetCallback, const QString &aDateFormat,
                          const QString &aCurrency)
{
    try {
        QStringList lines;
        if (!LoadLines(filename, lines)) return 0;
        return ParseStrings(lines, filename, LoadCallback, ViewCallback, ViewCategoryCallback,
                            ViewMemorizedCallback, ResetCallback, aDateFormat, aCurrency);
    } catch (...) {
        return 0;
    }
}

void TQIFParser::SetRemap(TRemapSource PayeeAs, TRemapSource MemoAs, TRemapSource CheckAs, TRemapSource CategoryAs)
{
    QIFPayeeAs = PayeeAs;
    QIFMemoAs = MemoAs;
    QIFCheckAs = CheckAs;
    QIFCategoryAs = CategoryAs;
}
