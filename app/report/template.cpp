/*
 * Turns a JSON template document into a TReportTemplate. Parse checks the root object, format name
 * and version, then reads the page, gaps, frame width and preview zoom, and then each band in
 * document order with its objects. Fonts cascade: the root font starts from TReportFont's defaults
 * and each object's font starts from the root font. Every rejection goes through Invalid, which
 * throws EReportError naming the template.
 */
#include "report/template.h"

#include "report/error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kFormat = QStringLiteral("corvanet-report");

// Throws "Invalid report template NAME: WHY"; being noreturn, it can end a branch that has no
// value to return.
[[noreturn]] void Invalid(const QString &name, const QString &why)
{
    throw EReportError(QStringLiteral("Invalid report template %1: %2").arg(name, why));
}

bool ParseBandType(const QString &s, TBandType &type)
{
    // Names match the JSON "type" string exactly, letter case included; on no match the function
    // returns false and leaves type unchanged.
    static const struct { const char *name; TBandType type; } kTypes[] = {
        {"ReportTitle", TBandType::ReportTitle}, {"PageHeader", TBandType::PageHeader},
        {"Header", TBandType::Header},           {"MasterData", TBandType::MasterData},
        {"Footer", TBandType::Footer},           {"PageFooter", TBandType::PageFooter},
    };
    for (const auto &t : kTypes)
        if (s == QLatin1String(t.name)) { type = t.type; return true; }
    return false;
}

// Name and size fall back to the inherited font when absent or of the wrong JSON type, but bold
// does not: a bold root font with no "font" on an object gives a plain object font.
TReportFont ParseFont(const QJsonValue &v, const TReportFont &inherited)
{
    TReportFont f = inherited;
    const QJsonObject o = v.toObject();
    f.Name = o.value(u"name").toString(f.Name);
    f.Size = o.value(u"size").toDouble(f.Size);
    f.Bold = o.value(u"bold").toBool(false);
    return f;
}

TReportObject ParseObject(const QJsonObject &o, const TReportFont &font, const QString &name)
{
    TReportObject r;
    r.Left = o.value(u"left").toDouble();
    r.Top = o.value(u"top").toDouble();
    r.Width = o.value(u"width").toDouble();
    r.Height = o.value(u"height").toDouble();
    // A missing width or height reads as 0 and is rejected here, so every object has a positive
    // area.
    if (r.Width <= 0 || r.Height <= 0) Invalid(name, QStringLiteral("an object needs a width and a height"));
    r.Text = o.value(u"text").toString();
    r.Font = ParseFont(o.value(u"font"), font);
    const QString align = o.value(u"align").toString(QStringLiteral("left"));
    // Any other value, a missing one included, aligns left.
    r.HAlign = align == u"right" ? THAlign::Right : align == u"center" ? THAlign::Center : THAlign::Left;
    const QJsonObject fmt = o.value(u"format").toObject();
    const QString kind = fmt.value(u"kind").toString();
    // Any other kind leaves the format None; the pattern is still read either way.
    if (kind == u"number") r.Format.FormatKind = TDisplayFormat::Number;
    else if (kind == u"date") r.Format.FormatKind = TDisplayFormat::Date;
    r.Format.Pattern = fmt.value(u"pattern").toString();
    r.HideZeros = o.value(u"hideZeros").toBool();
    r.WordWrap = o.value(u"wordWrap").toBool();
    r.Stretch = o.value(u"stretch").toBool();
    const QJsonArray frame = o.value(u"frame").toArray();
    // Entries other than "top" and "bottom" are ignored, and repeats change nothing.
    for (const QJsonValue &side : frame) {
        if (side.toString() == u"top") r.FrameTop = true;
        if (side.toString() == u"bottom") r.FrameBottom = true;
    }
    return r;
}
} // namespace

// Searches in print order, so a second band of the same type is never returned.
const TReportBand *TReportTemplate::FindBand(TBandType type) const
{
    for (const TReportBand &b : Bands)
        if (b.Type == type) return &b;
    return nullptr;
}

TReportTemplate TReportTemplate::Parse(const QByteArray &document, const QString &name)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(document, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        Invalid(name, QStringLiteral("not a JSON object"));
    const QJsonObject root = doc.object();
    // A missing version reads as 0 and fails here like a wrong one.
    if (root.value(u"format").toString() != kFormat || root.value(u"version").toInt() != 1)
        Invalid(name, QStringLiteral("unknown format"));

    TReportTemplate t;
    // Without a "name" in the document, the name the caller passed is used.
    t.Name = root.value(u"name").toString(name);
    const QJsonObject page = root.value(u"page").toObject();
    t.Page.PaperWidth = page.value(u"width").toDouble(t.Page.PaperWidth);
    t.Page.PaperHeight = page.value(u"height").toDouble(t.Page.PaperHeight);
    const QJsonArray margins = page.value(u"margins").toArray();
    // Margins are taken only as a full set of four; any other count keeps the default 10 mm on
    // every side.
    if (margins.size() == 4) {
        t.Page.LeftMargin = margins[0].toDouble();
        t.Page.TopMargin = margins[1].toDouble();
        t.Page.RightMargin = margins[2].toDouble();
        t.Page.BottomMargin = margins[3].toDouble();
    }
    // For example, a 215.9 mm paper with left 100 and right 120 leaves 215.9 - 100 - 120 = -4.1
    // mm, so the template is rejected.
    if (t.Page.PaperWidth - t.Page.LeftMargin - t.Page.RightMargin <= 0
        || t.Page.PaperHeight - t.Page.TopMargin - t.Page.BottomMargin <= 0)
        Invalid(name, QStringLiteral("the page has no room inside its margins"));
    t.GapX = root.value(u"gapX").toDouble(t.GapX);
    t.GapY = root.value(u"gapY").toDouble(t.GapY);
    t.FrameWidth = root.value(u"frameWidth").toDouble(t.FrameWidth);
    t.PreviewZoom = root.value(u"preview").toObject().value(u"zoom").toInt(t.PreviewZoom);

    const TReportFont font = ParseFont(root.value(u"font"), TReportFont());
    // A band entry that is not an object reads as an empty one; its empty type fails
    // ParseBandType, so the whole template is rejected.
    for (const QJsonValue &bv : root.value(u"bands").toArray()) {
        const QJsonObject bo = bv.toObject();
        TReportBand band;
        if (!ParseBandType(bo.value(u"type").toString(), band.Type))
            Invalid(name, QStringLiteral("unknown band type \"%1\"").arg(bo.value(u"type").toString()));
        // A missing height reads as 0, which is allowed; only a negative height is rejected.
        band.Height = bo.value(u"height").toDouble();
        if (band.Height < 0) Invalid(name, QStringLiteral("a band has a negative height"));
        // Read for every band type, though only a MasterData band uses it.
        band.DataSet = bo.value(u"dataset").toString();
        for (const QJsonValue &ov : bo.value(u"objects").toArray())
            band.Objects.push_back(ParseObject(ov.toObject(), font, name));
        t.Bands.push_back(std::move(band));
    }
    return t;
}
