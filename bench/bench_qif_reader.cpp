// A generated QIF file of 10k, 100k and 1M bank records (eight lines each,
// one in ten split in two parts) read through the reader entry. The time
// covers the reading and the hand-out; releasing the transactions is left
// out. Peak memory includes the text itself (about 9M lines at 1M records).
#include "model/account.h"
#include "model/transaction.h"
#include "modules.h"
#include "peak_memory.h"
#include "reader/parser_helper.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {
QStringList MakeQif(int records)
{
    QStringList lines;
    lines.reserve(qsizetype(records) * 9 + 1);
    lines << QStringLiteral("!Type:Bank");
    for (int i = 0; i < records; ++i) {
        const int day = 1 + i % 28, month = 1 + (i / 28) % 12;
        lines << QStringLiteral("D%1/%2/2024").arg(month).arg(day);
        lines << QStringLiteral("T%1%2.%3").arg(i % 3 ? "-" : "").arg(1 + i % 997).arg(i % 100, 2, 10, QChar(u'0'));
        lines << QStringLiteral("N%1").arg(1000 + i);
        lines << QStringLiteral("PPayee number %1").arg(i % 5000);
        lines << QStringLiteral("MMemo: record %1").arg(i);
        if (i % 10 == 0) {
            lines << QStringLiteral("SFood") << QStringLiteral("$-1.00") << QStringLiteral("SFuel")
                  << QStringLiteral("$-2.00");
        } else {
            lines << QStringLiteral("LHousehold:Groceries");
        }
        lines << QStringLiteral("CX") << QStringLiteral("^");
    }
    return lines;
}

void ReadQif(benchmark::State &state)
{
    const int records = int(state.range(0));
    const QStringList lines = MakeQif(records);
    const double textMB = double(CurrentResidentBytes()) / (1024.0 * 1024.0);
    EngineStartup();
    std::vector<std::unique_ptr<TParsedTransaction>> delivered;
    delivered.reserve(size_t(records));
    int read = 0;
    for (auto _ : state) {
        read = TParserHelper::GetImportTransactions(
            lines, QStringLiteral("bench.qif"), QStringLiteral("m/d/y"), [](int, int) { return true; },
            [&](TParsedTransaction *t) { delivered.emplace_back(t); }, {}, {}, {}, QStringLiteral("USD"));
        state.PauseTiming();
        delivered.clear();
        if (auto *registry = AccountRegistry())
            while (!registry->empty()) delete registry->back();
        state.ResumeTiming();
    }
    EngineShutdown();
    if (read != records) state.SkipWithError("not every record was read");
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["lines"] = double(lines.size());
    state.counters["rss_with_text_MB"] = textMB;
    state.counters["peak_rss_MB"] = double(PeakResidentBytes()) / (1024.0 * 1024.0);
}
} // namespace

BENCHMARK(ReadQif)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
