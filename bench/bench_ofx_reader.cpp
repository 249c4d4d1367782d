// The OFX-family reader on generated statements of 10k, 100k and 1M
// transactions, in both forms (many lines; one line). Reports MB of file text
// per second (Google Benchmark prints it in units of 2^20 bytes) and, for the
// read itself, the peak memory above the text per transaction. The lines are
// held as the program holds them, views into the one decoded text; the same
// read on lines that are each a string of their own, the scanner alone, and
// decoding plus line splitting, for comparison.
//
//   bench_ofx_reader                      run the benchmarks
//   bench_ofx_reader --write DIR          write the generated files (for peers_ofx.sh)
//   bench_ofx_reader --read FILE...       read files as the program does, print counts
#include "model/transaction.h"
#include "modules.h"
#include "ofx/scanner.h"
#include "ofx_generator.h"
#include "peak_memory.h"
#include "reader/parser_helper.h"
#include "rtl/statement_text.h"
#include "rtl/lines.h"

#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

const char *FormName(OfxForm form) { return form == OfxForm::OneLine ? "one_line" : "many_lines"; }

// Resets the peak resident size to the current one (Linux).
void ResetPeak()
{
    if (std::FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

int ReadLines(const QStringList &lines, std::vector<TParsedTransaction *> &out)
{
    return TParserHelper::GetImportTransactions(
        lines, QStringLiteral("statement.ofx"), QStringLiteral("m/d/y"), [](int, int) { return true; },
        [&out](TParsedTransaction *t) { out.push_back(t); }, {}, {}, {}, QString());
}

void Release(std::vector<TParsedTransaction *> &items)
{
    for (TParsedTransaction *t : items) delete t;
    items.clear();
    EngineShutdown(); // accounts and securities of the read
    EngineStartup();
}

// How the lines are held: as the program holds them (views into the one
// decoded text), or each line a string of its own.
enum class Lines { Views, Owned };

// The reader entry on lines already in memory.
void ReadOfx(benchmark::State &state, Lines held)
{
    const auto form = OfxForm(state.range(0));
    const int n = int(state.range(1));
    state.SetLabel(FormName(form));
    QString text;
    QStringList lines;
    qsizetype bytes;
    {
        const QByteArray file = GenerateOfx(n, form);
        bytes = file.size();
        text = rtl::DecodeStatementText(file).Text;
        lines = held == Lines::Views ? rtl::SplitLineViews(text) : rtl::SplitLines(text);
    }
    std::vector<TParsedTransaction *> items;
    items.reserve(size_t(n));
    double peakPerTransaction = 0;
    bool first = true;
    for (auto _ : state) {
        if (first) {
            malloc_trim(0);
            ResetPeak();
        }
        const std::size_t before = CurrentResidentBytes();
        const int got = ReadLines(lines, items);
        if (first) {
            peakPerTransaction = double(PeakResidentBytes() - before) / n;
            first = false;
        }
        state.PauseTiming();
        if (got != n) state.SkipWithError("wrong transaction count");
        Release(items);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    state.counters["transactions/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_B/txn"] = peakPerTransaction;
    state.counters["text_B/txn"] = double(bytes) / n;
}

void BM_ReadOfx(benchmark::State &state) { ReadOfx(state, Lines::Views); }
void BM_ReadOfxOwnedLines(benchmark::State &state) { ReadOfx(state, Lines::Owned); }

// The scanner alone: lines to (tag, value) pairs, without the handler.
void BM_ScanOfx(benchmark::State &state)
{
    const auto form = OfxForm(state.range(0));
    const QByteArray file = GenerateOfx(int(state.range(1)), form);
    const QString text = rtl::DecodeStatementText(file).Text;
    const QStringList lines = rtl::SplitLineViews(text);
    state.SetLabel(FormName(form));
    for (auto _ : state) {
        ofx::TScanner scanner(lines);
        int64_t pairs = 0;
        while (scanner.HasInput())
            if (scanner.Step()) ++pairs;
        benchmark::DoNotOptimize(pairs);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.size());
}

// What reading a file costs before the reader: decoding and splitting.
void BM_DecodeAndSplit(benchmark::State &state)
{
    const auto form = OfxForm(state.range(0));
    const QByteArray file = GenerateOfx(int(state.range(1)), form);
    state.SetLabel(FormName(form));
    for (auto _ : state) {
        const QString text = rtl::DecodeStatementText(file).Text;
        QStringList lines = rtl::SplitLineViews(text);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.size());
}

void Sizes(benchmark::internal::Benchmark *b)
{
    for (int form : {0, 1})
        for (int n : {10000, 100000, 1000000}) b->Args({form, n});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadOfx)->Apply(Sizes)->MinTime(2.0);
BENCHMARK(BM_ReadOfxOwnedLines)->Apply(Sizes)->MinTime(2.0);
BENCHMARK(BM_ScanOfx)->Apply(Sizes)->MinTime(1.0);
BENCHMARK(BM_DecodeAndSplit)->Apply(Sizes)->MinTime(1.0);

int WriteFiles(const char *dir)
{
    for (OfxForm form : {OfxForm::ManyLines, OfxForm::OneLine})
        for (int n : {10000, 100000}) {
            QFile f(QStringLiteral("%1/gen_%2_%3.ofx").arg(QString::fromLocal8Bit(dir), FormName(form)).arg(n));
            if (!f.open(QIODevice::WriteOnly) || f.write(GenerateOfx(n, form)) < 0) return 1;
        }
    return 0;
}

int ReadFiles(int argc, char **argv)
{
    for (int i = 2; i < argc; ++i) {
        QFile f(QString::fromLocal8Bit(argv[i]));
        if (!f.open(QIODevice::ReadOnly)) return 1;
        const QString text = rtl::DecodeStatementText(f.readAll()).Text;
        const QStringList lines = rtl::SplitLineViews(text);
        std::vector<TParsedTransaction *> items;
        const int n = ReadLines(lines, items);
        std::printf("%s: %d transactions\n", argv[i], n);
        Release(items);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    EngineStartup();
    int rc = 0;
    if (argc >= 3 && std::strcmp(argv[1], "--write") == 0) {
        rc = WriteFiles(argv[2]);
    } else if (argc >= 3 && std::strcmp(argv[1], "--read") == 0) {
        rc = ReadFiles(argc, argv);
    } else {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    EngineShutdown();
    return rc;
}
