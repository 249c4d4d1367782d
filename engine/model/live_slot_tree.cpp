#include "model/live_slot_tree.h"

#include <algorithm>
#include <bit>

void LiveSlotTree::SumUp()
{
    // Each node passes its sum on to the next node that covers it.
    const size_t n = FTree.size();
    for (size_t node = 1; node <= n; ++node) {
        const size_t up = node + LowBit(node);
        if (up <= n) FTree[up - 1] += FTree[node - 1];
    }
    FBuilt = true;
}

void LiveSlotTree::Clear()
{
    FBuilt = false;
    if (FTree.capacity() > 0) std::vector<uint32_t>().swap(FTree);
}

void LiveSlotTree::Push(bool listed)
{
    // The new node covers its own slot and the nodes just below it.
    const size_t node = FTree.size() + 1;
    uint32_t sum = listed ? 1 : 0;
    for (size_t step = 1; step < LowBit(node); step <<= 1) sum += FTree[node - step - 1];
    FTree.push_back(sum);
}

void LiveSlotTree::Add(size_t slot, int delta)
{
    for (size_t node = slot + 1; node <= FTree.size(); node += LowBit(node))
        FTree[node - 1] = uint32_t(int64_t(FTree[node - 1]) + delta);
}

size_t LiveSlotTree::ListedBefore(size_t slot) const
{
    size_t sum = 0;
    for (size_t node = std::min(slot, FTree.size()); node > 0; node -= LowBit(node)) sum += FTree[node - 1];
    return sum;
}

size_t LiveSlotTree::SlotOfListed(size_t i) const
{
    // Walks down from the widest node: afterwards the slots before `node`
    // hold exactly i listed entries, and slot `node` the wanted one.
    size_t node = 0;
    size_t left = i + 1;
    for (size_t step = FTree.empty() ? 0 : std::bit_floor(FTree.size()); step > 0; step >>= 1) {
        if (node + step <= FTree.size() && FTree[node + step - 1] < left) {
            node += step;
            left -= FTree[node - 1];
        }
    }
    return node;
}
