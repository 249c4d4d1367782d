#include "report/measure.h"

#include <QFont>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

namespace {
constexpr double kDpi = 1200.0;
constexpr double kPxPerMm = kDpi / 25.4;
// Shrunk texts use whole quarter points, so a report needs few extra fonts.
constexpr double kSizeStep = 0.25;
constexpr char16_t kEllipsis = u'\u2026';

// What a line may start or end with and show nothing: the blank, the tab
// and the other spaces (no-break, ideographic, the typographic ones).
bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c.category() == QChar::Separator_Space; }

QString WithoutTrailingBlanks(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && IsBlank(text.at(end - 1))) --end;
    return text.first(end).toString();
}

// Where the characters (graphemes) of a paragraph start, as Qt's boundaries
// over the whole paragraph have them: over a piece of it Qt may answer
// otherwise (a blank takes the script of the letters before it, and some
// scripts have rules of their own). Qt is asked only where a character past
// U+02FF lies on either side, and then once for the whole paragraph. A
// surrogate pair is one character, though Qt splits some in some scripts.
class TParagraphClusters {
public:
    explicit TParagraphClusters(const QString &text) : FText(text) {}

    bool IsStart(qsizetype pos)
    {
        if (pos <= 0 || pos >= FText.size()) return true;
        const QChar c = FText.at(pos), before = FText.at(pos - 1);
        if (c.unicode() < 0x300 && before.unicode() < 0x300) return true;
        if (c.isLowSurrogate() && before.isHighSurrogate()) return false;
        if (!FFinder) FFinder.emplace(QTextBoundaryFinder::Grapheme, FText);
        FFinder->setPosition(pos);
        return FFinder->isAtBoundary();
    }
    // The start of the character after the one at pos.
    qsizetype Next(qsizetype pos)
    {
        do ++pos;
        while (!IsStart(pos));
        return pos;
    }

private:
    const QString &FText;
    std::optional<QTextBoundaryFinder> FFinder;
};

// Where each character (grapheme) of the text ends.
std::vector<qsizetype> GraphemeEnds(const QString &text)
{
    std::vector<qsizetype> ends;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype b = graphemes.toNextBoundary(); b > 0; b = graphemes.toNextBoundary()) ends.push_back(b);
    return ends;
}

// The last index in [first, last) for which fits() holds, or first - 1 when
// fits(first) fails; fits() holds up to some index and fails after it (widths
// grow with the text). Gallops from first, so the work follows the length of
// the answer rather than of the range: a long paragraph is not measured whole
// for each of its lines.
template <class Fits>
std::ptrdiff_t LastFitting(std::ptrdiff_t first, std::ptrdiff_t last, Fits fits)
{
    std::ptrdiff_t good = first - 1, probe = first, step = 1;
    while (probe < last && fits(probe)) {
        good = probe;
        probe = good + step;
        step *= 2;
    }
    std::ptrdiff_t bad = std::min(probe, last);
    while (bad - good > 1) {
        const std::ptrdiff_t mid = good + (bad - good) / 2;
        if (fits(mid)) good = mid;
        else bad = mid;
    }
    return good;
}

// Calls f with each of the text's lines: breaks at CR LF, LF or CR; a break
// at the very end opens no line.
template <class F>
void ForEachParagraph(const QString &text, F f)
{
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (;;) {
        qsizetype stop = start;
        while (stop < n && text.at(stop) != u'\n' && text.at(stop) != u'\r') ++stop;
        f(text.mid(start, stop - start));
        if (stop >= n) break;
        start = stop + ((text.at(stop) == u'\r' && stop + 1 < n && text.at(stop + 1) == u'\n') ? 2 : 1);
        if (start >= n) break;
    }
}

void AddLine(TFittedText &out, const QString &line)
{
    if (out.LineCount > 0) out.Lines += u'\n';
    out.Lines += line;
    ++out.LineCount;
}
} // namespace

// The font resolved for the measuring device and its metrics.
struct TTextMeasurer::Entry {
    QFont Font;
    QFontMetricsF Metrics;
    std::array<double, 128> AsciiAdvances{}; // px, of each printable ASCII character
    double PairAllowance = 0;               // px, more than kerning ever moves a pair apart

    Entry(const QFont &f, const QPaintDevice *pd) : Font(f, pd), Metrics(Font, pd)
    {
        for (char16_t c = 0x20; c < 0x7F; ++c) AsciiAdvances[c] = Metrics.horizontalAdvance(QChar(c));
        PairAllowance = 0.1 * Metrics.height();
    }

    // True when the text is surely no wider than width, found without
    // shaping it (most cells are far narrower than their boxes): printable
    // ASCII only, measured as its characters' own advances plus the allowance
    // for every pair.
    bool SurelyFits(const QString &text, double width) const
    {
        double sum = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < 0x20 || u >= 0x7F) return false;
            sum += AsciiAdvances[u] + PairAllowance;
        }
        return sum <= width;
    }

    // The one test of "this line fits": used alike when lines are made and
    // when they are checked, on the line exactly as it is drawn.
    bool Fits(const QString &text, double width) const
    {
        return SurelyFits(text, width) || Metrics.horizontalAdvance(text) <= width;
    }

    // "###", or as much of it as has room (at least one mark).
    QString FillMark(double width) const
    {
        const QString mark = QStringLiteral("###");
        const std::ptrdiff_t n = LastFitting(1, mark.size(), [&](std::ptrdiff_t k) { return Fits(mark.left(k + 1), width); });
        return mark.left(std::max<qsizetype>(1, n + 1));
    }

    // The line cut in the middle to the width, with "…" where characters were
    // left out: the end keeps the odd character.
    QString MiddleCut(const QString &line, double width) const
    {
        const std::vector<qsizetype> ends = GraphemeEnds(line);
        const std::ptrdiff_t count = std::ptrdiff_t(ends.size());
        const auto cut = [&](std::ptrdiff_t kept) {
            const std::ptrdiff_t head = kept / 2, tail = kept - head;
            const qsizetype headEnd = head > 0 ? ends[size_t(head - 1)] : 0;
            const qsizetype tailStart = tail > 0 ? ends[size_t(count - tail - 1)] : line.size();
            return WithoutTrailingBlanks(QStringView(line).first(headEnd)) + QChar(kEllipsis) + line.mid(tailStart);
        };
        // count - 1 characters at most: the whole line did not fit.
        const std::ptrdiff_t kept = LastFitting(0, count, [&](std::ptrdiff_t k) { return Fits(cut(k), width); });
        return cut(std::max<std::ptrdiff_t>(0, kept));
    }
};

// A font as the report draws it: hinting off, so that metrics do not depend
// on the device's resolution.
QFont ReportQFont(const TReportFont &font)
{
    QFont f(font.Name);
    f.setPointSizeF(font.Size);
    f.setBold(font.Bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

TTextMeasurer::TTextMeasurer() : FDevice(1, 1, QImage::Format_ARGB32)
{
    const int dpm = int(kDpi / 0.0254 + 0.5);
    FDevice.setDotsPerMeterX(dpm);
    FDevice.setDotsPerMeterY(dpm);
}

TTextMeasurer::~TTextMeasurer() = default;

double TTextMeasurer::FloorSize(double size)
{
    const double floor = std::ceil(std::max(5.0, 0.6 * size) / kSizeStep) * kSizeStep;
    return std::min(size, floor);
}

int TTextMeasurer::FontIndex(const TReportFont &font)
{
    for (size_t i = 0; i < FFonts.size(); ++i)
        if (FFonts[i].Font == font) return int(i);
    auto e = std::make_unique<Entry>(ReportQFont(font), &FDevice);
    TPreparedFont pf;
    pf.Font = font;
    pf.Ascent = e->Metrics.ascent() / kPxPerMm;
    pf.LineHeight = e->Metrics.lineSpacing() / kPxPerMm;
    FFonts.push_back(pf);
    FEntries.push_back(std::move(e));
    return int(FFonts.size()) - 1;
}

int TTextMeasurer::SizedFontIndex(int fontIndex, double size)
{
    TReportFont font = FFonts.at(size_t(fontIndex)).Font;
    font.Size = size;
    return FontIndex(font);
}

void TTextMeasurer::WrapParagraph(const QString &paragraph, const Entry &e, double width, TFittedText &out)
{
    // Most cells fit on one line: at most one width measurement decides that.
    if (e.Fits(paragraph, width)) {
        AddLine(out, paragraph);
        return;
    }
    const qsizetype n = paragraph.size();
    TParagraphClusters clusters(paragraph);
    // Where a line may end: after the blanks that follow a word, and so on
    // as the text's script has it; the paragraph's end is one of them. A
    // break inside a character (before the mark on a blank) moves to its
    // end: the mark stays with its blank.
    std::vector<qsizetype> breaks;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, paragraph);
    for (qsizetype b = finder.toNextBoundary(); b > 0; b = finder.toNextBoundary()) {
        if (!clusters.IsStart(b)) b = clusters.Next(b);
        if (breaks.empty() || b > breaks.back()) breaks.push_back(b);
    }
    if (breaks.empty() || breaks.back() != n) breaks.push_back(n);

    // Each line is the longest run from its start to a break that fits once
    // its blanks at the break are dropped: measured exactly as it is drawn,
    // so nothing needs cutting afterwards and nothing is left behind.
    qsizetype start = 0;
    size_t next = 0; // the first break after the line's first word begins
    while (start < n) {
        // The paragraph's indentation stays with its first word (a line of
        // blanks would show nothing); no other line starts with a blank.
        // `content` is after the blanks that may go, `words` where the first
        // word begins (after blanks that carry marks too).
        qsizetype content = start;
        while (content < n && IsBlank(paragraph.at(content)) && clusters.IsStart(content + 1)) ++content;
        if (content == n) { // a paragraph of blanks only, too wide
            AddLine(out, QString());
            return;
        }
        qsizetype words = content;
        while (words < n && IsBlank(paragraph.at(words))) words = clusters.Next(words);
        if (words == n) words = content; // blanks with marks only
        while (next < breaks.size() && breaks[next] <= words) ++next;
        const auto lineTo = [&](qsizetype end) { return WithoutTrailingBlanks(QStringView(paragraph).sliced(start, end - start)); };
        const std::ptrdiff_t last = LastFitting(std::ptrdiff_t(next), std::ptrdiff_t(breaks.size()),
                                                [&](std::ptrdiff_t b) { return e.Fits(lineTo(breaks[size_t(b)]), width); });
        qsizetype end;
        if (last >= std::ptrdiff_t(next)) {
            end = breaks[size_t(last)];
        } else {
            // The run up to the first break is wider than the line (a long
            // word, or words the script's rules keep together, "861  12/31"):
            // as many of its characters as fit (at least one), ending after a
            // blank when there is one to end at, the rest on the next line.
            // Its characters are found as far as they are measured, so a run
            // far longer than a line costs about a line's worth of work per
            // line.
            const qsizetype runEnd = breaks[next];
            std::vector<qsizetype> ends; // of the run's characters, as far as found
            const auto endOf = [&](std::ptrdiff_t g) -> qsizetype {
                while (std::ptrdiff_t(ends.size()) <= g) {
                    const qsizetype from = ends.empty() ? start : ends.back();
                    if (from >= runEnd) return -1; // past the run
                    ends.push_back(std::min(clusters.Next(from), runEnd));
                }
                return ends[size_t(g)];
            };
            const std::ptrdiff_t fit = LastFitting(0, runEnd - start, [&](std::ptrdiff_t g) {
                const qsizetype to = endOf(g);
                return to > 0 && e.Fits(lineTo(to), width);
            });
            const std::ptrdiff_t kept = std::max<std::ptrdiff_t>(0, fit);
            const qsizetype fitting = endOf(kept);
            if (fitting <= words && content > start) {
                // An indentation that leaves no room for a character of the
                // word goes, as the blanks at a break do (not a blank that
                // carries a mark).
                start = content;
                continue;
            }
            end = fitting;
            for (std::ptrdiff_t g = kept; g >= 0; --g) {
                const qsizetype blank = g > 0 ? ends[size_t(g - 1)] : start; // the character ending at ends[g]
                if (blank > words && paragraph.at(blank) == u' ' &&
                    (ends[size_t(g)] == runEnd || paragraph.at(ends[size_t(g)]) != u' ')) {
                    end = ends[size_t(g)];
                    break;
                }
            }
        }
        AddLine(out, lineTo(end));
        // The blanks at the break belong to neither line; a blank that
        // carries a mark is drawn with it.
        start = end;
        while (start < n && IsBlank(paragraph.at(start)) && clusters.IsStart(start + 1)) ++start;
    }
}

void TTextMeasurer::Shrink(const QStringList &paragraphs, int fontIndex, double width, TFitMode mode, TFittedText &out)
{
    const Entry &own = *FEntries.at(size_t(fontIndex));
    double widest = 0;
    for (const QString &p : paragraphs) widest = std::max(widest, own.Metrics.horizontalAdvance(p));
    const double size = FFonts[size_t(fontIndex)].Font.Size;
    const double floor = FloorSize(size);
    // Widths follow the size nearly in proportion: start from the size that
    // proportion gives and step down while kerning or rounding still says no.
    double tried = std::floor(size * width / widest / kSizeStep) * kSizeStep;
    tried = std::max(floor, std::min(tried, size - kSizeStep));
    for (; tried >= floor; tried -= kSizeStep) {
        const int index = SizedFontIndex(fontIndex, tried);
        const Entry &e = *FEntries[size_t(index)];
        if (std::all_of(paragraphs.begin(), paragraphs.end(), [&](const QString &p) { return e.Fits(p, width); })) {
            for (const QString &p : paragraphs) AddLine(out, p);
            out.FontIndex = index;
            return;
        }
    }
    if (mode == TFitMode::Value) {
        // A fill mark needs no shrinking: it stands in the value's own size.
        for (const QString &p : paragraphs) AddLine(out, own.Fits(p, width) ? p : own.FillMark(width));
        out.FontIndex = fontIndex;
        return;
    }
    const int index = SizedFontIndex(fontIndex, floor);
    const Entry &e = *FEntries[size_t(index)];
    for (const QString &p : paragraphs) AddLine(out, e.Fits(p, width) ? p : e.MiddleCut(p, width));
    out.FontIndex = index;
}

TFittedText TTextMeasurer::Fit(const QString &text, int fontIndex, double widthMm, TFitMode mode)
{
    TFittedText out;
    out.FontIndex = fontIndex;
    const Entry &e = *FEntries.at(size_t(fontIndex));
    const double width = std::max(widthMm, 1.0) * kPxPerMm;
    // Most cells are one line that fits.
    if (!text.contains(u'\n') && !text.contains(u'\r') && e.Fits(text, width)) {
        out.Lines = text;
        out.LineCount = 1;
        return out;
    }
    if (mode == TFitMode::Wrap) {
        ForEachParagraph(text, [&](const QString &p) { WrapParagraph(p, e, width, out); });
        return out;
    }
    QStringList paragraphs;
    ForEachParagraph(text, [&](const QString &p) { paragraphs << p; });
    if (std::all_of(paragraphs.begin(), paragraphs.end(), [&](const QString &p) { return e.Fits(p, width); })) {
        for (const QString &p : paragraphs) AddLine(out, p);
    } else {
        Shrink(paragraphs, fontIndex, width, mode, out);
    }
    return out;
}

double TTextMeasurer::Width(const QString &line, int fontIndex) const
{
    return FEntries.at(size_t(fontIndex))->Metrics.horizontalAdvance(line) / kPxPerMm;
}
