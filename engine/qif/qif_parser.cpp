/*
 * Entry points of the QIF reader. ParseFile reads and decodes a whole file into lines and passes
 * them to ParseStrings, which runs one TQIFReading over them, so no reading state outlives a call.
 * The remap options are process-wide globals: SetRemap overwrites them, and each kept record is
 * remapped with their values when it closes, so a change reaches every later reading.
 */
#include "qif/qif_parser.h"

#include "qif/qif_reading.h"
#include "rtl/statement_lines.h"
#include "rtl/statement_text.h"

#include <QFile>

TRemapSource QIFPayeeAs = rsUnchanged;
TRemapSource QIFMemoAs = rsUnchanged;
TRemapSource QIFCheckAs = rsUnchanged;
TRemapSource QIFCategoryAs = rsUnchanged;

namespace {
// With no "/", lastIndexOf gives -1 and the whole name is kept; "in/bank.qif" gives "bank.qif".
QString WithoutFolders(const QString &filename) { return filename.mid(filename.lastIndexOf(u'/') + 1); }

// The file's lines (views into its text, which they keep alive). False when
// it cannot be read.
bool LoadLines(const QString &filename, TStatementLines &lines)
{
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly)) return false;
    lines = TStatementLines::Split(rtl::DecodeStatementText(file.readAll()).Text);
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
        TStatementLines lines;
        // A file that cannot be opened returns 0, as a file with no transaction does.
        if (!LoadLines(filename, lines)) return 0;
        return ParseStrings(lines.Lines(), filename, LoadCallback, ViewCallback, ViewCategoryCallback,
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
