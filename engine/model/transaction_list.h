#pragma once
// The list of an account's transactions: insertion order, O(1) membership
// test, O(1) removal. Removal leaves a hole that later compaction closes, so
// releasing n transactions in any order costs O(n) in all. The list never
// owns its transactions (the account's destructor releases those still listed).
#include <cstddef>
#include <vector>

class TParsedTransaction;

class TTransactionList {
public:
    int Count() const { return FCount; }
    bool IsEmpty() const { return FCount == 0; }
    bool Contains(const TParsedTransaction *t) const;
    // The i-th listed transaction (from 0), or nullptr out of range.
    TParsedTransaction *Item(int i);
    TParsedTransaction *Last();
    void Append(TParsedTransaction *t);
    // Takes t out; false when it is not listed here.
    bool Remove(TParsedTransaction *t);

    // Iteration in list order over the listed transactions only. The list must
    // not change while it is iterated: take a Snapshot() for that.
    class const_iterator {
    public:
        const_iterator(TParsedTransaction *const *p, TParsedTransaction *const *end) : FP(p), FEnd(end) { Skip(); }
        TParsedTransaction *operator*() const { return *FP; }
        const_iterator &operator++() { ++FP; Skip(); return *this; }
        bool operator!=(const const_iterator &o) const { return FP != o.FP; }
        bool operator==(const const_iterator &o) const { return FP == o.FP; }
    private:
        void Skip() { while (FP != FEnd && *FP == nullptr) ++FP; }
        TParsedTransaction *const *FP;
        TParsedTransaction *const *FEnd;
    };
    const_iterator begin() const { return {FItems.data(), FItems.data() + FItems.size()}; }
    const_iterator end() const { return {FItems.data() + FItems.size(), FItems.data() + FItems.size()}; }
    std::vector<TParsedTransaction *> Snapshot() const;

private:
    void Compact();
    std::vector<TParsedTransaction *> FItems; // nullptr marks a hole
    int FCount = 0;
};
