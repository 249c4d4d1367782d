#pragma once
// What the characters of one QIF line tell.
#include <QString>
#include <QStringView>

struct TQIFLineMarks {
    // The line, as the file holds it, carries a character that no statement
    // writes and that a binary file (a picture, an archive, random bytes) is
    // full of: a control other than tab (U+0000-U+001F), DEL, a C1 control
    // (U+0080-U+009F: what an 8-bit reading makes of an undefined byte; not
    // U+0096, an en dash taken over as a code point, a minus in amounts) or
    // U+FFFD (a byte that could not be decoded). Real files carry such a
    // character now and then (an escape in a payee); a line of junk nearly
    // always does.
    bool Junk = false;
    // The line holds a character that shows as a blank in a value
    // (rtl::IsUnprintableChar).
    bool Blanks = false;
};

TQIFLineMarks MarksOfLine(QStringView line);
