#include "report/layout.h"

#include "report/dataset.h"
#include "report/error.h"
#include "report/measure.h"
#include "rtl/shown_text.h"
#include "rtl/text.h"

#include <algorithm>

namespace {

// Only line feeds and carriage returns end a line of a cell (the payee cell
// puts the memo on a line of its own). Any other control character or a
// line or paragraph separator in a value would be drawn as a box or a wide
// tab stop, or lose its blank: it is drawn as a blank.
QString ShownText(const QString &text)
{
    if (!rtl::HasUnprintableChar(text)) return text;
    QString r = text;
    for (QChar &c : r)
        if (c != u'\n' && c != u'\r' && rtl::IsUnprintableChar(c.unicode())) c = u' ';
    return r;
}

struct CompiledObject {
    const TReportObject *Object;
    TCompiledText Text;
    int FontIndex;
};

struct CompiledBand {
    const TReportBand *Band = nullptr;
    std::vector<CompiledObject> Objects;
};

// One object's text for one occasion, with its lines and the height it needs.
struct LaidObject {
    TFittedText Text;
    double Height = 0;
    bool Deferred = false;
};

struct DeferredText {
    int Page;
    size_t Item;
    const CompiledObject *Object;
    int Row;
};

class Engine {
public:
    explicit Engine(const TLayoutInput &input) : FInput(input), FTemplate(*input.Template) {}

    TPreparedReport Run();

private:
    CompiledBand Compile(TBandType type);
    // Texts and heights of a band's objects for the current context, and the
    // band's height (its own, or more when a stretching object needs more).
    double Lay(const CompiledBand &band, std::vector<LaidObject> &laid);
    void Emit(const CompiledBand &band, const std::vector<LaidObject> &laid, double top, double height);
    // The object's text for the current context, broken into lines that fit its width.
    TFittedText LinesOf(const CompiledObject &co);
    // The object's box at that place on the page, holding the lines that fit in it.
    TPreparedText Item(const CompiledObject &co, double top, double height, const TFittedText &text) const;
    // How far below the object's own first baseline a smaller font's first
    // baseline would be; shrunk texts are moved down by it.
    double Drop(const CompiledObject &co, int fontIndex) const;
    // The leading lines that fit in a box of that height. The first line is
    // kept even in a box too low for it: the renderer clips it to the box.
    QString LinesWithin(const QString &lines, int fontIndex, double height) const;
    void StartPage(int row);
    void PlaceRow(const CompiledBand &band, double height, std::vector<LaidObject> &laid, int row);

    const TLayoutInput &FInput;
    const TReportTemplate &FTemplate;
    TTextMeasurer FMeasurer;
    TPreparedReport FOut;
    std::vector<std::pair<int, int>> FSumKeys;
    std::vector<TAmountSum> FSums;
    TEvalContext FCtx;
    std::vector<DeferredText> FDeferred;
    std::vector<int> FPageRows; // the row each page started with

    CompiledBand FTitle, FPageHeader, FHeader, FData, FFooter, FPageFooter;
    double FCursor = 0;
    double FLimit = 0;
    int FRowsOnPage = 0;
};

CompiledBand Engine::Compile(TBandType type)
{
    CompiledBand cb;
    cb.Band = FTemplate.FindBand(type);
    if (!cb.Band) return cb;
    cb.Objects.reserve(cb.Band->Objects.size());
    for (const TReportObject &o : cb.Band->Objects)
        cb.Objects.push_back({&o, TCompiledText(o.Text, FInput.Bindings, FSumKeys), FMeasurer.FontIndex(o.Font)});
    return cb;
}

double Engine::Lay(const CompiledBand &band, std::vector<LaidObject> &laid)
{
    laid.resize(band.Objects.size());
    double height = band.Band->Height;
    for (size_t i = 0; i < band.Objects.size(); ++i) {
        const CompiledObject &co = band.Objects[i];
        const TReportObject &o = *co.Object;
        LaidObject &lo = laid[i];
        lo.Height = o.Height;
        lo.Deferred = co.Text.UsesTotalPages();
        if (lo.Deferred) { lo.Text = TFittedText{QString(), 0, co.FontIndex}; continue; }
        lo.Text = LinesOf(co);
        if (o.Stretch) {
            const double needed = 2 * FTemplate.GapY + Drop(co, lo.Text.FontIndex)
                                + lo.Text.LineCount * FMeasurer.Fonts()[size_t(lo.Text.FontIndex)].LineHeight;
            lo.Height = std::max(o.Height, needed);
            height = std::max(height, o.Top + lo.Height);
        }
    }
    return height;
}

void Engine::Emit(const CompiledBand &band, const std::vector<LaidObject> &laid, double top, double height)
{
    TPreparedPage &page = FOut.Pages.back();
    // A band taller than the room left is cut at the page footer.
    const double bottom = std::max(top, std::min(top + height, FLimit));
    for (size_t i = 0; i < band.Objects.size(); ++i) {
        const CompiledObject &co = band.Objects[i];
        const TReportObject &o = *co.Object;
        const double y = top + o.Top;
        double h = laid[i].Height;
        if (y + h > bottom && band.Band->Type == TBandType::MasterData) h = std::max(0.0, bottom - y);
        if (laid[i].Deferred)
            FDeferred.push_back({FOut.PageCount(), page.Items.size(), &co, FCtx.Row});
        page.Items.push_back(Item(co, y, h, laid[i].Text));
    }
}

TFittedText Engine::LinesOf(const CompiledObject &co)
{
    const TReportObject &o = *co.Object;
    bool value = false;
    const QString text = ShownText(co.Text.Evaluate(o, FCtx, &value));
    // A cell holding a number or date is shown whole or marked, never cut:
    // a cut value reads as another value.
    const TFitMode mode = o.WordWrap ? TFitMode::Wrap : value ? TFitMode::Value : TFitMode::Text;
    return FMeasurer.Fit(text, co.FontIndex, o.Width - 2 * FTemplate.GapX, mode);
}

double Engine::Drop(const CompiledObject &co, int fontIndex) const
{
    if (fontIndex == co.FontIndex) return 0;
    const std::vector<TPreparedFont> &fonts = FMeasurer.Fonts();
    return std::max(0.0, fonts[size_t(co.FontIndex)].Ascent - fonts[size_t(fontIndex)].Ascent);
}

TPreparedText Engine::Item(const CompiledObject &co, double top, double height, const TFittedText &text) const
{
    const TReportObject &o = *co.Object;
    TPreparedText t;
    t.Rect = QRectF(FTemplate.Page.LeftMargin + o.Left, top, o.Width, height);
    t.LineShift = float(Drop(co, text.FontIndex));
    t.Text = LinesWithin(text.Lines, text.FontIndex, height - t.LineShift);
    t.FontIndex = text.FontIndex;
    t.Align = o.HAlign;
    t.FrameTop = o.FrameTop;
    t.FrameBottom = o.FrameBottom;
    return t;
}

QString Engine::LinesWithin(const QString &lines, int fontIndex, double height) const
{
    const double lineHeight = FMeasurer.Fonts()[size_t(fontIndex)].LineHeight;
    if (!(lineHeight > 0)) return lines;
    // A hundredth of a millimetre of slack, so rounding in the heights drops no line that fits.
    const qsizetype room = std::max(qsizetype(1), qsizetype((height + 0.01 - FTemplate.GapY) / lineHeight));
    qsizetype end = -1;
    for (qsizetype n = 0; n < room; ++n) {
        end = lines.indexOf(u'\n', end + 1);
        if (end < 0) return lines;
    }
    return lines.left(end);
}

void Engine::StartPage(int row)
{
    FOut.Pages.emplace_back();
    FPageRows.push_back(row);
    FCtx.Page = FOut.PageCount();
    FCtx.Row = row;
    FRowsOnPage = 0;
    FCursor = FTemplate.Page.TopMargin;
    FLimit = FTemplate.Page.PaperHeight - FTemplate.Page.BottomMargin
           - (FPageFooter.Band ? FPageFooter.Band->Height : 0.0);
    std::vector<LaidObject> laid;
    if (FOut.PageCount() == 1 && FTitle.Band) {
        const double h = Lay(FTitle, laid);
        Emit(FTitle, laid, FCursor, h);
        FCursor += h;
    }
    if (FPageHeader.Band) {
        const double h = Lay(FPageHeader, laid);
        Emit(FPageHeader, laid, FCursor, h);
        FCursor += h;
    }
}

void Engine::PlaceRow(const CompiledBand &band, double height, std::vector<LaidObject> &laid, int row)
{
    if (FCursor + height > FLimit + 1e-9 && FRowsOnPage > 0) {
        StartPage(row);
    }
    Emit(band, laid, FCursor, height);
    FCursor += height;
    ++FRowsOnPage;
}

TPreparedReport Engine::Run()
{
    FTitle = Compile(TBandType::ReportTitle);
    FPageHeader = Compile(TBandType::PageHeader);
    FHeader = Compile(TBandType::Header);
    FData = Compile(TBandType::MasterData);
    FFooter = Compile(TBandType::Footer);
    FPageFooter = Compile(TBandType::PageFooter);
    FSums.assign(FSumKeys.size(), TAmountSum());

    const TReportDataset *data = nullptr;
    if (FData.Band) {
        for (const TReportBinding &b : FInput.Bindings)
            if (rtl::SameText(b.Alias, FData.Band->DataSet)) data = b.DataSet;
        if (!data) throw EReportError(QStringLiteral("Dataset %1 is not bound to the report").arg(FData.Band->DataSet));
    }
    const int rows = data ? data->RecordCount() : 0;

    FOut.Page = FTemplate.Page;
    FOut.GapX = FTemplate.GapX;
    FOut.GapY = FTemplate.GapY;
    FOut.FrameWidth = FTemplate.FrameWidth;
    FOut.PreviewZoom = FTemplate.PreviewZoom;
    FCtx.Bindings = &FInput.Bindings;
    FCtx.Sums = &FSums;
    FCtx.GetValue = &FInput.GetValue;
    FCtx.Now = FInput.Now;
    FCtx.Today = rtl::DateOf(FInput.Now);

    std::vector<LaidObject> laid;
    StartPage(rows > 0 ? 0 : -1);
    if (FHeader.Band) {
        const double h = Lay(FHeader, laid);
        Emit(FHeader, laid, FCursor, h);
        FCursor += h;
    }
    if (FData.Band) {
        for (int row = 0; row < rows; ++row) {
            FCtx.Row = row;
            ++FCtx.Count;
            for (size_t s = 0; s < FSumKeys.size(); ++s)
                FSums[s].Add(FInput.Bindings[size_t(FSumKeys[s].first)].DataSet->AsFloat(row, FSumKeys[s].second));
            const double h = Lay(FData, laid);
            PlaceRow(FData, h, laid, row);
        }
    }
    if (FFooter.Band) {
        FCtx.Row = rows - 1;
        const double h = Lay(FFooter, laid);
        if (FCursor + h > FLimit + 1e-9 && FRowsOnPage > 0) StartPage(rows - 1);
        Emit(FFooter, laid, FCursor, h);
        FCursor += h;
    }

    // Page footers and texts waiting for the number of pages.
    FCtx.TotalPages = FOut.PageCount();
    if (FPageFooter.Band) {
        for (int p = 0; p < FOut.PageCount(); ++p) {
            FCtx.Page = p + 1;
            FCtx.Row = FPageRows[size_t(p)];
            const double top = FTemplate.Page.PaperHeight - FTemplate.Page.BottomMargin - FPageFooter.Band->Height;
            for (size_t i = 0; i < FPageFooter.Objects.size(); ++i) {
                const CompiledObject &co = FPageFooter.Objects[i];
                const TReportObject &o = *co.Object;
                FOut.Pages[size_t(p)].Items.push_back(Item(co, top + o.Top, o.Height, LinesOf(co)));
            }
        }
    }
    for (const DeferredText &d : FDeferred) {
        FCtx.Page = d.Page;
        FCtx.Row = d.Row;
        TPreparedText &t = FOut.Pages[size_t(d.Page - 1)].Items[d.Item];
        t = Item(*d.Object, t.Rect.top(), t.Rect.height(), LinesOf(*d.Object));
    }
    FOut.Fonts = FMeasurer.Fonts();
    return std::move(FOut);
}

} // namespace

TPreparedReport PrepareReport(const TLayoutInput &input)
{
    if (!input.Template) throw EReportError(QStringLiteral("No report template loaded"));
    Engine engine(input);
    return engine.Run();
}
