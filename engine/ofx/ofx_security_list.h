#pragma once
// The securities of one OFX export, in the order of first use, each under a
// key (security type, ":", security identifier) compared without regard to
// letter case. The list owns its securities; lookups cost O(1).
#include "model/securities.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class TOFXSecurityList {
public:
    bool Contains(const QString &key) const;
    // Adds the security under key unless the key is taken; false when it was.
    bool Add(const QString &key, std::unique_ptr<TSecurity> security);
    int Count() const { return int(FItems.size()); }
    const TSecurity &Item(int i) const { return *FItems[size_t(i)].second; }
    const QString &Key(int i) const { return FItems[size_t(i)].first; }

private:
    std::vector<std::pair<QString, std::unique_ptr<TSecurity>>> FItems;
    QHash<QString, int> FIndex; // case-folded key -> position
};
