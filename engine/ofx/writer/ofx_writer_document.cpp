/*
 * Builds the SGML text of an OFX file as a list of lines: the fixed header with its sign-on
 * status, the closing OFX tag, and, for each account, the message-set wrapper and the statement
 * blocks around its transactions. Each header leaves tags open that only its matching footer
 * closes. Callers must pair AddAccountTypeHeader with AddAccountTypeFooter, and AddAccountHeader
 * with AddAccountFooter, around the transaction lines. The account's type code picks one of three
 * tag sets, and defaults and target checks come from the process-wide writer options. Single-value
 * elements go through AddOFXTag, which writes no line for a blank value.
 */
#include "model/account.h"
#include "ofx/writer/ofx_writer.h"
#include "ofx/writer/ofx_writer_common.h"
#include "ofx/writer/ofx_writer_options.h"
#include "rtl/clock.h"
#include "rtl/text.h"

namespace {
// The tag names that differ between bank, credit-card and investment statements, from the
// outermost message set down to the transaction list. All are ASCII, so Open and Close can wrap
// them as Latin-1.
struct TAccountTags {
    const char *messageSet;
    const char *wrapper;
    const char *statement;
    const char *accountBlock;
    const char *transactionList;
};

const TAccountTags &TagsFor(uint8_t code)
{
    // Function-local statics, so the returned references stay valid after the call returns.
    static const TAccountTags creditCard{"CREDITCARDMSGSRSV1", "CCSTMTTRNRS", "CCSTMTRS", "CCACCTFROM", "BANKTRANLIST"};
    static const TAccountTags investment{"INVSTMTMSGSRSV1", "INVSTMTTRNRS", "INVSTMTRS", "INVACCTFROM", "INVTRANLIST"};
    static const TAccountTags bank{"BANKMSGSRSV1", "STMTTRNRS", "STMTRS", "BANKACCTFROM", "BANKTRANLIST"};
    // Code 2 gives the credit-card set and code 4 the investment set. Every other code, 0
    // included, falls back to the bank set.
    if (code == 2) return creditCard;
    if (code == 4) return investment;
    return bank;
}

QString Open(const char *tag) { return u'<' + QLatin1StringView(tag) + u'>'; }
QString Close(const char *tag) { return QStringLiteral("</") + QLatin1StringView(tag) + u'>'; }

void Element(QStringList &lines, const char *tag, const QString &value)
{
    // The final false leaves the tag unclosed unless the CloseAllTags option is set.
    TOFXWriter::AddOFXTag(lines, Open(tag), value, false);
}

// CODE 0, SEVERITY INFO and, except for the Dominio target, MESSAGE OK.
void StatusBlock(QStringList &lines)
{
    lines.append(QStringLiteral("<STATUS>"));
    Element(lines, "CODE", QStringLiteral("0"));
    Element(lines, "SEVERITY", QStringLiteral("INFO"));
    if (!OFXDominioSelected()) Element(lines, "MESSAGE", QStringLiteral("OK"));
    lines.append(QStringLiteral("</STATUS>"));
}

void EncodingLines(QStringList &lines)
{
    const QString &encoding = OFXWriterOptions().OFXEncoding;
    // Western, Polish and any unlisted name keep USASCII with charset 1252. For example, Hebrew
    // gives USASCII and 1255, and UTF8 gives UTF-8 and CSUNICODE.
    QString enc = QStringLiteral("USASCII"), charset = QStringLiteral("1252");
    if (encoding == u"Japanese") charset = QStringLiteral("932");
    else if (encoding == u"Hebrew") charset = QStringLiteral("1255");
    else if (encoding == u"Unicode" || encoding == u"UTF8") { enc = QStringLiteral("UTF-8"); charset = QStringLiteral("CSUNICODE"); }
    lines.append(QStringLiteral("ENCODING:") + enc);
    lines.append(QStringLiteral("CHARSET:") + charset);
}

QString AccountIdText(const TParsedAccount &A)
{
    // Prefers the target account ID, then the account's own ID, then the default. Each is trimmed
    // before it is tested, so an ID of only spaces falls through to the next.
    QString id = rtl::Trim(A.TargetAccountID());
    if (id.isEmpty()) id = rtl::Trim(A.AccountID());
    // A blank identifier counts as none: ACCTID is required.
    if (id.isEmpty()) id = rtl::Trim(TOFXWriter::GetDefaultAccountID());
    // Hyphens are removed from the chosen ID, so " 12-345-6 " becomes "123456".
    return rtl::ReplaceAll(id, QStringLiteral("-"), QString());
}

QString AccountTypeText(uint8_t code)
{
    switch (code) {
    case 7: return QStringLiteral("CREDITLINE");
    case 8: return QStringLiteral("SAVINGS");
    // Code 0 writes the DefaultAccountType option text as it stands. Any code other than 0, 7 and
    // 8 writes CHECKING.
    case 0: return TOFXWriter::GetDefaultAccountType();
    default: return QStringLiteral("CHECKING");
    }
}
} // namespace

void TOFXWriter::AddOFXHeader(QStringList &OFXLines, const QString &)
{
    OFXLines.append(QStringLiteral("OFXHEADER:100"));
    OFXLines.append(QStringLiteral("DATA:OFXSGML"));
    OFXLines.append(QStringLiteral("VERSION:102"));
    OFXLines.append(QStringLiteral("SECURITY:NONE"));
    EncodingLines(OFXLines);
    OFXLines.append(QStringLiteral("COMPRESSION:NONE"));
    OFXLines.append(QStringLiteral("OLDFILEUID:NONE"));
    OFXLines.append(QStringLiteral("NEWFILEUID:NONE"));
    // The blank line separates the plain-text header from the SGML body, so it must come before
    // the OFX tag.
    OFXLines.append(QString());
    OFXLines.append(QStringLiteral("<OFX>"));
    OFXLines.append(QStringLiteral("<SIGNONMSGSRSV1>"));
    OFXLines.append(QStringLiteral("<SONRS>"));
    StatusBlock(OFXLines);
    // DTSERVER is the current time, formatted by the selected target's date rules.
    Element(OFXLines, "DTSERVER", OFXDateToStr(rtl::Clock().Now(), QString()));
    Element(OFXLines, "LANGUAGE", OFXDominioSelected() ? QStringLiteral("POR") : QStringLiteral("ENG"));
    OFXLines.append(QStringLiteral("</SONRS>"));
    OFXLines.append(QStringLiteral("</SIGNONMSGSRSV1>"));
}

void TOFXWriter::AddOFXFooter(QStringList &OFXLines) { OFXLines.append(QStringLiteral("</OFX>")); }

void TOFXWriter::AddAccountTypeHeader(QStringList &OFXLines, const TParsedAccount *A)
{
    // A null account writes nothing. Header and footer therefore stay balanced only when both get
    // the same pointer.
    if (!A) return;
    OFXLines.append(Open(TagsFor(ofxwriter::AccountTypeCode(*A)).messageSet));
}

void TOFXWriter::AddAccountTypeFooter(QStringList &OFXLines, const TParsedAccount *A)
{
    if (!A) return;
    OFXLines.append(Close(TagsFor(ofxwriter::AccountTypeCode(*A)).messageSet));
}

void TOFXWriter::AddAccountHeader(QStringList &OFXLines, const TParsedAccount *A)
{
    if (!A) return;
    const uint8_t code = ofxwriter::AccountTypeCode(*A);
    const TAccountTags &tags = TagsFor(code);
    const TOFXWriterOptions &o = OFXWriterOptions();

    OFXLines.append(Open(tags.wrapper));
    // TRNUID is fixed at 0 and the status always reports success.
    Element(OFXLines, "TRNUID", QStringLiteral("0"));
    StatusBlock(OFXLines);
    OFXLines.append(Open(tags.statement));
    // Only investment statements carry DTASOF here, set to the account's latest date.
    if (code == 4) Element(OFXLines, "DTASOF", OFXDateToStr(A->MaxDate(), QString()));
    // The account's own currency is used unless it is empty or ForceCurrency is set.
    // SetForceCurrency also stores the forced code as DefaultCurrency, so that code is what gets
    // written.
    Element(OFXLines, "CURDEF", !A->Currency().isEmpty() && !o.ForceCurrency ? A->Currency() : GetDefaultCurrency());
    OFXLines.append(Open(tags.accountBlock));
    // Investment accounts get a fixed BROKERID of 1, credit cards get no bank or branch ID, and
    // all other accounts get BANKID and BRANCHID.
    if (code == 4) {
        Element(OFXLines, "BROKERID", QStringLiteral("1"));
    } else if (code != 2) {
        Element(OFXLines, "BANKID",
                rtl::Trim(o.KeepAsInSource && !A->BankID().isEmpty() ? A->BankID() : GetDefaultBankID()));
        // An empty OFXBranchID, its start value, writes no BRANCHID line.
        Element(OFXLines, "BRANCHID", o.OFXBranchID);
    }
    Element(OFXLines, "ACCTID", AccountIdText(*A));
    if (code != 2 && code != 4) Element(OFXLines, "ACCTTYPE", AccountTypeText(code));
    OFXLines.append(Close(tags.accountBlock));
    // The transaction list is left open: the caller appends transaction lines next, and
    // AddAccountFooter closes it.
    OFXLines.append(Open(tags.transactionList));
    Element(OFXLines, "DTSTART", OFXDateToStr(A->MinDate(), QString()));
    Element(OFXLines, "DTEND", OFXDateToStr(A->MaxDate(), QString()));
}

void TOFXWriter::AddAccountFooter(QStringList &OFXLines, const TParsedAccount *A)
{
    if (!A) return;
    const uint8_t code = ofxwriter::AccountTypeCode(*A);
    const TAccountTags &tags = TagsFor(code);
    // Closes in the reverse order of AddAccountHeader: the transaction list, then the statement,
    // then the wrapper.
    OFXLines.append(Close(tags.transactionList));
    // Investment statements get no LEDGERBAL. The others report the account balance with two
    // decimals, dated at the latest transaction date.
    if (code != 4) {
        OFXLines.append(QStringLiteral("<LEDGERBAL>"));
        Element(OFXLines, "BALAMT", ofxwriter::AmountText(A->Balance()));
        Element(OFXLines, "DTASOF", OFXDateToStr(A->MaxDate(), QString()));
        OFXLines.append(QStringLiteral("</LEDGERBAL>"));
    }
    OFXLines.append(Close(tags.statement));
    OFXLines.append(Close(tags.wrapper));
}
