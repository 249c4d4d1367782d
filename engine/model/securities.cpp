#include "model/securities.h"

#include "model/transaction.h"
#include "rtl/owned_text.h"
#include "rtl/text.h"

namespace {

std::unique_ptr<TSecurityList> &ListHolder()
{
    static std::unique_ptr<TSecurityList> list;
    return list;
}

const QString kInternal = QStringLiteral("INTERNAL");

// The form under which a key is indexed: equal for two keys exactly when they
// are equal without regard to letter case. Case folding leaves no A-Z behind,
// so raising a-z afterwards keeps that property; it lets the common key, ASCII
// and already upper-cased, be indexed as it stands without a copy.
QString FoldKey(const QString &key)
{
    bool plainUpper = true;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || (u >= 'a' && u <= 'z')) {
            plainUpper = false;
            break;
        }
    }
    return plainUpper ? key : rtl::UpperAscii(key.toCaseFolded());
}

QString NameKey(const QString &name) { return rtl::UpperAscii(rtl::Trim(name)); }

TSecurity *FindInExistingList(const QString &key)
{
    const auto &list = ListHolder();
    return list ? list->Find(key) : nullptr;
}

// The entry under key, or a new one when absent: numbered by its position
// plus firstNumber, with TypeID newType.
TSecurity *FindOrAdd(const QString &key, int firstNumber, const QString &newType, bool *added = nullptr)
{
    TSecurityList &list = Securities();
    TSecurity *security = list.Find(key);
    if (added) *added = !security;
    if (security) return security;
    auto created = std::make_unique<TSecurity>();
    created->ID = rtl::OwnedText(QString::number(list.Count() + firstNumber));
    created->TypeID = rtl::OwnedText(newType);
    return list.Add(key, std::move(created));
}

} // namespace

TSecurity *TSecurityList::Find(const QString &key) const
{
    const auto it = FIndex.constFind(FoldKey(key));
    return it == FIndex.cend() ? nullptr : FEntries[size_t(*it)].security.get();
}

TSecurity *TSecurityList::Add(const QString &key, std::unique_ptr<TSecurity> security)
{
    // The list outlives the files its keys and texts come from.
    const QString owned = rtl::OwnedText(key);
    TSecurity *added = security.get();
    FIndex.insert(FoldKey(owned), int(FEntries.size()));
    FEntries.push_back({owned, std::move(security)});
    return added;
}

TSecurity *TSecurityList::Item(int i) const
{
    return (i >= 0 && i < Count()) ? FEntries[size_t(i)].security.get() : nullptr;
}

QString TSecurityList::Key(int i) const { return (i >= 0 && i < Count()) ? FEntries[size_t(i)].key : QString(); }

TSecurityList &Securities()
{
    auto &list = ListHolder();
    if (!list) list = std::make_unique<TSecurityList>();
    return *list;
}

bool SecurityListExists() { return ListHolder() != nullptr; }

void ReleaseSecurityList() { ListHolder().reset(); }

void RegisterSecurityLookup(const QString &id, const QString &idType, const QString &name, const QString &ticker)
{
    const QString type = idType.isEmpty() ? kInternal : idType;
    const QString key = rtl::UpperAscii(type) + QLatin1Char(':') + id;
    TSecurity *security = FindOrAdd(key, 0, type);
    security->Name = rtl::OwnedText(name);
    security->Ticker = rtl::OwnedText(ticker);
}

void RegisterSecurityLookup(const QString &name, const QString &ticker, const QString &securityType)
{
    TSecurity *security = FindOrAdd(NameKey(name), 1, kInternal);
    security->Name = rtl::OwnedText(name);
    if (!ticker.isEmpty()) security->Ticker = rtl::OwnedText(ticker);
    if (!securityType.isEmpty()) security->TypeID = rtl::OwnedText(securityType);
}

void TParsedTransaction::RegisterSecurityByName()
{
    const QString key = NameKey(SecurityName());
    if (key.isEmpty()) return;
    bool added = false;
    TSecurity *security = FindOrAdd(key, 1, kInternal, &added);
    if (added) {
        security->Name = SecurityName();
        security->Ticker = Ticker();
    } else {
        SetTicker(security->Ticker);
    }
    SetSecurityID(security->ID);
    SetSecurityType(security->TypeID);
}

// The populating lookups write the fields directly: filling in details is not
// an edit, so the touched mark stays as it was.
void TParsedTransaction::PopulateSecurityByName()
{
    if (!SecurityListExists()) return;
    if (SecurityName().isEmpty()) {
        if (FInvest) {
            FInvest->FSecurityID.clear();
            FInvest->FSecurityType.clear();
        }
        return;
    }
    if (const TSecurity *security = FindInExistingList(NameKey(SecurityName()))) {
        TInvestmentFields &invest = Invest();
        invest.FSecurityID = security->ID;
        invest.FSecurityType = security->TypeID;
        invest.FTicker = security->Ticker;
    }
}

void TParsedTransaction::PopulateSecurityById()
{
    if (!SecurityListExists() || SecurityID().isEmpty()) return;
    if (const TSecurity *security = FindInExistingList(SecurityType() + QLatin1Char(':') + SecurityID())) {
        FInvest->FSecurityName = security->Name;
        FInvest->FTicker = security->Ticker;
    }
}
