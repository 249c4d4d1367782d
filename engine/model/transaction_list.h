#pragma once
// The list of an account's transactions: insertion order, O(1) membership
// test, O(1) removal. Removal leaves a hole that later compaction closes, so
// releasing n transactions in any order costs O(n) in all. The list never
// owns its transactions (the account's destructor releases those still listed).
//
// Reads by position (Item, IndexOf) cost O(1) while the list has no holes.
// With holes they count the listed entries in front through a tree of counts
// (O(log n), built once in O(n) and kept in step by every change) rather than
// closing the holes: a read after each release, as in releasing Item(0) until
// the list is empty, would otherwise walk the whole list each time. The
// holes are closed once the reads since the tree was built outnumber the
// slots, so a long run of reads ends up at O(1) again.
//
// Callers see the list read-only (TParsedAccount::Transactions): only its
// account adds and removes transactions, through AddTransaction and
// RemoveTransaction, which keep the account's date range in step.
#include "model/live_slot_tree.h"

#include <cstddef>
#include <vector>

class TParsedAccount;
class TParsedTransaction;

class TTransactionList {
public:
    explicit TTransactionList(TParsedAccount *owner) : FOwner(owner) {}
    TTransactionList(const TTransactionList &) = delete;
    TTransactionList &operator=(const TTransactionList &) = delete;

    int Count() const { return FCount; }
    bool IsEmpty() const { return FCount == 0; }
    bool Contains(const TParsedTransaction *t) const;
    // Position of t (from 0) in list order, or -1 when it is not listed here.
    int IndexOf(const TParsedTransaction *t) const;
    // The i-th listed transaction (from 0), or nullptr out of range.
    TParsedTransaction *Item(int i) const;
    TParsedTransaction *Last() const;

    // Iteration in list order over the listed transactions only. The list must
    // not change while it is iterated, and positional reads (Item, IndexOf)
    // may close holes, which moves entries: iterate a Snapshot() for either.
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
    friend class TParsedAccount;
    void Append(TParsedTransaction *t);
    // Takes t out; false when it is not listed here.
    bool Remove(TParsedTransaction *t);
    // Closing holes changes where entries sit, not what is listed or in which
    // order, so positional reads may do it.
    void Compact() const;
    void DropTrailingHoles();
    bool HasHoles() const { return size_t(FCount) != FItems.size(); }
    // True when slots are positions again (no holes, or the holes closed
    // now); otherwise FListed is ready for a read through it.
    bool SlotsArePositions() const;

    TParsedAccount *const FOwner;
    mutable std::vector<TParsedTransaction *> FItems; // nullptr marks a hole
    int FCount = 0;
    // Counts of listed slots, built by the first read by position that meets
    // a hole, dropped when the holes are closed.
    mutable LiveSlotTree FListed;
    mutable size_t FReadsThroughTree = 0;
};
