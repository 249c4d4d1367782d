#pragma once
// The OFX writer: appends the lines of an OFX 1.02 response document in SGML
// form to a caller's list. It never clears, reads, encodes or saves the list;
// how the lines become bytes is the caller's.
//
// A whole document, in order:
//   AddOFXHeader;
//   per group of accounts sharing a message set: AddAccountTypeHeader (with
//   the group's first account), then per account AddAccountHeader, its
//   transactions (AddTransaction; for investment accounts
//   AddInvestmentTransaction or AddInvestmentBankTransaction),
//   AddAccountFooter; then AddAccountTypeFooter;
//   after an investment message set, OFXSecurities;
//   AddOFXFooter.
//
// Element lines ("<TRNAMT>-12.50") are written only for a non-empty value,
// which is trimmed, has its control characters blanked and "&", "<", ">"
// escaped, so no value can break its line or the markup. Aggregate lines
// ("<STMTTRN>") are always written. A transaction without a date (0) gets
// no DTPOSTED, DTTRADE or DTSETTLE line: a made-up date would pass for the
// statement's own. Options and targets: ofx_writer_options.h.
//
// The writer takes no ownership: transactions, accounts and securities stay
// with their owners. Writing a split parent gives its parts the parent's date
// and payee and fills an empty part memo (a lasting change of the parts).
#include "ofx/writer/ofx_writer_options.h"
#include "rtl/datetime.h"

#include <QString>
#include <QStringList>

class TParsedAccount;
class TParsedTransaction;
class TOFXSecurityList;

class TOFXWriter {
public:
    TOFXWriter() = delete;

    // --- options (defaults in TOFXWriterOptions)
    static void SetOFXVersion(int OFXVersion);
    static void SetQFXVersion(int QFXVersion);
    static void SetEncoding(const QString &encoding);             // stored unchanged
    static void SetDefaultAccountID(const QString &s);            // trimmed; "1" when empty
    static void SetDefaultBankID(const QString &s);               // trimmed; "1" when empty
    static void SetDefaultCurrency(const QString &s);             // stored unchanged
    static void SetDefaultAccountType(const QString &s);          // stored unchanged
    static void SetBranchID(const QString &value);                // trimmed
    static void SetLimitMemo(bool value, int limit);
    static void SetNonNumericChecks(bool value);
    static void SetCloseAllTags(bool value);
    static void SetGenerateUniqueReference(bool value);
    static void SetSwitchPayeeDescription(bool value);
    static void SetAddDescriptionToPayee(bool value);
    static void SetKeepAsInSource(bool value);
    // Stores both, whatever Force holds.
    static void SetForceCurrency(bool Force, const QString &Currency);
    static void SetDeterministicReference(bool value);
    static void SetPayeeMemoDuplicate(bool Value);
    static void MakeSplitTransactionsSeparate(bool value);
    static QString GetDefaultAccountID();
    static QString GetDefaultBankID();
    static QString GetDefaultCurrency();
    static QString GetDefaultAccountType();

    // --- choice lists; the two version fills move the target row variables
    //     to the indexes of the list they fill
    static void FillOFXVersions(QStringList &list);
    static void FillQFXVersions(QStringList &list);
    static void FillOFXEncoding(QStringList &list);

    // --- document
    // INTUBID is accepted and written nowhere.
    static void AddOFXHeader(QStringList &OFXLines, const QString &INTUBID);
    static void AddOFXFooter(QStringList &OFXLines);
    static void AddAccountTypeHeader(QStringList &OFXLines, const TParsedAccount *A);
    static void AddAccountTypeFooter(QStringList &OFXLines, const TParsedAccount *A);
    static void AddAccountHeader(QStringList &OFXLines, const TParsedAccount *A);
    static void AddAccountFooter(QStringList &OFXLines, const TParsedAccount *A);

    // --- records
    // One STMTTRN record, or one per part with a non-zero amount for a split
    // parent when SplitTransactionsSeparate is set. Parts are written as
    // leaves: a part's own split list is never followed.
    static void AddTransaction(QStringList &OFXLines, TParsedTransaction *T);
    // One BUYMF or SELLMF record; nothing for an action that is neither a buy
    // nor a sell when the quantity is 0.
    static void AddInvestmentTransaction(QStringList &OFXLines, const TParsedTransaction *T);
    // INVBANKTRAN around AddTransaction; nothing for an amount of 0.
    static void AddInvestmentBankTransaction(QStringList &OFXLines, TParsedTransaction *T);
    // The security list block; every security as a mutual fund record.
    static void OFXSecurities(QStringList &OFXLines, const TOFXSecurityList &LSecurities);
    // "BUY" for an action beginning with BUY, "SELL" for one beginning with
    // SELL, else the action trimmed and upper-cased.
    static QString GetInvestmentAction(const QString &RawAction);

    // --- element lines and texts
    // One element line: see the header comment. The closing tag follows when
    // CloseAllTags or CloseThisTag is set.
    static void AddOFXTag(QStringList &OFXLines, const QString &OFXTag, const QString &value, bool CloseThisTag);
    static void TransactionItemToOFX(QStringList &OFXLines, const QString &OFXType, const QString &OFXValue);
    // The date in ADateFormat (default "yyyyMMDDHHNNSS.000"; the PeachTree,
    // MS Money 99 and Dominio targets impose their own), then the local time
    // zone's offset from UTC now, in whole hours cut toward zero and at most
    // 12, as "[h]" (none for PeachTree and MS Money 99). A date of 0 stands for
    // now when the suffix is written. A date that cannot be formatted gives
    // the current date and time in the default format instead, whatever the
    // caller's or the target's format, with the same suffix.
    static QString OFXDateToStr(rtl::TDateTime d, const QString &ADateFormat);
    static QString OFXDateToStrShort(rtl::TDateTime d);
    // With the encoding "Western": every character outside 7-bit ASCII becomes
    // "?" (one per character), then every control character a blank. Any
    // other encoding: unchanged.
    static QString NormalizeASCII(const QString &s);
};

// One left-to-right pass: "&" to "&amp;", "<" to "&lt;", ">" to "&gt;".
QString EscapeOFXString(const QString &s);
// The process-wide row counter: adds one and returns the new value.
int RowCounter();
