/*
 * Keeps transaction pointers in a slot vector where nullptr marks a removed entry, and each
 * transaction records its owner and slot, so membership and removal are direct lookups. Positional
 * reads either use slots directly or count through FListed, which SlotsArePositions builds on
 * demand; Append, Remove and DropTrailingHoles keep it in step and Compact drops it.
 */
#include "model/transaction_list.h"

#include "model/transaction.h"

bool TTransactionList::Contains(const TParsedTransaction *t) const
{
    return t && t->FListedIn == FOwner && t->FListSlot < FItems.size() && FItems[t->FListSlot] == t;
}

int TTransactionList::IndexOf(const TParsedTransaction *t) const
{
    if (!Contains(t)) return -1;
    if (SlotsArePositions()) return int(t->FListSlot);
    // With holes, the position is the number of listed slots before t's slot: with slots [A, null,
    // C], C is at position 1.
    return int(FListed.ListedBefore(t->FListSlot));
}

TParsedTransaction *TTransactionList::Item(int i) const
{
    if (i < 0 || i >= FCount) return nullptr;
    if (SlotsArePositions()) return FItems[size_t(i)];
    // In [A, null, C], Item(1) maps to slot 2.
    return FItems[FListed.SlotOfListed(size_t(i))];
}

bool TTransactionList::SlotsArePositions() const
{
    if (!HasHoles()) return true;
    if (!FListed.IsBuilt()) {
        FListed.Build(FItems);
        FReadsThroughTree = 0;
    }
    // Closing the holes costs as much as building the tree did: once the
    // reads through the tree have paid for that, close them.
    if (++FReadsThroughTree <= FItems.size()) return false;
    Compact();
    return true;
}

TParsedTransaction *TTransactionList::Last() const
{
    // Remove never leaves a hole at the end.
    return FItems.empty() ? nullptr : FItems.back();
}

void TTransactionList::Append(TParsedTransaction *t)
{
    t->FListedIn = FOwner;
    t->FListSlot = FItems.size();
    FItems.push_back(t);
    if (FListed.IsBuilt()) FListed.Push(true);
    ++FCount;
}

bool TTransactionList::Remove(TParsedTransaction *t)
{
    if (!Contains(t)) return false;
    FItems[t->FListSlot] = nullptr;
    if (FListed.IsBuilt()) FListed.Add(t->FListSlot, -1);
    t->FListedIn = nullptr;
    --FCount;
    DropTrailingHoles();
    if (!HasHoles()) FListed.Clear();
    else if (FItems.size() > 64 && size_t(FCount) * 2 < FItems.size()) Compact();
    return true;
}

std::vector<TParsedTransaction *> TTransactionList::Snapshot() const
{
    std::vector<TParsedTransaction *> r;
    r.reserve(size_t(FCount));
    for (TParsedTransaction *t : *this) r.push_back(t);
    return r;
}

void TTransactionList::DropTrailingHoles()
{
    while (!FItems.empty() && FItems.back() == nullptr) {
        FItems.pop_back();
        if (FListed.IsBuilt()) FListed.Pop();
    }
}

void TTransactionList::Compact() const
{
    size_t w = 0;
    for (size_t r = 0; r < FItems.size(); ++r) {
        if (!FItems[r]) continue;
        FItems[w] = FItems[r];
        FItems[w]->FListSlot = w;
        ++w;
    }
    FItems.resize(w);
    FListed.Clear();
}
