#pragma once
// EnhanceMemo over a whole statement. Its result depends on the payee and memo
// texts alone, and a statement repeats the same few pairs over and over (the
// OFX reader even hands out one shared text per recurring payee and memo), so
// the result is remembered per pair: a repeat gets the remembered texts,
// shared, instead of running the phrase rules and allocating again.
//
// Entries are found by the address of the texts' storage and confirmed by
// their contents, so a pair is never mistaken for another; a pair not seen
// recently simply runs EnhanceMemo. Two ways per set, the more recent first.
#include <QString>
#include <cstddef>
#include <vector>

class TParsedTransaction;

class TEnhanceMemoCache {
public:
    // Room for about as many pairs as expected (rounded up to a power of
    // two, 16 at least, 4096 at most).
    explicit TEnhanceMemoCache(size_t expected);

    // Same effect as T.EnhanceMemo().
    void Apply(TParsedTransaction &T);

private:
    struct TEntry {
        bool Used = false;
        QString InPayee, InMemo;   // the texts before
        QString OutPayee, OutMemo; // and after EnhanceMemo
    };
    std::vector<TEntry> FEntries;
};
