/*
 * Each key is stored case-folded in FIndex, mapped to its position in FItems, which keeps the key
 * as first given.
 */
#include "ofx/ofx_security_list.h"

bool TOFXSecurityList::Contains(const QString &key) const { return FIndex.contains(key.toCaseFolded()); }

bool TOFXSecurityList::Add(const QString &key, std::unique_ptr<TSecurity> security)
{
    if (!security) return false;
    const QString folded = key.toCaseFolded();
    if (FIndex.contains(folded)) return false;
    // The size before the append is the new entry's position.
    FIndex.insert(folded, int(FItems.size()));
    FItems.emplace_back(key, std::move(security));
    return true;
}
