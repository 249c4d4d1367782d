#pragma once
// Which of "." and "," an amount text's own form shows as its decimal mark,
// and the choice that settles the texts whose form leaves it open.
#include <QChar>
#include <QStringView>
#include <cstdint>

// What settles the decimal mark of an amount whose form leaves it open: a
// single comma followed by three digits ("1,234") or by none ("12,"), or
// points that may group thousands ("1.234", "1.234.567").
enum class TDecimalMark : uint8_t {
    // The locale: such a comma is the decimal mark under a "," decimal
    // separator and groups thousands under any other; points stay decimal.
    Locale,
    // The file writes a decimal point: such a comma groups thousands.
    Point,
    // The file writes a decimal comma: a single comma is the decimal mark,
    // and points that group thousands by their form go.
    Comma,
    // The file groups no thousands (OFX): a single comma is the decimal
    // mark, as a single point is.
    Ungrouped,
};

// A thousands mark other than "." and ",": the blanks (space, no-break,
// narrow no-break, thin and figure space) and the apostrophes ("'", U+2019)
// locales group with, and the Arabic and Adlam group marks (U+066C, U+2E41).
// Amount texts read every one of them as a blank between digits, so a comma
// after one is the decimal mark ("1 234,56", "1'234,567").
inline bool IsBlankGroupMark(QChar c)
{
    switch (c.unicode()) {
    case u' ': case u'\'': case 0x00A0: case 0x066C: case 0x2007: case 0x2009: case 0x2019: case 0x202F: case 0x2E41:
        return true;
    default:
        return false;
    }
}

// Whether the separators from position first on group thousands: one to
// three digits before the first, not starting with 0, and exactly three
// digits after each, with no further separator after the last group.
bool GroupsThousands(QStringView text, qsizetype first, QChar separator);

// The decimal mark an amount text shows by its own form, read off the text
// as written (signs, currency and markers around the number do not count):
// Point for "12.50", "12.5", "1,234.56", "1,234,567", "1234.567", "0.500";
// Comma for "12,50", "1.234,56", "1 234,56", "1.234.567", "1234,567" (any
// blank group mark before the comma counts as the blank). Locale
// for a text whose form leaves it open: a single separator with three digits
// after it and one to three before ("1,234", "1.234"), a separator with no
// digit after it, or no separator at all.
TDecimalMark DecimalMarkShownBy(QStringView text);
