#include "report/measure.h"

#include <QFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>
#include <array>

namespace {
constexpr double kDpi = 1200.0;
constexpr double kPxPerMm = kDpi / 25.4;

void DropTrailingBlanks(QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ') --end;
    text.truncate(end);
}

// The longest leading part of a line, in whole characters, no wider than
// width. The start is kept whatever the alignment: in a number it holds the
// significant digits, in a name the part a reader looks for.
QString LeadingPartThatFits(const QString &line, const QFontMetricsF &metrics, double width)
{
    std::vector<qsizetype> ends; // where each character (grapheme) ends
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
    for (qsizetype b = graphemes.toNextBoundary(); b > 0; b = graphemes.toNextBoundary()) ends.push_back(b);
    // Advances grow with the prefix: search for the last end that fits.
    size_t fit = 0, over = ends.size(); // ends[fit - 1] fits (or nothing), ends[over - 1] does not
    while (over - fit > 1) {
        const size_t mid = fit + (over - fit) / 2;
        if (metrics.horizontalAdvance(line.left(ends[mid - 1])) <= width) fit = mid;
        else over = mid;
    }
    QString part = fit > 0 ? line.left(ends[fit - 1]) : QString();
    DropTrailingBlanks(part);
    return part;
}
} // namespace

// The font resolved for the measuring device and its metrics.
struct TTextMeasurer::Entry {
    QFont Font;
    QFontMetricsF Metrics;
    std::array<double, 128> AsciiAdvances{}; // px, of each printable ASCII character
    double PairAllowance = 0;               // px, more than kerning ever moves a pair apart

    Entry(const QFont &f, const QPaintDevice *pd) : Font(f, pd), Metrics(Font, pd)
    {
        for (char16_t c = 0x20; c < 0x7F; ++c) AsciiAdvances[c] = Metrics.horizontalAdvance(QChar(c));
        PairAllowance = 0.1 * Metrics.height();
    }

    // True when the text is surely no wider than width, found without
    // shaping it (most cells are far narrower than their boxes): printable
    // ASCII only, measured as its characters' own advances plus the allowance
    // for every pair.
    bool SurelyFits(const QString &text, double width) const
    {
        double sum = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < 0x20 || u >= 0x7F) return false;
            sum += AsciiAdvances[u] + PairAllowance;
        }
        return sum <= width;
    }

    bool Fits(const QString &text, double width) const
    {
        return SurelyFits(text, width) || Metrics.horizontalAdvance(text) <= width;
    }
};

// A font as the report draws it: hinting off, so that metrics do not depend
// on the device's resolution.
QFont ReportQFont(const TReportFont &font)
{
    QFont f(font.Name);
    f.setPointSizeF(font.Size);
    f.setBold(font.Bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

TTextMeasurer::TTextMeasurer() : FDevice(1, 1, QImage::Format_ARGB32)
{
    const int dpm = int(kDpi / 0.0254 + 0.5);
    FDevice.setDotsPerMeterX(dpm);
    FDevice.setDotsPerMeterY(dpm);
}

TTextMeasurer::~TTextMeasurer() = default;

int TTextMeasurer::FontIndex(const TReportFont &font)
{
    for (size_t i = 0; i < FFonts.size(); ++i)
        if (FFonts[i].Font == font) return int(i);
    auto e = std::make_unique<Entry>(ReportQFont(font), &FDevice);
    TPreparedFont pf;
    pf.Font = font;
    pf.Ascent = e->Metrics.ascent() / kPxPerMm;
    pf.LineHeight = e->Metrics.lineSpacing() / kPxPerMm;
    FFonts.push_back(pf);
    FEntries.push_back(std::move(e));
    return int(FFonts.size()) - 1;
}

void TTextMeasurer::WrapParagraph(const QString &paragraph, Entry &e, double width, QString &out, int &lineCount)
{
    // Most cells fit on one line: at most one width measurement decides that.
    if (e.Fits(paragraph, width)) {
        if (lineCount > 0) out += u'\n';
        out += paragraph;
        ++lineCount;
        return;
    }
    QTextLayout layout(paragraph, e.Font, &FDevice);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        QString text = paragraph.mid(line.textStart(), line.textLength());
        DropTrailingBlanks(text); // the blank at the break
        // Measured on its own, as it is drawn; only a character wider than the
        // whole width is left over.
        if (!e.Fits(text, width)) text = LeadingPartThatFits(text, e.Metrics, width);
        if (lineCount > 0) out += u'\n';
        out += text;
        ++lineCount;
    }
    layout.endLayout();
}

QString TTextMeasurer::Lines(const QString &text, int fontIndex, double widthMm, bool wordWrap, int &lineCount)
{
    lineCount = 0;
    QString out;
    Entry &e = *FEntries.at(size_t(fontIndex));
    const double width = std::max(widthMm, 1.0) * kPxPerMm;
    // Line breaks: CR LF, LF or CR; a break at the very end opens no line.
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start <= n) {
        qsizetype stop = start;
        while (stop < n && text.at(stop) != u'\n' && text.at(stop) != u'\r') ++stop;
        const QString paragraph = text.mid(start, stop - start);
        if (wordWrap) {
            WrapParagraph(paragraph, e, width, out, lineCount);
        } else {
            if (lineCount > 0) out += u'\n';
            out += e.Fits(paragraph, width) ? paragraph : LeadingPartThatFits(paragraph, e.Metrics, width);
            ++lineCount;
        }
        if (stop >= n) break;
        start = stop + ((text.at(stop) == u'\r' && stop + 1 < n && text.at(stop + 1) == u'\n') ? 2 : 1);
        if (start >= n) break;
    }
    return out;
}

double TTextMeasurer::Width(const QString &line, int fontIndex) const
{
    return FEntries.at(size_t(fontIndex))->Metrics.horizontalAdvance(line) / kPxPerMm;
}
