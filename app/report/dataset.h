#pragma once
// The report's in-memory dataset: a fixed list of typed fields and rows of
// values, filled one row at a time (Append, set fields by name, Post) and read
// by the layout engine by row and field number.
//
// Contract:
//  - Fields are defined while the dataset is closed; CreateDataSet opens it
//    empty. Close drops every row; Open brings the same fields back, empty.
//  - Field names are found without regard to ASCII letter case; an unknown
//    name raises "Field 'name' not found".
//  - Text fields keep the text in full Unicode, cut to the field's size in
//    UTF-16 code units; a cut never splits a surrogate pair.
//  - Date and currency fields hold doubles (a date is the engine's day count;
//    its time of day is dropped). A field never set reads 0 or empty text.
//  - DisableControls/EnableControls nest; the counter never goes below zero.
#include <QString>
#include <vector>

enum class TReportFieldType { Date, Currency, String };

struct TReportField {
    QString FieldName;
    QString DisplayLabel;
    TReportFieldType DataType = TReportFieldType::String;
    int Size = 0; // text fields only: the most UTF-16 code units kept
};

class TReportDataset {
public:
    // --- definition (closed dataset only)
    void AddField(const QString &name, const QString &displayLabel, TReportFieldType type, int size = 0);
    void CreateDataSet();

    // --- state
    void Open();
    void Close();
    bool Active() const { return FActive; }
    bool Editing() const { return FEditing; }

    // --- filling
    void Append();                 // posts a pending row first
    void SetField(const QString &name, double value);
    void SetField(const QString &name, const QString &value);
    void Post();
    void Cancel();

    // --- reading
    int FieldCount() const { return int(FFields.size()); }
    const TReportField &Field(int index) const { return FFields.at(size_t(index)); }
    int FindField(const QString &name) const; // -1 when absent
    int FieldIndex(const QString &name) const; // raises when absent
    int RecordCount() const { return FRows; }
    double AsFloat(int row, int field) const;
    const QString &AsString(int row, int field) const;

    // --- bound controls
    void DisableControls() { ++FDisableCount; }
    void EnableControls() { if (FDisableCount > 0) --FDisableCount; }
    bool ControlsDisabled() const { return FDisableCount > 0; }

    // Text cut to size code units without leaving half of a surrogate pair.
    static QString CutText(const QString &text, int size);

private:
    void CheckActive() const;
    void CheckEditing() const;
    void ClearPending();

    // One column per field: numbers for date and currency fields, texts for
    // text fields (the other vector stays empty).
    struct Column {
        std::vector<double> Numbers;
        std::vector<QString> Texts;
    };

    std::vector<TReportField> FFields;
    std::vector<Column> FColumns;
    std::vector<double> FPendingNumbers;
    std::vector<QString> FPendingTexts;
    int FRows = 0;
    int FDisableCount = 0;
    bool FActive = false;
    bool FEditing = false;
};

// Suspends the updating of a dataset's bound controls for a scope.
class TControlsSuspension {
public:
    explicit TControlsSuspension(TReportDataset &dataset) : FDataset(dataset) { FDataset.DisableControls(); }
    ~TControlsSuspension() { FDataset.EnableControls(); }
    TControlsSuspension(const TControlsSuspension &) = delete;
    TControlsSuspension &operator=(const TControlsSuspension &) = delete;

private:
    TReportDataset &FDataset;
};
