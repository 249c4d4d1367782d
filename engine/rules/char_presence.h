#pragma once
// Which characters a text holds, so that a long chain of searches can skip
// the needles that cannot occur. MayHold answers false only when some
// character of the needle is surely absent; it never rules out a real hit.
#include <QStringView>
#include <bitset>

struct CharSet {
    std::bitset<128> ascii;
    bool other = false; // some character outside ASCII

    // With foldCase, characters count as case-insensitive searches compare
    // them (Unicode case folding, character by character).
    static CharSet Of(QStringView s, bool foldCase = false);
};

class CharPresence {
public:
    explicit CharPresence(QStringView s, bool foldCase = false) : FSet(CharSet::Of(s, foldCase)) {}
    // needle must be built with the same foldCase.
    bool MayHold(const CharSet &needle) const
    {
        return (needle.ascii & ~FSet.ascii).none() && (!needle.other || FSet.other);
    }

private:
    CharSet FSet;
};
