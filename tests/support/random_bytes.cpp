#include "random_bytes.h"

#include <random>

QByteArray RandomBytes(qsizetype size, unsigned seed)
{
    // mt19937's output is fixed by the standard; the distributions' is not.
    std::mt19937 generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &b : bytes) b = char(generator() & 0xFF);
    return bytes;
}
