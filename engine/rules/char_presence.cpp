/*
 * Builds a CharSet from a text: ASCII characters as bits, any other as one flag.
 */
#include "rules/char_presence.h"

CharSet CharSet::Of(QStringView s, bool foldCase)
{
    CharSet set;
    for (const QChar c : s) {
        char16_t k = c.unicode();
        if (foldCase) {
            // 'A' (65) becomes 'a' (97).
            if (k >= 'A' && k <= 'Z') k = char16_t(k + 32);
            else if (k >= 128) k = c.toCaseFolded().unicode(); // the Kelvin sign folds to "k"
        }
        if (k < 128) set.ascii.set(k);
        else set.other = true;
    }
    return set;
}
