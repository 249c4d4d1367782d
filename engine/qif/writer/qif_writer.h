#pragma once
// The QIF writer: turns one transaction, one account or a list of accounts
// into QIF lines shaped for a target application (see qif_writer_options.h).
//
// TransactionToQIF and QIFAccountInfo clear the list they are given, so a
// caller collects the lines of several calls itself: typically the account
// list (QIFAccountListInfo), then per account its header (QIFAccountInfo)
// and its transactions.
//
// Values are written on one line each: control characters inside a value
// (line breaks among them) become blanks, so no value can end its record or
// start a section. Numbers are formatted with the caller's pattern (see
// rtl/format_float.h) and "." as decimal separator, or the locale's for the
// target "old MS Money non US"; grouping uses the locale's thousands
// separator (a blank, an apostrophe, U+066C, "." or ","), or the other of
// "," and "." when that equals the decimal one. A number written without a
// decimal mark is not grouped with "." or ",": "1,234" and "1.234" read as
// 1.234 under some locale. An empty pattern writes the general form
// ("-12.5", "10"). The QIF reader, under any locale, takes back every
// fixed-point text as the same number, of either sign and any size, grouped
// or not; it refuses the scientific form the general form
// switches to ("1E15", "1E-6": values of more than 15 integer digits or
// below 0.00001 in size) and reads it as 0, so such values need a pattern
// with digit marks ("0.00").
//
// The writer takes no ownership. TransactionToQIF removes every "+" from the
// transaction's reference, a lasting change.
#include "qif/writer/qif_writer_options.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class TParsedAccount;
class TParsedTransaction;

class TQIFWriter {
public:
    TQIFWriter() = delete;

    // --- options (defaults in TQIFWriterOptions)
    static void SetDateFormat(const QString &s);
    static void SetLimitMemo(bool value);
    static void SetLimitCategory(bool value);
    static void SetPassTransactionID(bool value);
    static void SetBuyChangeToReinvDiv(bool value);
    static void SetDuplicatePayeeMemo(bool value);
    static void SetUseMemoForPayee(bool value);

    // The lines of one transaction, ending with "^". A target index that
    // names no row is written like "MS Money or other". A transaction
    // without a date (0) gets no "D" line.
    static QStringList &TransactionToQIF(TParsedTransaction *T, QStringList &QIFLines, const QString &QIFNumberFormat,
                                         const QString &QIFSharesFormat, bool AlwaysMarkCleared, uint8_t QIFTarget);
    // Adds QIFType followed by QIFValue, unless the value is empty.
    static void TransactionItemToQIF(QStringList &QIFLines, const QString &QIFType, const QString &QIFValue);
    // The account's header lines: the "!ACCOUNT" (or "!COMPTE") block where
    // the target takes one, then "!Type:" with the type word.
    static QStringList &QIFAccountInfo(const TParsedAccount *A, QStringList &QIFLines,
                                       const QString &DefaultAccountType, const QString &DefaultAccountLabel,
                                       uint8_t QIFTarget);
    // Inserts the account-list block at the top of QIFLines; null entries of
    // AccList are skipped.
    static QStringList &QIFAccountListInfo(const std::vector<TParsedAccount *> &AccList, QStringList &QIFLines,
                                           const QString &DefaultAccountType, const QString &DefaultAccountLabel);
    // "Bank", "CCard", "Cash" or "Invst" for the raw type (or the default
    // when it is empty).
    static QString QIFAccountType(const QString &RawAccountType, const QString &DefaultAccountType);
    // "*" to "-", "!" to ".", "'" to a blank; the length is unchanged.
    static QString Cleanup(const QString &s);
    // Trimmed, ASCII upper-cased; "BUY" for BUY... but BUYX, "SELL" for
    // SELL... but SELLX.
    static QString GetInvestmentAction(const QString &RawAction);
};
