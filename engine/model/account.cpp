/*
 * Implements TParsedAccount and the account registry. A function-local unique_ptr holds the
 * registry vector: startup creates it and shutdown empties and destroys it. Each account registers
 * itself in its constructor. Its destructor deletes the listed transactions, leaves the registry
 * and then calls the view notifiers. AddTransaction and RemoveTransaction keep a per-date count
 * map in step with the list, so the date range can be recomputed from the map's ends. ApplyBalance
 * walks the list in either direction with exact decimal sums.
 */
#include "model/account.h"

#include "model/securities.h"
#include "model/transaction.h"
#include "rtl/text.h"
#include "rules/amount.h"
#include "rules/amount_sum.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace {
std::unique_ptr<std::vector<TParsedAccount *>> &RegistryHolder()
{
    static std::unique_ptr<std::vector<TParsedAccount *>> registry;
    return registry;
}

quint32 TickCount()
{
    using namespace std::chrono;
    // The millisecond count is truncated to 32 bits. It is used only to make ListID differ between
    // accounts.
    return quint32(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
} // namespace

std::vector<TParsedAccount *> *AccountRegistry() { return RegistryHolder().get(); }

void TransactionModelStartup()
{
    // A second startup keeps the existing registry and its accounts.
    if (!RegistryHolder()) RegistryHolder() = std::make_unique<std::vector<TParsedAccount *>>();
}

void TransactionModelShutdown()
{
    ReleaseSecurityList();
    if (auto *registry = AccountRegistry()) {
        while (!registry->empty()) delete registry->back(); // leaves the registry itself
    }
    RegistryHolder().reset();
}

TParsedAccount::TParsedAccount(const QString &AFileName)
    : FFileName(rtl::OwnedText(AFileName))
{
    auto *registry = AccountRegistry();
    if (!registry) { // used before the model started (a stray caller): start it now
        TransactionModelStartup();
        registry = AccountRegistry();
    }
    registry->push_back(this);
    // "A" plus the registry size after the push, plus the tick: the third account at tick 5000
    // gets "A3-5000". Sizes can recur once earlier accounts are gone, so the tick is what tells
    // them apart.
    FListID = QStringLiteral("A%1-%2").arg(registry->size()).arg(TickCount());
}

TParsedAccount::~TParsedAccount()
{
    // The loop stops when Last() yields no transaction.
    while (TParsedTransaction *t = FTransactions.Last()) {
        // Take it out first, so each pass shortens the list whatever the
        // transaction's destructor does; the destructor then finds it unlisted.
        RemoveTransaction(t);
        delete t;
    }
    if (auto *registry = AccountRegistry()) {
        // An account occurs once; searching from the end finds it at once in
        // the usual last-created-first release.
        auto it = std::find(registry->rbegin(), registry->rend(), this);
        // std::next(it).base() turns the reverse iterator into a forward iterator at the same
        // element, which erase needs.
        if (it != registry->rend()) registry->erase(std::next(it).base());
    }
    // Notifiers run last, after the transactions and the registry entry are gone, and receive the
    // account that is being destroyed.
    for (const auto &notify : FNotifiers)
        if (notify) notify(this);
}

void TParsedAccount::AddTransaction(TParsedTransaction *T)
{
    // A null pointer or a transaction already in this list is ignored, so the date counts never
    // count a transaction twice.
    if (!T || FTransactions.Contains(T)) return;
    // A transaction is listed in at most one account: take it out of another
    // account's list first, so no account ever releases it twice.
    if (T->FListedIn) T->FListedIn->RemoveTransaction(T);
    FTransactions.Append(T);
    CountDate(T->Date(), +1);
    T->FAccount = this;
    UpdateMinMaxDateForTransaction(T);
}

void TParsedAccount::RemoveTransaction(TParsedTransaction *T)
{
    // The date is counted down only when the transaction was actually in the list. Once the list
    // is empty the date range is left as it was, not reset.
    if (T && FTransactions.Remove(T)) CountDate(T->Date(), -1);
    if (!FTransactions.IsEmpty()) RefreshMinMaxDate();
}

void TParsedAccount::UpdateMinMaxDateForTransaction(TParsedTransaction *T)
{
    if (!T) return;
    const TDateTime d = T->Date();
    // A date of 0 means no date: it never becomes the minimum, and a minimum of 0 means none is
    // set yet. Dates 0, 5 and 3 give a minimum of 3 and a maximum of 5.
    if (d != 0 && (d < FMinDate || FMinDate == 0)) FMinDate = d;
    if (d > FMaxDate) FMaxDate = d;
}

void TParsedAccount::RefreshMinMaxDate()
{
    // Same result as widening from 0 over every listed transaction.
    FMinDate = 0;
    FMaxDate = 0;
    // The map is sorted ascending, so the first nonzero key is the minimum. With counts {0:2,
    // 4500:1, 4600:3} the range is 4500..4600. The maximum stays 0 unless the last key is
    // positive.
    for (const auto &[d, count] : FDateCounts) {
        if (d != 0) { FMinDate = d; break; }
    }
    if (!FDateCounts.empty() && FDateCounts.rbegin()->first > 0) FMaxDate = FDateCounts.rbegin()->first;
}

void TParsedAccount::CountDate(TDateTime d, int delta)
{
    // Checking the cached entry first skips the map search when consecutive counts share a date.
    auto it = FLastDate != FDateCounts.end() && FLastDate->first == d ? FLastDate : FDateCounts.find(d);
    if (it == FDateCounts.end()) {
        // A decrease for a date that is not counted is ignored.
        if (delta > 0) FLastDate = FDateCounts.emplace(d, delta).first;
        return;
    }
    it->second += delta;
    if (it->second <= 0) {
        // erase invalidates the cached iterator, so it is reset to end().
        FDateCounts.erase(it);
        FLastDate = FDateCounts.end();
    } else {
        FLastDate = it;
    }
}

void TParsedAccount::DateChanged(TParsedTransaction *T, TDateTime oldDate)
{
    // The caller passes the date the transaction had before the change, and the transaction must
    // be listed in this account.
    CountDate(oldDate, -1);
    CountDate(T->Date(), +1);
}

void TParsedAccount::ApplyBalance(bool FromBeginning, bool Backwards)
{
    double value;
    // If the raw balance does not convert, FBalance keeps its previous value as the starting
    // point.
    if (TryConvertAmount(FRawBalance, value, false, TDecimalMark::Ungrouped)) FBalance = value;
    // Walked as an exact decimal sum, so no balance drifts from the digits
    // of the amounts and the starting balance.
    TAmountSum b(FBalance);
    const auto items = FTransactions.Snapshot();
    // The direction is subtracted when both flags are equal. Walking from the beginning without
    // Backwards adds each In and subtracts each Out.
    const bool subtract = FromBeginning == Backwards;
    auto visit = [&](TParsedTransaction *t) {
        // Each transaction receives the balance before its own amount is applied: starting at 100,
        // a first transaction with In 50 shows 100 and the next shows 150.
        t->SetBalance(b.Value());
        if (subtract) {
            b.Subtract(t->AmountIn());
            b.Add(t->AmountOut());
        } else {
            b.Add(t->AmountIn());
            b.Subtract(t->AmountOut());
        }
    };
    // Records of a large statement are long out of the cache: ask for the
    // one a few steps ahead.
    const size_t n = items.size();
    if (FromBeginning)
        for (size_t j = 0; j < n; ++j) {
            // __builtin_prefetch is only a hint to the GCC and Clang compilers: it reads nothing
            // and does not fault. Eight items ahead is the distance chosen.
            if (j + 8 < n) __builtin_prefetch(items[j + 8]);
            visit(items[j]);
        }
    else
        for (size_t j = n; j-- > 0;) {
            if (j >= 8) __builtin_prefetch(items[j - 8]);
            visit(items[j]);
        }
}

void TParsedAccount::PopulateSecurities()
{
    // Nothing is done while no security list exists.
    if (!SecurityListExists()) return;
    for (TParsedTransaction *t : FTransactions) t->PopulateSecurityById();
}

uint8_t TParsedAccount::GetAccountType(const QString &s)
{
    // The text is upper-cased in ASCII and searched for substrings; the first rule in array order
    // wins. "DEBIT CARD" gives 1 because DEBIT comes first, "INVESTMENT CASH" gives 3 because CASH
    // precedes INVESTMENT, and "SAVINGS" gives 8. A type that matches no rule gives 0.
    const QString u = rtl::UpperAscii(s);
    struct Rule { const char16_t *text; uint8_t code; };
    static const Rule rules[] = {
        {u"DEBIT", 1}, {u"BANK", 1}, {u"CREDITUNION", 1}, {u"CHECKING", 1}, {u"CHEQUING", 1},
        {u"CASH", 3}, {u"CREDITLINE", 7}, {u"SAVING", 8}, {u"INVESTMENT", 4}, {u"INVST", 4},
        {u"VISA", 2}, {u"MASTER", 2}, {u"AMERICAN EXPRESS", 2}, {u"CREDITCARD", 2},
        {u"CREDIT CARD", 2}, {u"CCARD", 2},
    };
    for (const Rule &r : rules)
        if (u.contains(QStringView(r.text))) return r.code;
    return 0;
}

QString TParsedAccount::GetAccountLabel(const QString &AName, const QString &AId, const QString &ARawType)
{
    // The order of preference is name:id, then id, then name, then raw type, then "Default". A
    // name of "Checking" with id "123" gives "Checking:123".
    if (!AName.isEmpty() && !AId.isEmpty()) return AName + u':' + AId;
    if (!AId.isEmpty()) return AId;
    if (!AName.isEmpty()) return AName;
    if (!ARawType.isEmpty()) return ARawType;
    return QStringLiteral("Default");
}

QString TParsedAccount::AccountLabel() const { return GetAccountLabel(FAccountName, FAccountID, FAccountRawType); }

QString TParsedAccount::GetAccountID() const
{
    if (FAccountID.isEmpty()) return FSubAccountID;
    // Id "123" with sub-id "9" gives "123-9". A sub-id equal to the id, or an empty one, gives
    // "123" alone.
    if (FSubAccountID.isEmpty() || FSubAccountID == FAccountID) return FAccountID;
    return FAccountID + u'-' + FSubAccountID;
}

QString TParsedAccount::FinalAccountType() const
{
    return FTargetAccountRawType.isEmpty() ? FAccountRawType : FTargetAccountRawType;
}

QString TParsedAccount::QBJAccountName() const
{
    QString r;
    // The separator here is '#', and the whole result is upper-cased in ASCII.
    if (!FAccountName.isEmpty() && !FAccountID.isEmpty()) r = FAccountName + u'#' + FAccountID;
    else if (!FAccountName.isEmpty()) r = FAccountName;
    else r = FAccountID;
    return rtl::UpperAscii(r);
}

TParsedAccount *TParsedAccount::AssignParentAccount(const QString &anAccountLabel, const QString &AFileName)
{
    TParsedAccount *found = nullptr;
    if (auto *registry = AccountRegistry()) {
        // The first registered account whose label matches is used. A newly created account has
        // empty fields, so its label is "Default" until they are set, and a later search for
        // another label will not find it.
        for (TParsedAccount *a : *registry)
            if (a->AccountLabel() == anAccountLabel) { found = a; break; }
    }
    if (!found) found = new TParsedAccount(AFileName);
    if (found != FParentAccount) FParentAccount = found;
    return found;
}
