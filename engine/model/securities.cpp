#include "model/securities.h"

#include "model/transaction.h"

// Placeholder until the security list is written.
class TSecurityList {};

TSecurityList &Securities()
{
    static TSecurityList list;
    return list;
}
bool SecurityListExists() { return false; }
void ReleaseSecurityList() {}
void RegisterSecurityLookup(const QString &, const QString &, const QString &, const QString &) {}
void RegisterSecurityLookup(const QString &, const QString &, const QString &) {}

void TParsedTransaction::RegisterSecurityByName() {}
void TParsedTransaction::PopulateSecurityByName() {}
void TParsedTransaction::PopulateSecurityById() {}
