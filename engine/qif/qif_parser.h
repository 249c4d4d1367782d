#pragma once
// The QIF reader: turns the lines of a QIF text into accounts, transactions
// with their split parts, categories and securities, and hands each record to
// the caller as soon as its closing "^" line is read.
//
// Sections: the text starts in the transaction section; "!Type:" headers
// select a list or an account kind, "!Account" an account list,
// "!Option:AutoSwitch" and "!Clear:AutoSwitch" switch account lists off.
// Classes, tags, payees, prices, budgets, investment items and templates are
// read over. A record that sets no field is dropped; a transaction's balance is
// its account's running total after it, counted from 0.
//
// Callbacks: an unassigned LoadCallback means "go on"; an unassigned
// ViewCallback or ViewMemorizedCallback leaves the transaction with its
// account; an unassigned ViewCategoryCallback discards the category.
// ResetCallback is never called: the text is read once. Its "D" dates are
// all read in one order, decided by a first look at them before any record
// is handed out: aDateFormat, or the first order after it, going round, that
// reads every date by itself; a date written year first ("2024-01-15") is
// read so whatever that order. A date that cannot be read leaves its
// transaction without a date (0) (qif/qif_dates.h).
#include "model/callbacks.h"
#include "qif/writer/qif_writer.h"
#include "rules/payee_memo.h"

#include <QString>
#include <QStringList>

// The writer's operations are reachable through the reader's class too.
class TQIFParser : public TQIFWriter {
public:
    TQIFParser() = delete;

    // Reads the lines (neither changed nor kept) and returns the number of
    // transactions closed and numbered, memorized ones included. filename's
    // part after the last "/" becomes every new account's file name; aCurrency
    // its currency; aDateFormat ("m/d/y", "d/m/y", "y/m/d") orders "D" dates.
    // An error raised by a callback passes on, after the progress callback has
    // been told the reading ended.
    static int ParseStrings(const QStringList &list, const QString &filename, const TLoadCallback &LoadCallback,
                            const TImportItemCallback &ViewCallback,
                            const TImportCategoryItemCallback &ViewCategoryCallback,
                            const TImportMemorizedItemCallback &ViewMemorizedCallback,
                            const TImportResetCallback &ResetCallback, const QString &aDateFormat,
                            const QString &aCurrency);

    // Loads the file (UTF-8, or the 8-bit code page when that gives no line)
    // and reads it as ParseStrings does. Any error, one raised by a callback
    // included, is dropped: the result is then 0.
    static int ParseFile(const QString &filename, const TLoadCallback &LoadCallback,
                         const TImportItemCallback &ViewCallback,
                         const TImportCategoryItemCallback &ViewCategoryCallback,
                         const TImportMemorizedItemCallback &ViewMemorizedCallback,
                         const TImportResetCallback &ResetCallback, const QString &aDateFormat,
                         const QString &aCurrency);

    // Sets the four remap options applied to every record when it closes.
    static void SetRemap(TRemapSource PayeeAs, TRemapSource MemoAs, TRemapSource CheckAs, TRemapSource CategoryAs);
};

// The remap options, process-wide, all rsUnchanged at start.
extern TRemapSource QIFPayeeAs;
extern TRemapSource QIFMemoAs;
extern TRemapSource QIFCheckAs;
extern TRemapSource QIFCategoryAs;
