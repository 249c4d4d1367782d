#pragma once
// A small direct-mapped cache of recent value texts. Statement files repeat
// the same transaction types, payees and memos over and over; handing out the
// cached QString shares its storage instead of allocating one per transaction.
// Fixed size, O(1) per lookup, and a miss only replaces one slot (the
// less recently used of its set).
#include <QString>
#include <QStringView>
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
    static size_t Hash(QStringView v)
    {
        size_t h = 14695981039346656037u;
        for (QChar c : v) h = (h ^ c.unicode()) * 1099511628211u;
        return h ^ (h >> 29);
    }
    struct TEntry {
        QString Raw;
        QString Value;
        bool Used = false;
    };
    std::vector<TEntry> FEntries;
};

} // namespace ofx
