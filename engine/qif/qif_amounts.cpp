#include "qif/qif_amounts.h"

#include "qif/qif_line_text.h"
#include "qif/qif_sections.h"

namespace {

bool IsAmountCode(QChar code, TQIFSection section)
{
    switch (section) {
    case TQIFSection::Transactions:
    case TQIFSection::Memorized:
        return code == u'T' || code == u'U' || code == u'$' || code == u'I' || code == u'Q' || code == u'O';
    case TQIFSection::Categories: return code == u'B';
    default: return false;
    }
}

} // namespace

TDecimalMark QIFDecimalMarkOf(const QStringList &lines)
{
    bool point = false, comma = false;
    TQIFSectionWalk walk;
    for (const QString &line : lines) {
        qsizetype at;
        const QChar code = walk.Next(line, at);
        if (!IsAmountCode(code, walk.Section())) continue;
        // Junk after a statement often starts a line with an amount's code
        // and carries a point or a comma somewhere: it has no say.
        if (MarksOfLine(line).Junk) continue;
        switch (DecimalMarkShownBy(QStringView(line).sliced(at + 1))) {
        case TDecimalMark::Point: point = true; break;
        case TDecimalMark::Comma: comma = true; break;
        default: break;
        }
        if (point && comma) return TDecimalMark::Locale;
    }
    return point ? TDecimalMark::Point : comma ? TDecimalMark::Comma : TDecimalMark::Locale;
}
