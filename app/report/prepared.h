#pragma once
// Prepared pages: the report laid out, ready to be drawn on any device.
// Positions are millimetres from the paper's top-left corner; every text is
// already broken into its lines (joined by "\n"), so drawing never wraps and
// every device shows the same lines; a text too wide for its object may be
// drawn in a smaller size of the object's font. A text holds only what fits its box:
// lines no wider than the box within its padding, and no more lines than its
// height takes (but always the first).
#include "report/template.h"

#include <QRectF>
#include <QString>
#include <vector>

struct TPreparedFont {
    TReportFont Font;
    double Ascent = 0;     // mm
    double LineHeight = 0; // mm, from one baseline to the next
};

struct TPreparedText {
    QRectF Rect;  // mm: the cell's box; nothing is drawn outside it
    QString Text; // lines joined by "\n"
    int FontIndex = 0;
    // mm: the lines start this much lower, so a text drawn smaller keeps its
    // object's baseline (a float: it fits beside FontIndex, and a page holds
    // thousands of texts)
    float LineShift = 0;
    THAlign Align = THAlign::Left;
    bool FrameTop = false;
    bool FrameBottom = false;
};

struct TPreparedPage {
    std::vector<TPreparedText> Items;
};

struct TPreparedReport {
    TReportPageSetup Page;
    double GapX = 0, GapY = 0, FrameWidth = 0;
    int PreviewZoom = 100;
    std::vector<TPreparedFont> Fonts;
    std::vector<TPreparedPage> Pages;

    int PageCount() const { return int(Pages.size()); }
};
