/*
 * Compiles a report object's text into segments and evaluates them for each row. The constructor
 * splits the text at "[...]" pairs into literal segments and compiled expressions. Compile
 * recognises the fixed counters, SUM(alias.field) with a slot in the shared sums list, and bound
 * fields; any other expression is left for the GetValue callback. Evaluate turns each segment into
 * a TReportValue with Value, formats it with Format using the object's settings and joins the
 * texts.
 */
#include "report/expression.h"

#include "report/dataset.h"
#include "report/formats.h"
#include "rtl/text.h"

#include <algorithm>

namespace {
// "alias.field" or alias."field" → binding and field number.
bool ResolveField(const QString &expr, const std::vector<TReportBinding> &bindings, int &binding, int &field)
{
    const qsizetype dot = expr.indexOf(u'.');
    // A dot at position 0, or no dot at all, means there is no alias.
    if (dot <= 0) return false;
    const QString alias = rtl::Trim(expr.left(dot));
    QString name = rtl::Trim(expr.mid(dot + 1));
    // Accepts a quoted field name: orders."Net Amount" looks up Net Amount.
    if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"') name = name.mid(1, name.size() - 2);
    for (size_t b = 0; b < bindings.size(); ++b) {
        if (!rtl::SameText(bindings[b].Alias, alias) || !bindings[b].DataSet) continue;
        const int f = bindings[b].DataSet->FindField(name);
        // Only the first binding with this alias and a dataset counts: an unknown field there
        // fails even if a later binding with the same alias has it.
        if (f < 0) return false;
        binding = int(b);
        field = f;
        return true;
    }
    return false;
}

TSegment Compile(const QString &raw, const std::vector<TReportBinding> &bindings,
                 std::vector<std::pair<int, int>> &sums)
{
    const QString expr = rtl::Trim(raw);
    const QString upper = rtl::UpperAscii(expr);
    TSegment s;
    s.Text = expr;
    if (upper == u"DATE") s.SegmentKind = TSegment::Today;
    else if (upper == u"TIME") s.SegmentKind = TSegment::Now;
    else if (upper == u"PAGE#") s.SegmentKind = TSegment::Page;
    else if (upper == u"TOTALPAGES#") s.SegmentKind = TSegment::TotalPages;
    else if (upper == u"LINE#") s.SegmentKind = TSegment::Line;
    else if (upper == u"COUNT()") s.SegmentKind = TSegment::Count;
    else if (upper.startsWith(u"SUM(") && upper.endsWith(u')')
             && ResolveField(expr.mid(4, expr.size() - 5), bindings, s.Binding, s.FieldNo)) {
        // "SUM(orders.amount)" hands "orders.amount", the text between "SUM(" and the closing
        // parenthesis, to ResolveField.
        s.SegmentKind = TSegment::Sum;
        const std::pair<int, int> key(s.Binding, s.FieldNo);
        auto it = std::find(sums.begin(), sums.end(), key);
        // Each binding and field pair gets one slot, so two SUM expressions over the same field
        // share it; SumSlot indexes the running sums in the context.
        if (it == sums.end()) it = sums.insert(sums.end(), key);
        s.SumSlot = int(it - sums.begin());
    } else if (ResolveField(expr, bindings, s.Binding, s.FieldNo)) {
        s.SegmentKind = TSegment::Field;
    } else {
        // An unknown expression keeps its text for the GetValue callback at evaluation time.
        s.SegmentKind = TSegment::Unknown;
    }
    return s;
}

TReportValue FieldValue(const TSegment &s, const TEvalContext &ctx)
{
    TReportValue v;
    const TReportDataset *ds = (*ctx.Bindings)[size_t(s.Binding)].DataSet;
    const TReportField &f = ds->Field(s.FieldNo);
    // A row outside the dataset gives a Null value, which formats as empty text.
    if (ctx.Row < 0 || ctx.Row >= ds->RecordCount()) return v;
    switch (f.DataType) {
    case TReportFieldType::String:
        v.ValueKind = TReportValue::Text;
        v.Str = ds->AsString(ctx.Row, s.FieldNo);
        break;
    case TReportFieldType::Currency:
        v.ValueKind = TReportValue::Number;
        v.Num = ds->AsFloat(ctx.Row, s.FieldNo);
        break;
    case TReportFieldType::Date:
        v.ValueKind = TReportValue::Date;
        v.Num = ds->AsFloat(ctx.Row, s.FieldNo);
        break;
    }
    return v;
}

TReportValue Value(const TSegment &s, const TEvalContext &ctx)
{
    TReportValue v;
    switch (s.SegmentKind) {
    case TSegment::Literal: v.ValueKind = TReportValue::Text; v.Str = s.Text; break;
    case TSegment::Field: return FieldValue(s, ctx);
    case TSegment::Today: v.ValueKind = TReportValue::Date; v.Num = ctx.Today; break;
    case TSegment::Now: v.ValueKind = TReportValue::Text;
        v.Str = report::FormatDate(QStringLiteral("hh:nn"), ctx.Now); break;
    case TSegment::Page: v.ValueKind = TReportValue::Text; v.Str = QString::number(ctx.Page); break;
    case TSegment::TotalPages: v.ValueKind = TReportValue::Text; v.Str = QString::number(ctx.TotalPages); break;
    // Line numbers count from 1, while ctx.Row counts from 0.
    case TSegment::Line: v.ValueKind = TReportValue::Text; v.Str = QString::number(ctx.Row + 1); break;
    case TSegment::Count: v.ValueKind = TReportValue::Text; v.Str = QString::number(ctx.Count); break;
    case TSegment::Sum: {
        v.ValueKind = TReportValue::Number;
        // Without sums in the context, the sum stays a Number of 0.
        if (!ctx.Sums) break;
        const TAmountSum &sum = (*ctx.Sums)[size_t(s.SumSlot)];
        v.Num = sum.Value();
        if (sum.KeepsWrittenDigits()) v.ExactSum = sum.Text();
        break;
    }
    case TSegment::Unknown: {
        QVariant answer;
        if (ctx.GetValue && *ctx.GetValue) (*ctx.GetValue)(s.Text, answer);
        if (!answer.isValid() || answer.isNull()) break;
        bool isNumber = false;
        // A string answer stays text even when it looks like a number, so "007" keeps its zeros;
        // answers of other types become numbers when they convert.
        const double d = answer.typeId() == QMetaType::QString ? 0 : answer.toDouble(&isNumber);
        if (isNumber) { v.ValueKind = TReportValue::Number; v.Num = d; }
        else { v.ValueKind = TReportValue::Text; v.Str = answer.toString(); }
        break;
    }
    }
    return v;
}

QString Format(const TReportValue &v, const TReportObject &o)
{
    const rtl::TFormatSettings &fs = rtl::FormatSettings();
    switch (v.ValueKind) {
    case TReportValue::Null: return QString();
    case TReportValue::Text: return v.Str;
    case TReportValue::Number:
        // When exact sum text is present, that text decides whether the value counts as zero.
        if (o.HideZeros && (v.ExactSum ? *v.ExactSum == "0" : v.Num == 0)) return QString();
        if (o.Format.FormatKind == TDisplayFormat::Number) return report::FormatNumber(o.Format.Pattern, v.Num, fs);
        return v.ExactSum ? report::FormatPlainDecimal(*v.ExactSum, fs) : report::FormatPlainNumber(v.Num, fs);
    case TReportValue::Date:
        // Day 0 counts as no date and shows nothing.
        if (v.Num == 0) return QString();
        return o.Format.FormatKind == TDisplayFormat::Date ? report::FormatDate(o.Format.Pattern, v.Num)
                                                           : report::FormatShortDate(v.Num, fs);
    }
    return QString();
}

// Numbers, dates and counters: texts a cut would turn into other values.
bool IsValue(const TSegment &s, const TReportValue &v)
{
    switch (s.SegmentKind) {
    case TSegment::Literal: return false;
    case TSegment::Now:
    case TSegment::Page:
    case TSegment::TotalPages:
    case TSegment::Line:
    case TSegment::Count: return true;
    default: return v.ValueKind == TReportValue::Number || v.ValueKind == TReportValue::Date;
    }
}
} // namespace

TCompiledText::TCompiledText(const QString &text, const std::vector<TReportBinding> &bindings,
                             std::vector<std::pair<int, int>> &sums)
{
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(u'[', i);
        // A "[" with no later "]" ends the parsing: the rest of the text, bracket included,
        // becomes literal.
        const qsizetype close = open < 0 ? -1 : text.indexOf(u']', open + 1);
        if (open < 0 || close < 0) {
            literal += text.mid(i);
            break;
        }
        literal += text.mid(i, open - i);
        // Literal text is flushed before each expression, so the segments keep the text's order;
        // "[]" compiles an empty expression to Unknown.
        if (!literal.isEmpty()) {
            TSegment lit;
            lit.Text = literal;
            FSegments.push_back(lit);
            literal.clear();
        }
        FSegments.push_back(Compile(text.mid(open + 1, close - open - 1), bindings, sums));
        const TSegment::Kind k = FSegments.back().SegmentKind;
        if (k == TSegment::TotalPages) FUsesTotalPages = true;
        FConstant = false;
        i = close + 1;
    }
    if (!literal.isEmpty()) {
        TSegment lit;
        lit.Text = literal;
        FSegments.push_back(lit);
    }
}

QString TCompiledText::Evaluate(const TReportObject &object, const TEvalContext &ctx, bool *holdsValue) const
{
    if (holdsValue) *holdsValue = false;
    QString r;
    for (const TSegment &s : FSegments) {
        const TReportValue v = Value(s, ctx);
        QString text = Format(v, object);
        // holdsValue becomes true when any non-empty segment is a number, a date or a counter.
        if (holdsValue && !text.isEmpty() && IsValue(s, v)) *holdsValue = true;
        if (FSegments.size() == 1) return text;
        r += text;
    }
    return r;
}
