/*
 * Makes test bytes that are the same on every run: random bytes from a seeded mt19937, and UTF-16
 * encodings of a QString.
 */
#include "made_bytes.h"

#include <random>

QByteArray RandomBytes(qsizetype size, unsigned seed)
{
    // mt19937's output is fixed by the standard; the distributions' is not.
    std::mt19937 generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    // Only the low byte of each 32-bit output is kept.
    for (char &b : bytes) b = char(generator() & 0xFF);
    return bytes;
}

QByteArray Utf16Bytes(const QString &text, bool littleEndian)
{
    QByteArray out;
    out.reserve(2 * text.size());
    for (const QChar c : text) {
        // For U+00E9, hi is 0x00 and lo is 0xE9, giving E9 00 in little-endian order and 00 E9 in
        // big-endian order.
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out.append(littleEndian ? lo : hi);
        out.append(littleEndian ? hi : lo);
    }
    return out;
}
