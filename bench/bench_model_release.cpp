// Creating and releasing the transactions of one account: releasing in
// delivery order, last first, or through the account must cost about as much
// as creating them (no list searches, no full date-range walks per release).
// Releasing whatever the account lists first (or in the middle), read back
// by position each time, must cost the same: a read by position after a
// release may not walk the whole list.
#include "model/account.h"
#include "model/transaction.h"
#include "modules.h"
#include "peak_memory.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {
enum class Release { Create, DeliveryOrder, Reverse, ByAccount, ItemFront, ItemMiddle };

std::vector<TParsedTransaction *> Fill(TParsedAccount *account, int n)
{
    std::vector<TParsedTransaction *> items;
    items.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        auto *t = new TParsedTransaction(account);
        t->SetDate(40000 + (i % 3650));
        t->SetAmount(i % 2 ? 10.5 : -3.25);
        items.push_back(t);
    }
    return items;
}

void Run(benchmark::State &state, Release mode)
{
    const int n = int(state.range(0));
    EngineStartup();
    for (auto _ : state) {
        if (mode != Release::Create) state.PauseTiming();
        auto *account = new TParsedAccount("bench.ofx");
        std::vector<TParsedTransaction *> items = Fill(account, n);
        if (mode == Release::Create) state.PauseTiming();
        else state.ResumeTiming();
        switch (mode) {
        case Release::Create: break;
        case Release::DeliveryOrder:
            for (auto *t : items) delete t;
            break;
        case Release::Reverse:
            for (auto it = items.rbegin(); it != items.rend(); ++it) delete *it;
            break;
        case Release::ByAccount:
            delete account;
            account = nullptr;
            break;
        case Release::ItemFront:
            while (TParsedTransaction *t = account->Transactions().Item(0)) delete t;
            break;
        case Release::ItemMiddle:
            while (TParsedTransaction *t = account->Transactions().Item(account->Transactions().Count() / 2)) delete t;
            break;
        }
        if (mode != Release::Create) state.PauseTiming();
        delete account;
        state.ResumeTiming();
    }
    EngineShutdown();
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["peak_rss_MB"] = double(PeakResidentBytes()) / (1024.0 * 1024.0);
}
} // namespace

BENCHMARK_CAPTURE(Run, create, Release::Create)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, release_delivery_order, Release::DeliveryOrder)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, release_last_first, Release::Reverse)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, release_by_account, Release::ByAccount)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, release_item_0, Release::ItemFront)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, release_item_middle, Release::ItemMiddle)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
