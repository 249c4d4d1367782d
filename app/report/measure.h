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

// What becomes of a text wider than its box.
enum class TFitMode {
    // Broken into lines at word boundaries, anywhere inside a word wider than
    // the box, never inside a character (grapheme). Every character stays, in
    // order; only the blanks at a break go (blanks, tabs, no-break and
    // ideographic spaces; a blank that carries a mark stays, with its mark,
    // at the end of its line). A paragraph's indentation stays with the first
    // piece of its first word, unless it leaves no room for a character.
    Wrap,
    // A value (number, date): drawn smaller until it fits, down to the floor
    // size; a value that does not fit even then shows the fill mark "###" in
    // its own size. A value is shown whole or not at all, never a part of it.
    Value,
    // Other text: drawn smaller until it fits, down to the floor size; beyond
    // that, cut in the middle with "…", keeping its start and (a little more
    // of) its end, where file names and references differ.
    Text,
};

struct TFittedText {
    QString Lines;     // joined by "\n"
    int LineCount = 0;
    int FontIndex = 0; // the object's font, or a smaller size of it
};

class TTextMeasurer {
public:
    TTextMeasurer();
    ~TTextMeasurer();
    TTextMeasurer(const TTextMeasurer &) = delete;
    TTextMeasurer &operator=(const TTextMeasurer &) = delete;

    // The index of the font in Fonts(), added on first use.
    int FontIndex(const TReportFont &font);
    const std::vector<TPreparedFont> &Fonts() const { return FFonts; }

    // The text broken into lines at its line breaks, each made to fit the
    // width as the mode says. Every line returned is no wider than the width
    // when measured alone with Width(), except a single character wider than
    // the whole width (a wrapped line) or a fill mark or "…" that has no room
    // at all (the renderer clips those to the box).
    TFittedText Fit(const QString &text, int fontIndex, double widthMm, TFitMode mode);

    // The advance width of one line of text, in millimetres.
    double Width(const QString &line, int fontIndex) const;

    // The smallest size, in points, a text of that size is drawn at to fit:
    // three fifths of it, not below 5 pt (nor above the size itself), on the
    // quarter-point steps shrunk texts use.
    static double FloorSize(double size);

private:
    struct Entry;
    void WrapParagraph(const QString &paragraph, const Entry &e, double width, TFittedText &out);
    void Shrink(const QStringList &paragraphs, int fontIndex, double width, TFitMode mode, TFittedText &out);
    int SizedFontIndex(int fontIndex, double size);

    QImage FDevice; // only its resolution matters
    std::vector<TPreparedFont> FFonts;
    std::vector<std::unique_ptr<Entry>> FEntries;
};
