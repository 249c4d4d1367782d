#pragma once
// The transaction report: copies transactions into the report dataset and
// shows the report template over it in the preview window, or writes it as a
// PDF file.
//
// The dataset has ten fields, in this order: "tdate" (date), "amount",
// "inflow", "outflow", "balance" (currency), "payee", "memo", "category",
// "checknum", "filename" (text of up to 255 UTF-16 code units, kept in full
// Unicode). A printer owns its dataset; it is made for one report.
#include "report/dataset.h"
#include "report/report_ui.h"

#include <QString>
#include <QVariant>
#include <memory>

class TParsedTransaction;

class TTransactionPrinter {
public:
    TTransactionPrinter();
    virtual ~TTransactionPrinter();
    TTransactionPrinter(const TTransactionPrinter &) = delete;
    TTransactionPrinter &operator=(const TTransactionPrinter &) = delete;

    // Creates the dataset, open and empty, on the first call; the same one after.
    TReportDataset *GetDataset();

    // Appends one row from T's properties and posts it.
    static void AddTransaction(TReportDataset *aDataSet, const TParsedTransaction *T);

    // Empties the dataset (close and open) and appends the transactions in
    // list order: all of them when Limit <= 0, else the first Limit. The
    // dataset's controls are suspended meanwhile, also when a step fails.
    // `transactions` is any list of TParsedTransaction pointers (raw or owning).
    template <typename TList>
    void AddTransactions(TReportDataset *aDataSet, const TList &transactions, int Limit)
    {
        if (!aDataSet) return;
        TControlsSuspension suspended(*aDataSet);
        aDataSet->Close();
        aDataSet->Open();
        int Count = 0;
        for (const auto &T : transactions) {
            ++Count;
            if (Limit > 0 && Count > Limit) break;
            AddTransaction(aDataSet, &*T);
        }
    }

    // Prepares the named template (found without regard to ASCII case) over
    // aDataset, bound as "frDB", and shows it in the preview (Ui.ShowPreview);
    // returns when the preview is closed. Does nothing without a dataset.
    // Raises EReportError ("Resource NAME not found", a bad template) after
    // freeing what it made; the dataset's controls are updating again.
    void Print(const QString &aResourceName, const QString &aTitle, TReportDataset *aDataset);

    // The same report, prepared without a preview and written as a PDF file
    // named aFileName (complete or not at all). Raises EReportError
    // "Could not save file NAME" when the file cannot be written.
    void PDF(const QString &aFileName, const QString &aResourceName, const QString &aTitle, TReportDataset *aDataset);

    // The report's value callback for names it does not know: answers nothing.
    void frReport1GetValue(const QString &ParName, QVariant &ParValue);

    // The preview and its dialogs; tests replace them.
    TReportUi Ui;

private:
    std::unique_ptr<TReportDataset> FDataset;
};
