/*
 * Chooses a statement reader from the file name's extension and passes it the lines and callbacks.
 * ReaderFor makes the choice and GetImportTransactions dispatches on it. Only the QIF reader
 * receives the category, memorized and reset callbacks, the date format and the currency; the OFX
 * reader gets the load and item callbacks alone.
 */
#include "reader/parser_helper.h"

#include "ofx/ofx_parser.h"
#include "qif/qif_parser.h"
#include "rtl/text.h"

TParserHelper::TReaderKind TParserHelper::ReaderFor(const QString &filename)
{
    const qsizetype slash = filename.lastIndexOf(u'/');
    const qsizetype dot = filename.lastIndexOf(u'.');
    QString ext;
    // Only '/' counts as a path separator. When the last dot is not after it, as in "dir.v2/stmt"
    // or "stmt", the extension stays empty.
    if (dot > slash) ext = rtl::UpperAscii(filename.mid(dot + 1));
    // A substring test, as the readers have always been chosen: tails of the
    // five names (and the empty extension) choose the OFX-family reader too.
    if (QStringLiteral("OFX,QFX,OFC,QBO,ASO,").contains(ext + u','))
        return TReaderKind::OFX;
    // This is an exact comparison: "qif" or "Qmtf" match after uppercasing, but no tail of them
    // does.
    if (ext == u"QIF" || ext == u"QMTF") return TReaderKind::QIF;
    return TReaderKind::None;
}

int TParserHelper::GetImportTransactions(const QStringList &list, const QString &filename,
                                         const QString &aDateFormat, const TLoadCallback &LoadCallback,
                                         const TImportItemCallback &ViewCallback,
                                         const TImportCategoryItemCallback &ViewCategoryCallback,
                                         const TImportMemorizedItemCallback &ViewMemorizedCallback,
                                         const TImportResetCallback &ResetCallback, const QString &aCurrency)
{
    switch (ReaderFor(filename)) {
    case TReaderKind::OFX:
        return TOFXParser::ParseStrings(list, filename, LoadCallback, ViewCallback);
    case TReaderKind::QIF:
        return TQIFParser::ParseStrings(list, filename, LoadCallback, ViewCallback, ViewCategoryCallback,
                                        ViewMemorizedCallback, ResetCallback, aDateFormat, aCurrency);
    case TReaderKind::None:
        break;
    }
    return 0;
}
