// Security lookups of an investment file: 100,000 transactions that name
// their security by identifier (OFX) or by name (QIF), with the security list
// holding from 5,000 to 500,000 entries (the list grows with every file
// opened). A lookup is a hash probe, so the time per transaction should stay
// flat as the list grows.
#include "model/account.h"
#include "model/securities.h"
#include "model/transaction.h"
#include "modules.h"
#include "peak_memory.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kTransactions = 100'000;

QString SecurityId(int i) { return QStringLiteral("X%1").arg(i, 8, 10, QLatin1Char('0')); }
QString SecurityName(int i) { return QStringLiteral("Acme Growth Fund %1").arg(i); }

// The engine with `securities` entries registered by identifier and by name,
// and one account of investment transactions spread over the first 5,000.
class InvestmentFile {
public:
    explicit InvestmentFile(int securities)
    {
        EngineStartup();
        for (int i = 0; i < securities; ++i) {
            RegisterSecurityLookup(SecurityId(i), QStringLiteral("CUSIP"), SecurityName(i), QStringLiteral("T%1").arg(i));
            RegisterSecurityLookup(SecurityName(i), QStringLiteral("N%1").arg(i), QStringLiteral("Stock"));
        }
        FAccount = new TParsedAccount(QStringLiteral("invest.ofx"));
        for (int i = 0; i < kTransactions; ++i) {
            auto *t = new TParsedTransaction(FAccount);
            const int s = (i * 7919) % 5000;
            t->SetSecurityID(SecurityId(s));
            t->SetSecurityType(QStringLiteral("cusip"));
            t->SetSecurityName(SecurityName(s));
        }
    }
    ~InvestmentFile() { EngineShutdown(); } // releases the account and its transactions
    TParsedAccount &Account() { return *FAccount; }

private:
    TParsedAccount *FAccount = nullptr;
};

void Report(benchmark::State &state)
{
    state.SetItemsProcessed(state.iterations() * kTransactions);
    state.counters["securities"] = double(Securities().Count());
    state.counters["peak_MiB"] = double(PeakResidentBytes()) / (1024.0 * 1024.0);
}

void BM_PopulateById(benchmark::State &state)
{
    InvestmentFile file(int(state.range(0)));
    for (auto _ : state) file.Account().PopulateSecurities();
    Report(state);
}

void BM_PopulateByName(benchmark::State &state)
{
    InvestmentFile file(int(state.range(0)));
    for (auto _ : state)
        for (TParsedTransaction *t : file.Account().Transactions()) t->PopulateSecurityByName();
    Report(state);
}

// One whole file's security work: its 5,000 securities registered (found
// again after the first pass) and every transaction filled by identifier.
void BM_RegisterAndPopulate(benchmark::State &state)
{
    InvestmentFile file(0);
    for (auto _ : state) {
        for (int i = 0; i < 5000; ++i)
            RegisterSecurityLookup(SecurityId(i), QStringLiteral("CUSIP"), SecurityName(i), QStringLiteral("T"));
        file.Account().PopulateSecurities();
    }
    Report(state);
}

} // namespace

BENCHMARK(BM_PopulateById)->Arg(5'000)->Arg(50'000)->Arg(500'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopulateByName)->Arg(5'000)->Arg(50'000)->Arg(500'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterAndPopulate)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
