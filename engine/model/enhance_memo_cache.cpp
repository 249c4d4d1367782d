#include "model/enhance_memo_cache.h"

#include "model/transaction.h"

#include <cstdint>
#include <utility>

namespace {

// The very same texts: same storage, size and null-ness.
bool SameStorage(const QString &a, const QString &b)
{
    return a.constData() == b.constData() && a.size() == b.size() && a.isNull() == b.isNull();
}

// Equal texts, null or not: the storage address settles most comparisons.
bool SameText(const QString &a, const QString &b)
{
    return SameStorage(a, b) || (a.isNull() == b.isNull() && a == b);
}

size_t Slot(const QString &payee, const QString &memo, size_t mask)
{
    const auto p = uint64_t(reinterpret_cast<uintptr_t>(payee.constData()));
    const auto m = uint64_t(reinterpret_cast<uintptr_t>(memo.constData()));
    const uint64_t h = (p ^ (m * 0x9E3779B97F4A7C15u)) * 0xD6E8FEB86659FD93u;
    return size_t(h >> 32) & mask;
}

} // namespace

TEnhanceMemoCache::TEnhanceMemoCache(size_t expected)
{
    size_t size = 16;
    while (size < expected && size < 4096) size *= 2;
    FEntries.resize(size);
}

void TEnhanceMemoCache::Apply(TParsedTransaction &T)
{
    const size_t i = Slot(T.FPayee, T.FMemo, FEntries.size() - 1) & ~size_t(1);
    TEntry &first = FEntries[i], &second = FEntries[i + 1];
    auto hit = [&T](const TEntry &e) {
        return e.Used && SameText(e.InPayee, T.FPayee) && SameText(e.InMemo, T.FMemo);
    };
    if (!hit(first)) {
        std::swap(first, second);
        if (!hit(first)) {
            first.InPayee = T.FPayee;
            first.InMemo = T.FMemo;
            T.EnhanceMemo();
            first.OutPayee = T.FPayee;
            first.OutMemo = T.FMemo;
            first.Used = true;
            return;
        }
    }
    // Mostly the rules change nothing and the transaction already shares the
    // remembered texts: then there is nothing to assign.
    if (!SameStorage(T.FPayee, first.OutPayee)) T.FPayee = first.OutPayee;
    if (!SameStorage(T.FMemo, first.OutMemo)) T.FMemo = first.OutMemo;
}
