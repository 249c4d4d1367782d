#pragma once
// The process-wide security list and the registrations that fill it.
//
// Ownership: the list owns its TSecurity entries; it is created by the first
// call of Securities() and released, with its entries, by ReleaseSecurityList
// (the first step of the transaction model's shut-down). Nothing is taken out
// of it before then, so it grows across loaded files.
//
// Keys: a registration by identifier is keyed "TYPE:identifier" (the type
// upper-cased in ASCII, an empty type counting as "INTERNAL"); a registration
// by name is keyed by the name trimmed and upper-cased in ASCII. Keys are
// compared without regard to letter case (full Unicode case folding), so
// "CUSIP:abc" and "cusip:ABC" name one entry.
//
// Entry numbers: an entry registered by identifier gets its position in the
// list counted from 0 as its ID; one registered by name its position counted
// from 1. Both count every entry of the shared list, so IDs of the two kinds
// may coincide; callers that need a unique handle use the key.
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class TSecurity {
public:
    QString ID;
    QString TypeID;
    QString Name;
    QString Ticker;
};

// Entries in registration order with a hash index by key: a lookup costs the
// same however long the list has grown.
class TSecurityList {
public:
    int Count() const { return int(FEntries.size()); }
    // The entry under key (compared without regard to letter case), or nullptr.
    TSecurity *Find(const QString &key) const;
    // Appends security under key and returns it. The key must not be listed yet.
    TSecurity *Add(const QString &key, std::unique_ptr<TSecurity> security);
    // The i-th entry and its key, from 0; nullptr / empty out of range.
    TSecurity *Item(int i) const;
    QString Key(int i) const;

private:
    struct Entry {
        QString key;
        std::unique_ptr<TSecurity> security;
    };
    std::vector<Entry> FEntries;
    QHash<QString, int> FIndex; // case-folded key -> position in FEntries
};

// The list, created empty on first use.
TSecurityList &Securities();
// True once the list exists; lookups never create it.
bool SecurityListExists();
// Releases the list and its entries; the next Securities() starts a new one.
void ReleaseSecurityList();

// Registration by identifier (OFX). Name and ticker are stored also when
// empty; an existing entry keeps its ID and TypeID.
void RegisterSecurityLookup(const QString &id, const QString &idType, const QString &name, const QString &ticker);
// Registration by name (QIF). The ticker and security type are stored only
// when not empty; a new entry without a type gets TypeID "INTERNAL", an
// existing one keeps its type.
void RegisterSecurityLookup(const QString &name, const QString &ticker, const QString &securityType);
