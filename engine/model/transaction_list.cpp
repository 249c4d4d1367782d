#include "model/transaction_list.h"

#include "model/transaction.h"

bool TTransactionList::Contains(const TParsedTransaction *t) const
{
    return t && t->FListedIn == FOwner && t->FListSlot < FItems.size() && FItems[t->FListSlot] == t;
}

int TTransactionList::IndexOf(const TParsedTransaction *t) const
{
    if (!Contains(t)) return -1;
    if (size_t(FCount) != FItems.size()) Compact();
    return int(t->FListSlot);
}

TParsedTransaction *TTransactionList::Item(int i) const
{
    if (i < 0 || i >= FCount) return nullptr;
    if (size_t(FCount) != FItems.size()) Compact();
    return FItems[size_t(i)];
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
    ++FCount;
}

bool TTransactionList::Remove(TParsedTransaction *t)
{
    if (!Contains(t)) return false;
    FItems[t->FListSlot] = nullptr;
    t->FListedIn = nullptr;
    --FCount;
    DropTrailingHoles();
    if (FItems.size() > 64 && size_t(FCount) * 2 < FItems.size()) Compact();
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
    while (!FItems.empty() && FItems.back() == nullptr) FItems.pop_back();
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
}
