#pragma once
// Text measuring for the layout engine: fonts resolved at a fixed resolution
// without hinting, so widths and line heights scale linearly and the lines
// found here fit on every device the renderer draws on.
// Needs a QGuiApplication (fonts).
#include "report/prepared.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <memory>
#include <vector>

// The QFont the report measures and draws a template font with.
QFont ReportQFont(const TReportFont &font);

class TTextMeasurer {
public:
    TTextMeasurer();
    ~TTextMeasurer();
    TTextMeasurer(const TTextMeasurer &) = delete;
    TTextMeasurer &operator=(const TTextMeasurer &) = delete;

    // The index of the font in Fonts(), added on first use.
    int FontIndex(const TReportFont &font);
    const std::vector<TPreparedFont> &Fonts() const { return FFonts; }

    // The text broken into lines at its line breaks and, with wordWrap, at
    // word boundaries (anywhere inside a word wider than the width).
    // A line still wider than the width (any line without wordWrap) keeps
    // only its leading characters that fit: a text never leaves its box.
    // Returns the lines joined by "\n" and their number in lineCount.
    QString Lines(const QString &text, int fontIndex, double widthMm, bool wordWrap, int &lineCount);

    // The advance width of one line of text, in millimetres.
    double Width(const QString &line, int fontIndex) const;

private:
    struct Entry;
    void WrapParagraph(const QString &paragraph, Entry &e, double width, QString &out, int &lineCount);

    QImage FDevice; // only its resolution matters
    std::vector<TPreparedFont> FFonts;
    std::vector<std::unique_ptr<Entry>> FEntries;
};
