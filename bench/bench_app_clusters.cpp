// Finding the clusters of one long line, as the Source tab does when it
// wraps a statement written on one line: every cluster from the start to the
// end, on lines of 10 thousand, 1 million and 2 million characters (items
// per second, that is characters, stay the same when the work grows with the
// line, not with its square). Lines of plain ASCII
// (no boundary is asked of Qt), accented words with combining marks, Hindi
// words, Thai words, and digits with marks on them and no letter (the
// longest look back for a fresh start).
//   bench_app_clusters [--benchmark_filter=...]
#include "source/text_advances.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

QString LineOf(int kind, qsizetype size)
{
    static const QString words[] = {
        QStringLiteral("<STMTTRN><NAME>CORNER BAKERY #1234</NAME><MEMO>CARD 5678</MEMO></STMTTRN>"),
        u"Cafe\u0301 cre\u0300me bru\u0302le\u0301e a\u0300 la carte "_qs,
        u"\u0915\u093F\u0930\u093E\u0928\u093E \u0926\u0941\u0915\u093E\u0928 \u092D\u0941\u0917\u0924\u093E\u0928 \u0915\u094D\u0937\u0947\u0924\u094D\u0930 "_qs,
        u"\u0E23\u0E49\u0E32\u0E19\u0E01\u0E32\u0E41\u0E1F \u0E0A\u0E33\u0E23\u0E30\u0E40\u0E07\u0E34\u0E19 "_qs,
        u"1\u0301 2\u0302+3\u0303. "_qs,
    };
    const QString &piece = words[kind];
    QString line = piece.repeated(size / piece.size() + 1);
    line.truncate(size);
    return line;
}

void Clusters(benchmark::State &state)
{
    const QString line = LineOf(int(state.range(0)), state.range(1));
    qsizetype count = 0;
    for (auto _ : state) {
        count = 0;
        for (qsizetype pos = 0; pos < line.size(); ++count) pos = TTextAdvances::ClusterEnd(line, pos);
        benchmark::DoNotOptimize(count);
    }
    state.counters["clusters"] = double(count);
    state.SetItemsProcessed(state.iterations() * line.size());
}

} // namespace

BENCHMARK(Clusters)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {10000, 1000000, 2000000}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
