#pragma once
// Counts of listed entries over the slots of a list with holes (a Fenwick
// tree): how many listed entries stand before a slot, and which slot holds
// the i-th listed entry, both in O(log n), kept in step with each change in
// O(log n). Slot k is node k + 1 of the tree; a node covers only slots up to
// its own, so the tree grows and shrinks at the end like the list itself.
#include <cstddef>
#include <cstdint>
#include <vector>

class LiveSlotTree {
public:
    bool IsBuilt() const { return FBuilt; }
    // From the entries in their slots (nullptr is a hole), in O(n).
    template <typename T>
    void Build(const std::vector<T *> &entries)
    {
        FTree.resize(entries.size());
        for (size_t k = 0; k < entries.size(); ++k) FTree[k] = entries[k] ? 1 : 0;
        SumUp();
    }
    // Forgets the counts and their memory.
    void Clear();

    size_t Size() const { return FTree.size(); }
    // A slot added at the end, listed or a hole.
    void Push(bool listed);
    // The last slot dropped.
    void Pop() { FTree.pop_back(); }
    // The slot's entry listed (+1) or taken out (-1).
    void Add(size_t slot, int delta);

    // Listed entries in the slots before slot.
    size_t ListedBefore(size_t slot) const;
    // The slot of the i-th listed entry (from 0); i must be below the number
    // of listed entries.
    size_t SlotOfListed(size_t i) const;

private:
    void SumUp();
    static size_t LowBit(size_t n) { return n & (~n + 1); }
    std::vector<uint32_t> FTree; // node n (from 1) at FTree[n - 1]
    bool FBuilt = false;
};
