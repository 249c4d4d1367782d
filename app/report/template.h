#pragma once
// A report template: the page, and the bands in the order they print, each
// with its text objects. Lengths are millimetres; a band's objects are placed
// from the band's top-left corner, a page's bands from the margins.
//
// Templates are stored as JSON documents of our own ("corvanet-report" format
// version 1): see resources/reports/*.json. Texts hold literal text and
// expressions in square brackets ("[frDB.payee]", "[PAGE#]", "[SUM(frDB.inflow)]");
// the expression language is described in report/expression.h.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

enum class TBandType {
    ReportTitle, // once, at the top of the first page
    PageHeader,  // at the top of every page
    Header,      // once, before the first data row
    MasterData,  // once per row of its dataset
    Footer,      // once, after the last data row
    PageFooter   // at the bottom of every page
};

enum class THAlign { Left, Center, Right };

struct TReportFont {
    QString Name = QStringLiteral("Arial");
    double Size = 10; // points
    bool Bold = false;
    bool operator==(const TReportFont &) const = default;
};

struct TDisplayFormat {
    enum Kind { None, Number, Date };
    Kind FormatKind = None;
    QString Pattern; // "%2.2n" for numbers; "YYYY-MM-DD" for dates
};

struct TReportObject {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    QString Text;
    TReportFont Font;
    THAlign HAlign = THAlign::Left;
    TDisplayFormat Format;
    bool HideZeros = false; // an expression whose value is 0 prints nothing
    bool WordWrap = false;  // lines wrap within the width
    bool Stretch = false;   // the object grows to its text and its band with it
    bool FrameTop = false;
    bool FrameBottom = false;
};

struct TReportBand {
    TBandType Type = TBandType::MasterData;
    double Height = 0;
    QString DataSet; // MasterData only: the alias it runs over
    std::vector<TReportObject> Objects;
};

struct TReportPageSetup {
    double PaperWidth = 215.9, PaperHeight = 279.4;
    double LeftMargin = 10, TopMargin = 10, RightMargin = 10, BottomMargin = 10;
    bool operator==(const TReportPageSetup &) const = default;
};

struct TReportTemplate {
    QString Name;
    TReportPageSetup Page;
    double GapX = 0.5;        // inner padding of every text object
    double GapY = 0.25;
    double FrameWidth = 0.25; // rule lines
    int PreviewZoom = 100;    // percent
    std::vector<TReportBand> Bands;

    // The first band of that type, or nullptr.
    const TReportBand *FindBand(TBandType type) const;

    // Reads a template document. Raises EReportError naming `name` when the
    // document is not a template of this format.
    static TReportTemplate Parse(const QByteArray &document, const QString &name);
};
