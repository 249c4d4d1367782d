#pragma once
// A small direct-mapped cache of recent value texts. Statement files repeat
// the same transaction types, payees and memos over and over; handing out the
// cached QString shares its storage instead of allocating one per transaction.
// Fixed size, O(1) per lookup, and a miss only replaces one slot (the
// less recently used of its set).
#include <QString>
#include <QStringView>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace ofx {

class TValueCache {
public:
    // size: a power of two, at least 2.
    explicit TValueCache(size_t size) : FEntries(size) {}

    // The text of value, after convert when one is given (the cache keys on
    // the raw text).
    template <typename Convert>
    QString Get(QStringView value, Convert convert)
    {
        if (value.isEmpty()) return QString();
        // Two ways per set, most recent first: two frequent values that share
        // a set no longer evict each other on every turn.
        const size_t i = Hash(value) & (FEntries.size() - 1) & ~size_t(1);
        TEntry &first = FEntries[i], &second = FEntries[i + 1];
        if (first.Used && first.Raw == value) return first.Value;
        std::swap(first, second);
        if (!first.Used || first.Raw != value) {
            first.Raw = value.toString();
            first.Value = convert(first.Raw);
            first.Used = true;
        }
        return first.Value;
    }
    QString Get(QStringView value)
    {
        return Get(value, [](const QString &s) { return s; });
    }

private:
    // Four code units at a time; the last (possibly overlapping) four always
    // count, so texts that differ only at the end still spread.
    static size_t Hash(QStringView v)
    {
        const char16_t *d = v.utf16();
        const size_t n = size_t(v.size());
        uint64_t h = n * 0x9E3779B97F4A7C15u;
        if (n < 4) {
            for (size_t i = 0; i < n; ++i) h = (h ^ d[i]) * 0xBF58476D1CE4E5B9u;
        } else {
            uint64_t w;
            for (size_t i = 0; i + 4 < n; i += 4) {
                std::memcpy(&w, d + i, sizeof w);
                h = (h ^ w) * 0xBF58476D1CE4E5B9u;
            }
            std::memcpy(&w, d + n - 4, sizeof w);
            h = (h ^ w) * 0x94D049BB133111EBu;
        }
        return size_t(h ^ (h >> 31) ^ (h >> 47));
    }
    struct TEntry {
        QString Raw;
        QString Value;
        bool Used = false;
    };
    std::vector<TEntry> FEntries;
};

} // namespace ofx
