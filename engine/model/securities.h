#pragma once
// The process-wide security list.
//
// Ownership: the list owns its TSecurity entries; it is created by the first
// call of Securities() and released, with its entries, by ReleaseSecurityList
// (the first step of the transaction model's shut-down).
#include <QString>

class TSecurity {
public:
    QString ID;
    QString TypeID;
    QString Name;
    QString Ticker;
};

class TSecurityList; // defined with the registrations

// The list, created empty on first use.
TSecurityList &Securities();
// True once the list exists; lookups never create it.
bool SecurityListExists();
void ReleaseSecurityList();

// Registration by identifier (OFX): key is the identifier type upper-cased
// (empty counts as "INTERNAL"), ":" and the identifier.
void RegisterSecurityLookup(const QString &id, const QString &idType, const QString &name, const QString &ticker);
// Registration by name (QIF).
void RegisterSecurityLookup(const QString &name, const QString &ticker, const QString &securityType);
