#pragma once
// Text routines with the run-time behaviour the engine's rules are written
// against. They differ from QString's own on purpose:
//  - Trim removes every character <= U+0020 at both ends, and nothing else
//    (QString::trimmed also strips U+00A0/U+0085 and keeps U+0001..U+0008).
//  - Positions are 1-based; 0 means "not found"; an empty needle is never found.
//  - Copy clamps its index and count; it never reads outside the text.
//  - UpperAscii/LowerAscii change a..z/A..Z only and keep the length.
//    UpperLocale uses the full case mapping and may change the length, so a
//    position found in its result must never be used on the original text.
#include <QString>
#include <QStringList>
#include <QStringView>

namespace rtl {

QString Trim(const QString &s);
QString TrimLeft(const QString &s);
QString TrimRight(const QString &s);

QString UpperAscii(const QString &s);
QString LowerAscii(const QString &s);
QString UpperLocale(const QString &s);
QString LowerLocale(const QString &s);

// 1-based position of the first occurrence of sub in s at or after offset
// (1-based); 0 when not found, when sub is empty or offset is out of range.
int Pos(QStringView sub, QStringView s, int offset = 1);
// Same, without regard to ASCII letter case.
int PosText(QStringView sub, QStringView s, int offset = 1);

// Up to count characters of s starting at the 1-based index; clamped.
QString Copy(const QString &s, int index, int count);
QString LeftStr(const QString &s, int count);
QString RightStr(const QString &s, int count);
// Deletes up to count characters at the 1-based index; clamped.
void Delete(QString &s, int index, int count);

// Equality without regard to ASCII letter case.
bool SameText(QStringView a, QStringView b);
bool StartsText(QStringView prefix, QStringView s);
bool EndsText(QStringView suffix, QStringView s);

// Every occurrence of from replaced by to; an empty from changes nothing.
QString ReplaceAll(const QString &s, const QString &from, const QString &to);
QString ReplaceAllText(const QString &s, const QString &from, const QString &to);

// Integer text: blanks are not accepted; optional sign, decimal digits,
// 32-bit range; "$" or "0x" prefixes hexadecimal. Anything else fails.
bool TryStrToInt(QStringView s, int &value);
int StrToIntDef(QStringView s, int def);
bool TryStrToInt64(QStringView s, qint64 &value);

// Character tests on code units.
inline bool IsAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
inline bool IsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

} // namespace rtl
