// Throughput of the text rules that run once per line of a statement file:
// amount conversion and date conversion over a mix of notations, keyword
// matching, and the entity decoding of OFX payees and memos. Items per
// second is the figure to read.
#include "modules.h"
#include "ofx/ofx_parser.h"
#include "peak_memory.h"
#include "rtl/locale.h"
#include "rules/amount.h"
#include "rules/date_helper.h"
#include "rules/keyword_list.h"
#include "rules/match.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

// Amount notations seen in OFX and QIF files, with varying digits.
QStringList AmountTexts(int n)
{
    // The twelve shapes cycle by i % 12. %1 gets i % 9973 and %2 gets i % 100 padded to two
    // digits. For example, i = 13 gives "-13.13" and i = 5 gives "$5,000.05".
    const char *shapes[] = {"%1.%2",    "-%1.%2",     "(%1.%2)",   "%1.%2 DR",  "%1.%2 CR", "$%1,000.%2",
                            "1.%1,%2",  "%1 234,%2",  "%1,%2",     "US$ %1.%2", "%1.%2-",   "%1'234.%2"};
    QStringList out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out << QString::fromLatin1(shapes[i % std::size(shapes)]).arg(i % 9973).arg(i % 100, 2, 10, QChar(u'0'));
    return out;
}

// Date notations seen in QIF files, with varying days and years.
QStringList DateTexts(int n)
{
    // The thirteen shapes cycle by i % 13. Placeholders are filled with replace rather than arg,
    // since they appear in varying order and "%1/%2" has no %3. For example, i = 14 takes
    // "%2/%1/%3" with month "03", day "15" and year "14", giving "15/03/14".
    const char *shapes[] = {"%1/%2/20%3", "%2/%1/%3",          "20%3-%1-%2",     "%2 Jan 20%3",   "%1/%2'%3",
                            "20%3%1%2",   "Jan %2, 20%3",      "%2.%1.20%3",     "%2 mars 20%3",  "%1/%2",
                            "%2-Dec-20%3", "Thursday %2 Mar 20%3", "%1/%2/20%3 10:30:00 AM"};
    QStringList out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QString month = QString::number(1 + i % 12).rightJustified(2, u'0');
        const QString day = QString::number(1 + i % 28).rightJustified(2, u'0');
        const QString year = QString::number(i % 25).rightJustified(2, u'0');
        out << QString::fromLatin1(shapes[i % std::size(shapes)])
                   .replace(QLatin1String("%1"), month)
                   .replace(QLatin1String("%2"), day)
                   .replace(QLatin1String("%3"), year);
    }
    return out;
}

QStringList PayeeTexts(int n)
{
    // The five shapes cycle by i % 5, and %1 is i.
    const char *shapes[] = {"POS PURCHASE %1 ACME STORE", "ACH DEBIT %1 UTILITY CO", "Payment s %1 thank you",
                            "Check #%1", "DEBIT PURCHASE - VISA %1"};
    QStringList out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) out << QString::fromLatin1(shapes[i % std::size(shapes)]).arg(i);
    return out;
}

// Payees and memos as OFX files escape them: most plain, the others with
// entities and character references.
QStringList EscapedTexts(int n)
{
    // Three of the eight shapes contain no '&'. The rest mix named entities, decimal and hex
    // character references, and a bare '&' in "R&D".
    const char *shapes[] = {"ACME STORE %1",     "Smith &amp; Co %1",          "O&#39;Brien&apos;s Pub %1",
                            "POS PURCHASE %1",   "Caf&#233; &#x26; Bar %1",    "&quot;Deli&quot; %1 &lt;web&gt;",
                            "R&D %1 &nbsp;",     "ACH DEBIT %1 UTILITY CO"};
    QStringList out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) out << QString::fromLatin1(shapes[i % std::size(shapes)]).arg(i);
    return out;
}

// One quoted, comma-separated list. MatchKeywordText passes this text on every call, while
// MatchPreparedList builds a KeywordList from it once before the loop, so the two runs compare
// those approaches.
const QString kPayeeKeywords =
    QStringLiteral("\"POS PURCHASE\",\"DEBIT PURCHASE\",\"ACH DEBIT\",\"PAYMENT_S\",\"CHECK\"");

// The separator is set before EngineStartup, and the destructor shuts the engine down without
// restoring the settings, so each benchmark that depends on them builds its own.
struct PinnedLocale {
    PinnedLocale(QChar decimal)
    {
        rtl::TFormatSettings s = rtl::DefaultFormatSettings();
        s.DecimalSeparator = decimal;
        rtl::SetFormatSettings(s);
        EngineStartup();
    }
    ~PinnedLocale() { EngineShutdown(); }
};

// perIteration is the number of texts, so items per second count texts converted or matched.
void Finish(benchmark::State &state, qsizetype perIteration)
{
    state.SetItemsProcessed(state.iterations() * perIteration);
    state.counters["peak_rss_MB"] = double(PeakResidentBytes()) / (1024.0 * 1024.0);
}

void ConvertAmounts(benchmark::State &state, QChar decimal)
{
    PinnedLocale locale(decimal);
    const QStringList texts = AmountTexts(int(state.range(0)));
    for (auto _ : state) {
        double sum = 0;
        for (const QString &t : texts) sum += ConvertAmount(t);
        // Keeps the summed results in use, so the conversions are not optimised away.
        benchmark::DoNotOptimize(sum);
    }
    Finish(state, texts.size());
}

void ConvertDates(benchmark::State &state, QChar decimal)
{
    PinnedLocale locale(decimal);
    const QStringList texts = DateTexts(int(state.range(0)));
    for (auto _ : state) {
        double sum = 0;
        for (const QString &t : texts) {
            // d starts at 0 for each text, so a text that leaves it unchanged adds nothing to the
            // sum.
            rtl::TDateTime d = 0;
            TDateHelper::ConvertDate(t, d, QStringLiteral("m/d/y"), 0);
            sum += d;
        }
        benchmark::DoNotOptimize(sum);
    }
    Finish(state, texts.size());
}

void MatchKeywordText(benchmark::State &state)
{
    PinnedLocale locale(u'.');
    const QStringList texts = PayeeTexts(int(state.range(0)));
    for (auto _ : state) {
        int hits = 0;
        // Each match result is added to hits as an integer.
        for (const QString &t : texts) hits += TMatchHelper::Match(t, kPayeeKeywords, false, true);
        benchmark::DoNotOptimize(hits);
    }
    Finish(state, texts.size());
}

void MatchPreparedList(benchmark::State &state)
{
    PinnedLocale locale(u'.');
    const QStringList texts = PayeeTexts(int(state.range(0)));
    const KeywordList keywords(kPayeeKeywords);
    for (auto _ : state) {
        int hits = 0;
        for (const QString &t : texts) hits += keywords.Matches(t, false, true);
        benchmark::DoNotOptimize(hits);
    }
    Finish(state, texts.size());
}

void DecodeEntities(benchmark::State &state)
{
    const QStringList texts = EscapedTexts(int(state.range(0)));
    for (auto _ : state) {
        qsizetype length = 0;
        // Summing the decoded lengths makes every decoded string's result used.
        for (const QString &t : texts) length += ConvertSpecialCharacters(t).size();
        benchmark::DoNotOptimize(length);
    }
    Finish(state, texts.size());
}

} // namespace

// Each conversion benchmark runs under both decimal separators, set through PinnedLocale, at
// 10,000 and 1,000,000 texts.
BENCHMARK_CAPTURE(ConvertAmounts, point, QChar(u'.'))->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConvertAmounts, comma, QChar(u','))->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConvertDates, point, QChar(u'.'))->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConvertDates, comma, QChar(u','))->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(MatchKeywordText)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(MatchPreparedList)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeEntities)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
