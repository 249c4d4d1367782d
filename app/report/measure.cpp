#include "report/measure.h"

#include <QFont>
#include <QTextLayout>
#include <QTextOption>

namespace {
constexpr double kDpi = 1200.0;
constexpr double kPxPerMm = kDpi / 25.4;
} // namespace

// The font resolved for the measuring device and its metrics.
struct TTextMeasurer::Entry {
    QFont Font;
    QFontMetricsF Metrics;
    Entry(const QFont &f, const QPaintDevice *pd) : Font(f, pd), Metrics(Font, pd) {}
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
    // Most cells fit on one line: one width measurement decides that.
    if (paragraph.isEmpty() || e.Metrics.horizontalAdvance(paragraph) <= width) {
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
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1) == u' ') --end; // the blank at the break
        text.truncate(end);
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
            out += paragraph;
            ++lineCount;
        }
        if (stop >= n) break;
        start = stop + ((text.at(stop) == u'\r' && stop + 1 < n && text.at(stop + 1) == u'\n') ? 2 : 1);
        if (start >= n) break;
    }
    return out;
}
