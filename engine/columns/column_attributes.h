#pragma once
// Display width and alignment of a transaction column, from a fixed table of
// captions. Captions are matched exactly (case and blanks count).
#include <QStringView>

struct TParsedColumnAttributes {
    bool RightAligned = false; // text aligned to the trailing edge
    int WidthInChars = 0;      // width in character units (the grid uses 13 pixels each)
};

// Builds the record; width first, unlike the field order.
TParsedColumnAttributes ParsedColumnAttributes(int width, bool rightAligned);

// Sets both fields when the caption is in the table; for any other caption the
// record stays exactly as passed, so a caller can carry attributes over from
// one column to the next.
void GetParsedColumnAttributes(QStringView caption, TParsedColumnAttributes &attributes);
