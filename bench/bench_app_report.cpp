// The transaction report over large inputs: filling the dataset, preparing
// the pages, writing the PDF, and opening the preview (which draws every page
// once). 100,000 one-line transactions make about 2,100 pages. Also the
// wrapping of payees and memos too wide for their cell, alone.
//   bench_app_report [--benchmark_filter=...]
#include "modules.h"
#include "model/account.h"
#include "model/transaction.h"
#include "peak_memory.h"
#include "report/measure.h"
#include "report/preview.h"
#include "report/report.h"
#include "report/resource.h"
#include "report/transaction_printer.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <vector>

namespace {

// Owns one generated input's transactions; the two accounts they point at are created in
// MakeStatement and are not owned here.
struct Statement {
    std::vector<std::unique_ptr<TParsedTransaction>> List;
};

// n transactions over two statement files; with memos every row has two lines.
std::unique_ptr<Statement> MakeStatement(int n, bool memos)
{
    auto s = std::make_unique<Statement>();
    TParsedAccount *a = new TParsedAccount(QStringLiteral("checking-2024.qfx")); // registry-owned
    // The first n / 2 transactions go to a and the rest to b. For n = 5 that is i = 0 and 1 to a
    // and i = 2 to 4 to b.
    TParsedAccount *b = new TParsedAccount(QStringLiteral("savings-2024.ofx"));
    double balance = 0;
    s->List.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        auto t = std::make_unique<TParsedTransaction>(i < n / 2 ? a : b);
        // The date steps by one every 40 rows, so i = 0 to 39 share a date and 100,000 rows cover
        // 2,500 dates.
        t->SetDate(45292 + i / 40);
        // Every seventh row is the credit 1520.75. The others are debits from -12.5 to -311.5; for
        // example, i = 8 gives -20.5.
        const double amount = (i % 7 == 0) ? 1520.75 : -(12.5 + i % 300);
        t->SetAmount(amount);
        // The running balance follows list order and carries on across both accounts.
        balance += amount;
        t->SetBalance(balance);
        t->SetPayee(QStringLiteral("Payee number %1 of the statement").arg(i));
        if (memos) t->SetMemo(QStringLiteral("Memo for transaction %1, card ending 1234").arg(i));
        // Every fifth row gets a check number, for example i = 10 gives "1010".
        if (i % 5 == 0) t->SetCheckNum(QString::number(1000 + i));
        s->List.push_back(std::move(t));
    }
    return s;
}

// Inputs are built once per size and kept for the whole run.
std::map<std::pair<int, bool>, std::unique_ptr<Statement>> &Cache()
{
    static std::map<std::pair<int, bool>, std::unique_ptr<Statement>> cache;
    return cache;
}

Statement &Input(int n, bool memos)
{
    // operator[] inserts an empty pointer for a new (n, memos) key, which is then built once.
    // Later calls reuse it, so generation stays outside every timed loop. The 100,000 inputs with
    // and without memos are separate entries.
    auto &slot = Cache()[{n, memos}];
    if (!slot) slot = MakeStatement(n, memos);
    return *slot;
}

// Members are destroyed in reverse order: Report, then Alias, then Printer. Report holds a pointer
// to Alias and Alias holds the printer's dataset, so each goes before what it points at.
struct Filled {
    TTransactionPrinter Printer;
    TReportDBDataset Alias;
    TReport Report;
    explicit Filled(Statement &s)
    {
        Printer.AddTransactions(Printer.GetDataset(), s.List, 0);
        Alias.UserName = QStringLiteral("frDB");
        Alias.DataSet = Printer.GetDataset();
        Report.LoadFromStream(LoadRawResource(QStringLiteral("REP_PARSED_TRANSACTIONS")),
                              QStringLiteral("REP_PARSED_TRANSACTIONS"));
        // The alias is added to the report's datasets only after the layout has been loaded from
        // the resource.
        Report.DataSets.push_back(&Alias);
    }
};

void Counters(benchmark::State &state, const TReport &report)
{
    state.counters["pages"] = report.PreparedPages().PageCount();
    state.counters["peak_MB"] = double(PeakResidentBytes()) / (1024.0 * 1024.0);
    // Items are iterations times range(0), e.g. 3 iterations of 100,000 give 300,000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FillDataset(benchmark::State &state)
{
    Statement &s = Input(int(state.range(0)), false);
    // The printer is built once, outside the loop, so only AddTransactions is timed.
    TTransactionPrinter printer;
    for (auto _ : state) printer.AddTransactions(printer.GetDataset(), s.List, 0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PrepareReport(benchmark::State &state)
{
    // A nonzero range(1) selects the input with memos, as in Args({100000, 1}).
    Filled f(Input(int(state.range(0)), state.range(1) != 0));
    for (auto _ : state) f.Report.PrepareReport();
    Counters(state, f.Report);
}

void BM_WritePdf(benchmark::State &state)
{
    Filled f(Input(int(state.range(0)), false));
    // Preparing happens once, outside the loop, so only SavePdf is timed. Every iteration writes
    // the same path.
    f.Report.PrepareReport();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    for (auto _ : state) f.Report.SavePdf(file);
    Counters(state, f.Report);
    // The size is that of the last written file, read before dir removes it at scope end.
    state.counters["pdf_MB"] = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
}

// Print button to a written PDF: fill, prepare, write (what Save does).
void BM_SaveAsPdf(benchmark::State &state)
{
    Statement &s = Input(int(state.range(0)), false);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    for (auto _ : state) {
        // A fresh printer per iteration keeps the fill inside the timed work.
        TTransactionPrinter printer;
        printer.AddTransactions(printer.GetDataset(), s.List, 0);
        printer.PDF(file, QStringLiteral("REP_PARSED_TRANSACTIONS"), QString(), printer.GetDataset());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["peak_MB"] = double(PeakResidentBytes()) / (1024.0 * 1024.0);
}

// Opening the preview: every page is drawn once into the preview's pictures.
void BM_OpenPreview(benchmark::State &state)
{
    Filled f(Input(int(state.range(0)), false));
    f.Report.PrepareReport();
    int paints = 0;
    for (auto _ : state) {
        TReportPreview preview(f.Report, TReportUi());
        preview.show();
        // Lets the shown preview handle its pending events before its paint count is read.
        QCoreApplication::processEvents();
        // Only the last iteration's count survives into the counter.
        paints = preview.PaintCount();
    }
    Counters(state, f.Report);
    state.counters["paints"] = paints;
}

// Payee and memo cells that wrap (long payees, some indented, some with
// accents and with marks on blanks), fitted to the payee cell's width.
void BM_WrapPayees(benchmark::State &state)
{
    const QString kinds[] = {
        QStringLiteral("POS PURCHASE CORNER BAKERY #1234 DOWNTOWN BRANCH CARD ENDING 5678 REF 20240105 %1"),
        QStringLiteral("  AMAZONMKTPLACEPMTSWA1234567890REFERENCE%1 ONLINE ORDER"),
        u"Caf\u00E9 cre\u0300me bru\u0302le\u0301e Stra\u00DFe 12 \u0301Zahlung Nr. %1 Rechnung vom Januar"_qs,
        QStringLiteral("\tTRANSFER TO SAVINGS ACCOUNT ENDING 0042 CONFIRMATION %1 MOBILE BANKING"),
    };
    std::vector<QString> texts;
    for (int i = 0; i < state.range(0); ++i)
        texts.push_back(kinds[i % 4].arg(i) + QStringLiteral("\nMemo for transaction %1, card ending 1234").arg(i));
    TTextMeasurer measurer;
    TReportFont font;
    font.Size = 8.25;
    const int index = measurer.FontIndex(font);
    qsizetype lines = 0;
    for (auto _ : state) {
        // Resetting per iteration makes the counter one pass's total rather than a sum over
        // iterations.
        lines = 0;
        for (const QString &text : texts) lines += measurer.Fit(text, index, 67.4 - 1.0, TFitMode::Wrap).LineCount;
    }
    state.counters["lines"] = double(lines);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_FillDataset)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepareReport)->Args({10000, 0})->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);
// Fixed iteration counts keep the slow PDF, save and preview runs to one or two passes.
BENCHMARK(BM_WritePdf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SaveAsPdf)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WrapPayees)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPreview)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    // Offscreen is set only when no platform is given, so an explicit choice is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    EngineStartup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Cache holds a function-local static that would otherwise be destroyed after main returns,
    // which is after EngineShutdown.
    Cache().clear(); // the transactions go before their accounts
    EngineShutdown();
    return 0;
}
