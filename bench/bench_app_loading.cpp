// Opening large statements in the main window, stage by stage: reading the
// file's bytes, decoding them into lines, showing the lines on the Source
// tab (chosen, at the window's size), the engine's read with the window's
// callbacks, the grid's row count with its first paint, and clearing the list
// for the next Browse; then the whole road from the click on Browse to a
// painted grid and a painted Source tab.
// Statements of 10k, 100k and 1M transactions, OFX (SGML) and QIF, are
// generated once into a temporary folder.
//
// The Source tab alone on a statement written on one line (OFX 2 XML, as some
// banks send it): showing it (wrapping the one line and painting the first
// screenful), scrolling it a screenful at a time, and wrapping it again when
// the width changes; scrolling the many-line statements too.
//
// Counters: file_MB (bytes on disk), lines, transactions, rows (screen rows
// of the wrapped text), view_px (the memo's width); for the whole road also
// peak_MB (peak resident memory above what the process held before the
// click), and above_text_B_per_txn (that peak less the file's text held as
// UTF-16, per transaction).
#include "loading/statement_file.h"
#include "modules.h"
#include "ofx_generator.h"
#include "peak_memory.h"
#include "platform/storage.h"
#include "reader/parser_helper.h"
#include "rtl/locale.h"
#include "rtl/statement_text.h"
#include "source/source_memo.h"
#include "ui/file_dialog.h"
#include "ui/services.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>

namespace {

enum class Kind { OFX, QIF };

class BenchServices : public TWindowServices {
public:
    QStringList Files;
    void ShowMessage(const QString &) override {}
    bool Execute(TFileDialog &dialog) override
    {
        dialog.Files = Files;
        dialog.FileName = Files.value(0);
        return !Files.isEmpty();
    }
    bool ConfirmReplace(const QString &, const QString &) override { return false; }
    bool OpenWebPage(const QString &) override { return true; }
    void SendInstallNotice(const QString &, const QString &, const QString &) override {}
};

QTemporaryDir &Folder()
{
    static QTemporaryDir dir;
    return dir;
}

const char *const kPayees[] = {"CORNER BAKERY #1234", "CITY WATER", "EMPLOYER INC PAYROLL", "ACME HARDWARE",
                               "GAS STATION 77", "ONLINE TRANSFER TO SAVINGS"};

void WriteOfx(std::ofstream &out, int n)
{
    out << "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
           "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n<OFX>\r\n"
           "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20240131120000"
           "<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0"
           "<SEVERITY>INFO</STATUS>\r\n<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>021000021<ACCTID>000123456"
           "<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n<BANKTRANLIST><DTSTART>20200101<DTEND>20240131\r\n";
    for (int i = 0; i < n; ++i) {
        const bool credit = i % 5 == 2;
        char line[512];
        const int len = std::snprintf(
            line, sizeof line,
            "<STMTTRN>\r\n<TRNTYPE>%s\r\n<DTPOSTED>2024%02d%02d120000\r\n<TRNAMT>%s%d.%02d\r\n<FITID>%010d\r\n"
            "<NAME>%s\r\n<MEMO>POS PURCHASE CARD 1234 REF %d\r\n</STMTTRN>\r\n",
            credit ? "CREDIT" : "DEBIT", 1 + i % 12, 1 + i % 28, credit ? "" : "-", 1 + i % 900, i % 100, i,
            kPayees[i % 6], i);
        out.write(line, len);
    }
    out << "</BANKTRANLIST><LEDGERBAL><BALAMT>1000.00<DTASOF>20240131</LEDGERBAL></STMTRS></STMTTRNRS>"
           "</BANKMSGSRSV1></OFX>\r\n";
}

void WriteQif(std::ofstream &out, int n)
{
    out << "!Type:Bank\r\n";
    for (int i = 0; i < n; ++i) {
        const bool credit = i % 5 == 2;
        char line[512];
        const int len = std::snprintf(line, sizeof line,
                                      "D%02d/%02d/2024\r\nT%s%d.%02d\r\nP%s\r\nMPOS PURCHASE CARD 1234 REF %d\r\n"
                                      "N%d\r\nLGroceries\r\n^\r\n",
                                      1 + i % 12, 1 + i % 28, credit ? "" : "-", 1 + i % 900, i % 100,
                                      kPayees[i % 6], i, 1000 + i);
        out.write(line, len);
    }
}

// The statement of n transactions of a kind, written on first use.
QString Statement(Kind kind, int n)
{
    static std::map<std::pair<Kind, int>, QString> made;
    auto &path = made[{kind, n}];
    if (path.isEmpty()) {
        path = Folder().filePath(QStringLiteral("statement-%1.%2").arg(n).arg(kind == Kind::OFX ? "ofx" : "qif"));
        std::ofstream out(QFile::encodeName(path).toStdString(), std::ios::binary);
        kind == Kind::OFX ? WriteOfx(out, n) : WriteQif(out, n);
    }
    return path;
}

// The one-line statement of n transactions, decoded once.
const TStatementLines &OneLineStatement(int n)
{
    static std::map<int, TStatementLines> made;
    auto &lines = made[n];
    if (lines.isEmpty()) lines = TStatementLines::Split(QString::fromUtf8(GenerateOfx(n, OfxForm::OneLine)));
    return lines;
}

// One window for every benchmark, shown on the offscreen screen.
struct Program {
    Program() : Window(std::make_unique<TfmMain>(Services)) { Window->show(); }
    ~Program() { Window.reset(); }
    BenchServices Services;
    std::unique_ptr<TfmMain> Window;
};

Program *TheProgram = nullptr;

void ResetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

void Describe(benchmark::State &state, const QString &path, qsizetype lines, size_t transactions)
{
    state.counters["file_MB"] = double(QFile(path).size()) / (1024.0 * 1024.0);
    state.counters["lines"] = double(lines);
    state.counters["transactions"] = double(transactions);
}

void Reading(benchmark::State &state, Kind kind)
{
    const QString path = Statement(kind, int(state.range(0)));
    QByteArray bytes;
    for (auto _ : state) {
        ReadStatementBytes(path, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    Describe(state, path, 0, 0);
}

// The statement's bytes, with tail after them, decoded into lines.
void DecodeWithTail(benchmark::State &state, Kind kind, QByteArrayView tail)
{
    const QString path = Statement(kind, int(state.range(0)));
    QByteArray bytes;
    ReadStatementBytes(path, bytes);
    bytes += tail;
    qsizetype count = 0;
    for (auto _ : state) {
        TStatementLines lines = TStatementLines::Split(rtl::DecodeStatementText(bytes).Text);
        count = lines.size();
        state.PauseTiming();
        lines = TStatementLines();
        state.ResumeTiming();
    }
    Describe(state, path, count, 0);
}

void Decoding(benchmark::State &state, Kind kind) { DecodeWithTail(state, kind, {}); }

// The same statement in UTF-8 with one stray byte at its end: the bytes are
// told to be UTF-8 with stray bytes and decoded past Qt's decoder.
void DecodingStrayByte(benchmark::State &state, Kind kind) { DecodeWithTail(state, kind, "PCaf\xC3\xA9\n\xFF"); }

// Showing lines on a memo, painted; the memo is emptied between runs.
void ShowLines(benchmark::State &state, TSourceMemo &memo, const TStatementLines &lines)
{
    for (auto _ : state) {
        memo.SetLines(lines);
        benchmark::DoNotOptimize(memo.grab());
        state.PauseTiming();
        memo.SetLines(QStringList());
        state.ResumeTiming();
    }
}

void SourceTab(benchmark::State &state, Kind kind)
{
    const QString path = Statement(kind, int(state.range(0)));
    TStatementLines lines;
    ReadStatementFile(path, lines);
    TfmMain &w = *TheProgram->Window;
    TSourceMemo *memo = w.meSource;
    // On the Source tab, so the memo has the size the user sees it at.
    w.tcMain->setCurrentWidget(w.tsSource);
    ShowLines(state, *memo, lines);
    Describe(state, path, lines.size(), 0);
    state.counters["view_px"] = memo->viewport()->width();
    w.tcMain->setCurrentWidget(w.tsTransactions);
}

void Engine(benchmark::State &state, Kind kind)
{
    const QString path = Statement(kind, int(state.range(0)));
    TStatementLines lines;
    ReadStatementFile(path, lines);
    TfmMain &w = *TheProgram->Window;
    size_t delivered = 0;
    for (auto _ : state) {
        TParserHelper::GetImportTransactions(
            lines.Lines(), path, QStringLiteral("m/d/y"), [&w](int mode, int progress) { return w.LoadingProgress(mode, progress); },
            [&w](TParsedTransaction *T) { w.AddTransactionCallback(T); }, {}, {}, [&w] { w.ChangeDateFormat(); }, QString());
        w.PopulateMoreTransactionDetails();
        state.PauseTiming();
        delivered = w.transactions.size();
        w.ClearListView();
        state.ResumeTiming();
    }
    Describe(state, path, lines.size(), delivered);
}

void Grid(benchmark::State &state, Kind kind)
{
    const QString path = Statement(kind, int(state.range(0)));
    TfmMain &w = *TheProgram->Window;
    w.ClearListView();
    w.LoadFile(path);
    const size_t delivered = w.transactions.size();
    for (auto _ : state) {
        state.PauseTiming();
        w.SetGridRowCount(0);
        state.ResumeTiming();
        w.SetGridRowCount(int(delivered));
        benchmark::DoNotOptimize(w.grTransactions->grab());
    }
    w.ClearListView();
    Describe(state, path, 0, delivered);
}

void Clearing(benchmark::State &state, Kind kind)
{
    const QString path = Statement(kind, int(state.range(0)));
    TfmMain &w = *TheProgram->Window;
    size_t delivered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.LoadFile(path);
        delivered = w.transactions.size();
        state.ResumeTiming();
        w.ClearListView();
    }
    Describe(state, path, 0, delivered);
}

// A memo of the window's font and about the Source tab's size, on screen.
std::unique_ptr<TSourceMemo> ScreenMemo()
{
    auto memo = std::make_unique<TSourceMemo>();
    memo->setFont(TheProgram->Window->meSource->font());
    memo->resize(812, 480);
    memo->show();
    return memo;
}

void DescribeMemo(benchmark::State &state, const TSourceMemo &memo, qsizetype transactions)
{
    state.counters["lines"] = double(memo.Lines().size());
    state.counters["transactions"] = double(transactions);
    state.counters["rows"] = double(memo.verticalScrollBar()->maximum() + memo.verticalScrollBar()->pageStep());
}

// Showing a one-line statement: its rows and the first screenful painted.
void OneLineShown(benchmark::State &state)
{
    const TStatementLines &lines = OneLineStatement(int(state.range(0)));
    auto memo = ScreenMemo();
    ShowLines(state, *memo, lines);
    memo->SetLines(lines);
    DescribeMemo(state, *memo, state.range(0));
}

// Paging down through the text, one screenful painted per step.
void Scrolled(benchmark::State &state, const TStatementLines &lines)
{
    auto memo = ScreenMemo();
    memo->SetLines(lines);
    QScrollBar *bar = memo->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
        benchmark::DoNotOptimize(memo->grab());
    }
    DescribeMemo(state, *memo, state.range(0));
}

void OneLineScrolled(benchmark::State &state) { Scrolled(state, OneLineStatement(int(state.range(0)))); }

void ManyLinesScrolled(benchmark::State &state)
{
    TStatementLines lines;
    ReadStatementFile(Statement(Kind::OFX, int(state.range(0))), lines);
    Scrolled(state, lines);
}

// The width changes by a few pixels at a time (a window being resized): the
// rows follow, and the screenful is painted again.
void OneLineResized(benchmark::State &state)
{
    auto memo = ScreenMemo();
    memo->SetLines(OneLineStatement(int(state.range(0))));
    int step = 0;
    for (auto _ : state) {
        memo->resize(812 - 3 * (step++ % 20), 480);
        benchmark::DoNotOptimize(memo->grab());
    }
    DescribeMemo(state, *memo, state.range(0));
}

// From the click on Browse to a painted grid, then the Source tab chosen and
// painted.
void WholeRoad(benchmark::State &state, Kind kind)
{
    const QString path = Statement(kind, int(state.range(0)));
    TfmMain &w = *TheProgram->Window;
    TheProgram->Services.Files = QStringList{path};
    size_t delivered = 0;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.ClearListView();
        w.meSource->SetLines(QStringList());
        ResetPeak();
        const double before = double(CurrentResidentBytes());
        state.ResumeTiming();
        w.btBrowseClick(w.btBrowse);
        benchmark::DoNotOptimize(w.grTransactions->grab());
        w.tcMain->setCurrentWidget(w.tsSource);
        benchmark::DoNotOptimize(w.meSource->grab());
        state.PauseTiming();
        w.tcMain->setCurrentWidget(w.tsTransactions);
        peak = double(PeakResidentBytes()) - before;
        delivered = w.transactions.size();
        state.ResumeTiming();
    }
    w.ClearListView();
    w.meSource->SetLines(QStringList());
    Describe(state, path, 0, delivered);
    state.counters["peak_MB"] = peak / (1024.0 * 1024.0);
    const double text = 2.0 * double(QFile(path).size());
    if (delivered > 0) state.counters["above_text_B_per_txn"] = (peak - text) / double(delivered);
}

// Statements of 10k, 100k and 1M transactions, timed in milliseconds.
void Sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

template <typename F>
void Register(const char *name, F f)
{
    for (Kind kind : {Kind::OFX, Kind::QIF}) {
        const std::string full = std::string(name) + (kind == Kind::OFX ? "/ofx" : "/qif");
        Sizes(benchmark::RegisterBenchmark(full.c_str(), f, kind));
    }
}

template <typename F>
void RegisterMemo(const char *name, F f)
{
    Sizes(benchmark::RegisterBenchmark(name, f));
}

} // namespace

int main(int argc, char **argv)
{
    // The window's settings store and runtime files go to a folder of our own.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rtl::SetFormatSettings(rtl::DefaultFormatSettings());
    EngineStartup();
    int code = 0;
    {
        Program program;
        TheProgram = &program;
        Register("reading", Reading);
        Register("decoding", Decoding);
        Register("decoding_stray_byte", DecodingStrayByte);
        Register("source_tab", SourceTab);
        Register("engine", Engine);
        Register("grid", Grid);
        Register("clearing", Clearing);
        Register("browse_to_painted", WholeRoad);
        RegisterMemo("source_one_line_shown", OneLineShown);
        RegisterMemo("source_one_line_scrolled", OneLineScrolled);
        RegisterMemo("source_one_line_resized", OneLineResized);
        RegisterMemo("source_many_lines_scrolled/ofx", ManyLinesScrolled);
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) code = 1;
        else benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        TheProgram = nullptr;
    }
    StorageShutdown();
    EngineShutdown();
    return code;
}
