#pragma once
// A small direct-mapped cache of recent value texts. Statement files repeat
// the same transaction types, payees and memos over and over; handing out the
// cached QString shares its storage instead of allocating one per transaction.
// Fixed size, O(1) per lookup, and a miss only replaces one slot.
#include <QHash>
#include <QString>
#include <QStringView>
#include <array>

namespace ofx {

class TValueCache {
public:
    // The text of value, after convert when one is given (the cache keys on
    // the raw text).
    template <typename Convert>
    QString Get(QStringView value, Convert convert)
    {
        if (value.isEmpty()) return QString();
        TEntry &e = FEntries[qHash(value) % FEntries.size()];
        if (!e.Used || e.Raw != value) {
            e.Raw = value.toString();
            e.Value = convert(e.Raw);
            e.Used = true;
        }
        return e.Value;
    }
    QString Get(QStringView value)
    {
        return Get(value, [](const QString &s) { return s; });
    }

private:
    struct TEntry {
        QString Raw;
        QString Value;
        bool Used = false;
    };
    std::array<TEntry, 64> FEntries;
};

} // namespace ofx
