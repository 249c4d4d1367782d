/*
 * Stores each field's values column by column. The values of the row being filled wait in
 * FPendingNumbers and FPendingTexts until Post appends them to every column at once, so each
 * column has FRows entries. Calls must come in the order definition, opening, filling, reading,
 * and the checks throw EReportError when one comes out of order.
 */
#include "report/dataset.h"

#include "report/error.h"
#include "rtl/text.h"

#include <cmath>

void TReportDataset::AddField(const QString &name, const QString &displayLabel, TReportFieldType type, int size)
{
    if (FActive)
        throw EReportError(QStringLiteral("Cannot perform this operation on an open dataset"));
    if (FindField(name) >= 0)
        throw EReportError(QStringLiteral("Duplicate field name '%1'").arg(name));
    TReportField f;
    f.FieldName = name;
    f.DisplayLabel = displayLabel;
    f.DataType = type;
    // Size has no meaning outside text fields and is stored as 0.
    f.Size = type == TReportFieldType::String ? size : 0;
    FFields.push_back(f);
}

void TReportDataset::CreateDataSet()
{
    FColumns.assign(FFields.size(), Column());
    FRows = 0;
    ClearPending();
    FActive = true;
}

void TReportDataset::Open()
{
    // An already open dataset keeps its rows.
    if (!FActive) CreateDataSet();
}

void TReportDataset::Close()
{
    FColumns.clear();
    FRows = 0;
    ClearPending();
    FActive = false;
}

void TReportDataset::ClearPending()
{
    // Each row starts from 0 and empty text, which is why a field never set reads that way.
    FPendingNumbers.assign(FFields.size(), 0.0);
    FPendingTexts.assign(FFields.size(), QString());
    FEditing = false;
}

void TReportDataset::CheckActive() const
{
    if (!FActive)
        throw EReportError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TReportDataset::CheckEditing() const
{
    CheckActive();
    if (!FEditing)
        throw EReportError(QStringLiteral("Dataset not in edit or insert mode"));
}

void TReportDataset::Append()
{
    CheckActive();
    // Calling Append twice keeps the first row instead of dropping it.
    if (FEditing) Post();
    FEditing = true;
}

int TReportDataset::FindField(const QString &name) const
{
    for (size_t i = 0; i < FFields.size(); ++i)
        if (rtl::SameText(FFields[i].FieldName, name)) return int(i);
    return -1;
}

int TReportDataset::FieldIndex(const QString &name) const
{
    const int i = FindField(name);
    if (i < 0) throw EReportError(QStringLiteral("Field '%1' not found").arg(name));
    return i;
}

void TReportDataset::SetField(const QString &name, double value)
{
    CheckEditing();
    const int i = FieldIndex(name);
    switch (FFields[size_t(i)].DataType) {
    case TReportFieldType::Date:
        // A date field keeps the day only.
        FPendingNumbers[size_t(i)] = std::isfinite(value) ? std::trunc(value) : 0.0;
        break;
    case TReportFieldType::Currency:
        FPendingNumbers[size_t(i)] = std::isfinite(value) ? value : 0.0;
        break;
    case TReportFieldType::String:
        // A number written to a text field is stored as its text with 15 significant digits, so
        // 0.1 becomes "0.1".
        FPendingTexts[size_t(i)] = CutText(QString::number(value, 'g', 15), FFields[size_t(i)].Size);
        break;
    }
}

void TReportDataset::SetField(const QString &name, const QString &value)
{
    CheckEditing();
    const int i = FieldIndex(name);
    const TReportField &f = FFields[size_t(i)];
    if (f.DataType != TReportFieldType::String)
        throw EReportError(QStringLiteral("Field '%1' does not hold text").arg(f.FieldName));
    FPendingTexts[size_t(i)] = CutText(value, f.Size);
}

void TReportDataset::Post()
{
    CheckEditing();
    for (size_t i = 0; i < FFields.size(); ++i) {
        if (FFields[i].DataType == TReportFieldType::String)
            FColumns[i].Texts.push_back(std::move(FPendingTexts[i]));
        else
            FColumns[i].Numbers.push_back(FPendingNumbers[i]);
    }
    ++FRows;
    ClearPending();
}

void TReportDataset::Cancel()
{
    if (FActive) ClearPending();
}

double TReportDataset::AsFloat(int row, int field) const
{
    if (row < 0 || row >= FRows || field < 0 || field >= FieldCount()) return 0;
    const Column &c = FColumns[size_t(field)];
    // A text column has no numbers and reads 0.
    return c.Numbers.empty() ? 0 : c.Numbers[size_t(row)];
}

const QString &TReportDataset::AsString(int row, int field) const
{
    static const QString empty;
    if (row < 0 || row >= FRows || field < 0 || field >= FieldCount()) return empty;
    const Column &c = FColumns[size_t(field)];
    return c.Texts.empty() ? empty : c.Texts[size_t(row)];
}

QString TReportDataset::CutText(const QString &text, int size)
{
    if (size <= 0 || text.size() <= size) return text;
    qsizetype n = size;
    // With size 3 and "ab", a surrogate pair and "c", position 2 holds the high half, so only "ab"
    // is kept. A size of 0 or less keeps the text whole.
    if (text.at(n - 1).isHighSurrogate() && text.at(n).isLowSurrogate()) --n;
    return text.left(n);
}
