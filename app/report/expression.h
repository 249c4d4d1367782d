#pragma once
// The expressions inside a template text, in square brackets:
//   [alias.field]        a field of the current row of a bound dataset
//                        (alias and field name without regard to ASCII case;
//                        alias."field" is accepted too)
//   [DATE] [TIME]        today's date, the time the report was prepared
//   [PAGE#] [TOTALPAGES#] the page number and the number of pages
//   [LINE#]              the number of the current data row, from 1
//   [COUNT()]            the number of data rows printed so far
//   [SUM(alias.field)]   the sum of a numeric field over the rows printed so far
// Any other name is handed to the report's value callback, which may answer
// with a value; without an answer the expression prints nothing. A "[" without
// its "]" is literal text.
#include "report/template.h"
#include "rtl/datetime.h"
#include "rules/amount_sum.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TReportDataset;

// The report's value callback: ParValue comes in empty and may be answered.
using TGetValueEvent = std::function<void(const QString &ParName, QVariant &ParValue)>;

struct TReportBinding {
    QString Alias;
    const TReportDataset *DataSet = nullptr;
};

struct TReportValue {
    enum Kind { Null, Number, Date, Text };
    Kind ValueKind = Null;
    double Num = 0;
    QString Str;
    // A sum's exact digits (TAmountSum::Text), where Num is only the double
    // nearest to it: the plain text is written from them while they are the
    // written amounts' sum.
    std::optional<std::string> ExactSum;
};

// What an expression reads while the layout engine runs.
struct TEvalContext {
    const std::vector<TReportBinding> *Bindings = nullptr;
    int Row = -1;            // current row of the data band's dataset
    int Page = 0;            // from 1
    int TotalPages = 0;
    rtl::TDateTime Today = 0;
    rtl::TDateTime Now = 0;
    int Count = 0;
    const std::vector<TAmountSum> *Sums = nullptr; // indexed by TSegment::Sum
    const TGetValueEvent *GetValue = nullptr;
};

struct TSegment {
    enum Kind { Literal, Field, Today, Now, Page, TotalPages, Line, Count, Sum, Unknown };
    Kind SegmentKind = Literal;
    QString Text;     // the literal, or the unknown name
    int Binding = -1; // Field: index into the bindings
    int FieldNo = -1; // Field: the dataset's field number
    int SumSlot = -1; // Sum: index into the context's sums
};

// A template text split into literal text and expressions, once per report.
class TCompiledText {
public:
    // Sum expressions register the field they add up in `sums` (binding and
    // field number pairs) and keep its slot.
    TCompiledText(const QString &text, const std::vector<TReportBinding> &bindings,
                  std::vector<std::pair<int, int>> &sums);

    bool UsesTotalPages() const { return FUsesTotalPages; }
    bool IsConstant() const { return FConstant; }
    // The text with every expression's value written as the object's format
    // says. holdsValue (when given) tells whether the text shows a value that
    // must not be cut: a number, date or time, a page number or a count.
    QString Evaluate(const TReportObject &object, const TEvalContext &ctx, bool *holdsValue = nullptr) const;

private:
    std::vector<TSegment> FSegments;
    bool FUsesTotalPages = false;
    bool FConstant = true;
};
