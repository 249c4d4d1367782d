#include "model/securities.h"
#include "model/transaction.h"
#include "ofx/handler.h"
#include "ofx/stored_text.h"
#include "rtl/text.h"

#include <utility>

namespace ofx {

namespace {

QString SecurityKey(const QString &id, const QString &idType)
{
    return rtl::UpperAscii(idType.isEmpty() ? u"INTERNAL"_qs : idType) + u':' + rtl::UpperAscii(id);
}

// Whether an earlier read registered the security with a name or a ticker.
// The list has no lookup of its own; a transaction's lookup by identifier
// finds exactly the entry a registration by identifier made.
bool KnownWithDetails(const QString &id, const QString &idType)
{
    if (!SecurityListExists()) return false;
    TParsedTransaction probe;
    probe.SetSecurityID(id);
    probe.SetSecurityType(idType.isEmpty() ? u"INTERNAL"_qs : idType);
    probe.PopulateSecurityById();
    return !probe.SecurityName().isEmpty() || !probe.Ticker().isEmpty();
}

void Register(TReadState &s, bool onlyNew)
{
    auto &[id, idType, name, ticker] = s.Security;
    if (!id.isEmpty()) {
        const QString key = SecurityKey(id, idType);
        // At the end of the list the texts may hold only a stray identifier
        // (an option's underlying SECID after its SECINFO): it must not wipe
        // the name and ticker of a security already registered.
        const bool known = onlyNew && (s.RegisteredSecurities.contains(key) || KnownWithDetails(id, idType));
        if (!known) {
            RegisterSecurityLookup(id, idType, name, ticker);
            s.RegisteredSecurities.insert(key);
        }
    }
    for (QString &text : s.Security) text.clear();
}

} // namespace

void HandleSecurityTag(TReadState &s, const TTagInfo &info, QStringView value)
{
    switch (info.Kind) {
    case TTagKind::SecList:
        s.InSecList = true;
        for (QString &text : s.Security) text.clear();
        return;
    case TTagKind::SecInfoEnd:
        Register(s, false);
        return;
    case TTagKind::SecListEnd:
        s.InSecList = false;
        Register(s, true);
        return;
    default:
        break;
    }
    if (s.InSecList && info.Sec != TSecField::None) {
        // Our own writer escapes markup in names, so a name reads back as
        // written; tickers such as "AT&amp;T" are escaped alike.
        const bool decoded = info.Sec == TSecField::Name || info.Sec == TSecField::Ticker;
        const QString raw = value.toString();
        s.Security[size_t(info.Sec)] = decoded && !s.ValueIsCData ? DecodedText(raw) : StoredText(raw);
    }
}

} // namespace ofx
