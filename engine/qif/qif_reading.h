#pragma once
// One reading of a QIF text: everything the reader keeps between lines, local
// to one call of TQIFParser::ParseStrings. Reads the lines once, in order, and
// hands each record out as soon as its closing "^" line (or the end of the
// text) completes it.
//
// Ownership: accounts go to the process-wide registry as they are created; an
// account that still holds no transaction when another "!Account" header
// replaces it, or when the reading ends, is deleted. Transactions and split
// parts are listed in their account from creation; a handed-out transaction
// belongs to its receiver. The pending category is owned here until it is
// handed out or discarded.
#include "model/callbacks.h"
#include "qif/qif_dates.h"
#include "qif/qif_line_text.h"
#include "qif/qif_sections.h"
#include "qif/tag_value.h"
#include "rules/amount_sum.h"
#include "rules/decimal_mark.h"

#include <QString>
#include <QStringList>
#include <memory>

class TParsedAccount;
class TParsedCategory;
class TParsedTransaction;

class TQIFReading {
public:
    TQIFReading(const QString &fileName, const TLoadCallback &load, const TImportItemCallback &view,
                const TImportCategoryItemCallback &viewCategory, const TImportMemorizedItemCallback &viewMemorized,
                const QString &dateFormat, const QString &currency);
    ~TQIFReading();
    TQIFReading(const TQIFReading &) = delete;
    TQIFReading &operator=(const TQIFReading &) = delete;

    // Reads every line and returns the number of transactions numbered. An
    // error raised on the way (by a callback, say) passes on to the caller
    // after the closing steps have run.
    int Read(const QStringList &lines);

    // A transaction field handler: sets one field of the current transaction.
    using FieldHandler = void (TQIFReading::*)(const TagValue &tv);

private:
    void HandleLine(const TagValue &tv);
    bool HandleHeader(const TagValue &tv); // true: the line is done with
    void EndPass();
    int ClosingSteps();

    void OpenAccount(const QString &fileName);
    void CloseAccount();

    // qif_lists.cpp: category, security and account lists
    void CategoryLine(const TagValue &tv);
    void DeliverCategory();
    void SecurityLine(const TagValue &tv);
    void AccountListLine(const TagValue &tv);

    // qif_records.cpp: transaction records
    void TransactionLine(const TagValue &tv);
    bool KeepsRecord(TParsedTransaction &t, bool endedByItsLine) const;
    void CloseRecord(bool lookUpSecurity);

    // qif_fields.cpp: the field table and its handlers
    static FieldHandler FieldHandlerFor(const QString &tag);
    // Reads an amount field's value as the record's amounts are read (the
    // text's decimal mark, leniently) and notes in FAmountLineRead whether
    // it read; value is 0 when it did not.
    bool ReadAmount(const TagValue &tv, double &value);
    void SetDateField(const TagValue &tv);
    void SetMemoField(const TagValue &tv);
    void SetPayeeField(const TagValue &tv);
    void SetNumberField(const TagValue &tv);
    void SetTotalField(const TagValue &tv);
    void SetOtherTotalField(const TagValue &tv);
    void SetAddressField(const TagValue &tv);
    void SetCategoryField(const TagValue &tv);
    void SetClearedField(const TagValue &tv);
    void SetReimbursedField(const TagValue &tv);
    void SetSecurityField(const TagValue &tv);
    void SetPriceField(const TagValue &tv);
    void SetQuantityField(const TagValue &tv);
    void SetCommissionField(const TagValue &tv);
    void SetSplitCategoryField(const TagValue &tv);
    void SetSplitMemoField(const TagValue &tv);
    void SetSplitAmountField(const TagValue &tv);
    void SetTransTypeField(const TagValue &tv);
    void StartSplitPart();

    // arguments of the call
    const QString FFileName; // without folders
    const TLoadCallback &FLoad;
    const TImportItemCallback &FView;
    const TImportCategoryItemCallback &FViewCategory;
    const TImportMemorizedItemCallback &FViewMemorized;
    const QString FCurrency;
    const QString FDateFormat;

    // state of the reading
    TQIFSection FSection = TQIFSection::Transactions;
    TParsedAccount *FAccount = nullptr;
    TParsedTransaction *FTransaction = nullptr;
    TParsedTransaction *FSplitPart = nullptr;
    bool FSplitPartHasAmount = false; // a "$" line gave the current part its amount
    std::unique_ptr<TParsedCategory> FCategory; // the pending category
    QString FSecurityName;
    QString FSecuritySymbol;
    QString FSecurityType;
    int FTransactionCount = 0;
    int FCategoryCount = 0;
    qsizetype FLine = 0; // index of the line being read
    // What tells a record from junk (qif_records.cpp): the marks of the line
    // being read (qif/qif_line_text.h); a junk line came since the last
    // clean "^" line; a clean line of the open record gives a date, or an
    // amount ("T", "U", "$") that its field handler read. FAmountLineRead
    // is what the handler of the last amount line found: its text read as
    // a number (a "U" line that a total already set is not read).
    TQIFLineMarks FLineMarks;
    bool FJunkSinceRecordEnd = false;
    bool FRecordDated = false;
    bool FRecordHasAmount = false;
    bool FAmountLineRead = false;
    bool FStopped = false; // the load callback stopped the reading
    // The order of every "D" date of the text and the dates it read, taken
    // before the first line (qif/qif_dates.h); FNextDate is the first of
    // them not yet used.
    TQIFDates FDates;
    size_t FNextDate = 0;
    // The decimal mark the text's own amounts show, taken before the first
    // line like the date order (qif/qif_amounts.h).
    TDecimalMark FDecimalMark = TDecimalMark::Locale;
    // The exact running balance of the account whose records came last, and
    // the Balance it gave that account; taken up again from the account's
    // Balance when another account's records come between.
    TParsedAccount *FBalanceAccount = nullptr;
    TAmountSum FBalanceSum;
    double FBalanceValue = 0;
};
