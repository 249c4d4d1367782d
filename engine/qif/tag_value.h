#pragma once
// One QIF line split into its record code and its value.
#include <QString>

struct TagValue {
    QString Tag;       // the record code: first character; first two when the first is "K"
    QString SubTag;    // "M" and "!" lines with ":": the trimmed text before the first ":"
    QString Value;     // the text after the code; for such lines the trimmed text after the first ":"
    QString FullValue; // the whole text after the code, never split
};

// Splits one line. The line is trimmed (every character <= U+0020 at both
// ends); a leading double quote is dropped, with a trailing one, when the text
// is longer than the quote alone. Empty or one-character lines give empty
// fields where there is nothing to take: no position is read past the end.
TagValue getQIFValue(const QString &line);
