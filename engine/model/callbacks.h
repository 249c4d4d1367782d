#pragma once
// The callbacks through which a reader reports progress and hands out what it
// read. An empty std::function is an unassigned callback.
//
// Ownership: a transaction handed to TImportItemCallback or
// TImportMemorizedItemCallback, and a category handed to
// TImportCategoryItemCallback, belong to the receiver from that call on.
// An unassigned item callback leaves the transaction with its account.
#include <functional>

class TParsedTransaction;
class TParsedCategory;

// loadmode 0: once before reading; 1: while reading (false asks to stop);
// 2: once when finished.
using TLoadCallback = std::function<bool(int loadmode, int progress)>;
using TImportItemCallback = std::function<void(TParsedTransaction *T)>;
using TImportCategoryItemCallback = std::function<void(TParsedCategory *C)>;
using TImportMemorizedItemCallback = std::function<void(TParsedTransaction *C)>;
using TImportResetCallback = std::function<void()>;

// Calls a progress callback; an unassigned one means "go on".
inline bool ReportProgress(const TLoadCallback &cb, int loadmode, int progress)
{
    return cb ? cb(loadmode, progress) : true;
}

// Hands a finished transaction out; without a receiver it stays with its account.
template <typename Callback, typename Item>
inline void Deliver(const Callback &cb, Item *item)
{
    if (cb) cb(item);
}
