/*
 * FNV-1a hashing and small helpers for choosing, comparing and joining texts.
 */
#include "rules/utils.h"

#include <QByteArray>
#include <cstdint>

QString FNV1aHash(const QString &s)
{
    constexpr std::uint32_t kOffsetBasis = 2166136261u;
    constexpr std::uint32_t kPrime = 16777619u;
    std::uint32_t hash = kOffsetBasis;
    // Hashing UTF-8 bytes makes each non-ASCII character count as two to four bytes.
    const QByteArray bytes = s.toUtf8();
    for (const char b : bytes) {
        hash ^= static_cast<unsigned char>(b);
        hash *= kPrime; // wraps modulo 2^32
    }
    return QString::number(hash);
}

int maxint(int a, int b) { return a > b ? a : b; }

QString iif(bool condition, const QString &a, const QString &b) { return condition ? a : b; }

QString join(const QString &separator, const QStringList &list, const TPrepareFunction &transform)
{
    QString result;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0) result += separator;
        // A null transform passes entries unchanged; an empty list yields an empty string.
        result += transform ? transform(list.at(i)) : list.at(i);
    }
    return result;
}
