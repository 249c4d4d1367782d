#include "model/transaction.h"
#include "ofx/writer/ofx_writer.h"
#include "ofx/writer/ofx_writer_common.h"
#include "ofx/writer/ofx_writer_options.h"
#include "rtl/clock.h"
#include "rtl/numbers.h"
#include "rtl/safe_text.h"
#include "rtl/text.h"
#include "rules/payee_memo.h"
#include "rules/utils.h"

namespace {
// Only a transaction whose own account is a credit card (code 2) is kept from
// being a check. An account without a type (0) does not take the code of
// DefaultAccountType here, unlike the statement blocks: a check number on it
// is written, never dropped.
bool IsCheck(const TParsedTransaction &T)
{
    if (T.CheckNum().isEmpty() || T.AccountType() == 2) return false;
    return OFXWriterOptions().NonNumericChecks || rtl::StrToIntDef(T.CheckNum(), 0) != 0;
}

QString StripMarkup(const QString &s)
{
    QString r = rtl::ReplaceAllText(s, QStringLiteral("<br>"), QString());
    r.remove(u'>');
    r.remove(u'<');
    return r;
}

struct TPayeeMemo {
    QString payee, memo;
};

// Payee and memo as the record writes them: markup gone, folded to ASCII for
// "Western", switched, joined and filled as the options say, cut to their
// lengths, "&" blanked.
TPayeeMemo PayeeAndMemo(const TParsedTransaction &T, bool isCheck)
{
    const TOFXWriterOptions &o = OFXWriterOptions();
    QString payee = StripMarkup(T.Payee());
    QString memo = StripMarkup(T.Memo());
    if (o.OFXEncoding == u"Western") {
        payee = TOFXWriter::NormalizeASCII(rtl::CutChars(rtl::Trim(payee), 255));
        memo = TOFXWriter::NormalizeASCII(rtl::CutChars(rtl::Trim(memo), 255));
    }
    if (o.SwitchPayeeDescription) std::swap(payee, memo);
    if (o.AddDescriptionToPayee) payee = payee + u' ' + memo;
    if (o.PayeeMemoDuplicate) {
        if (payee.isEmpty() && memo.isEmpty()) {
            payee = isCheck ? QStringLiteral("CHECK ") + T.CheckNum() : QStringLiteral("No Payee");
        } else if (!isCheck) {
            if (memo.isEmpty()) memo = payee;
            if (payee.isEmpty()) payee = CleanupMemoForPayee(memo);
        }
    }
    payee = TOFXWriter::NormalizeASCII(rtl::CutChars(rtl::Trim(payee), OFXYNABSelected() ? 255 : 32));
    memo = TOFXWriter::NormalizeASCII(rtl::CutChars(rtl::Trim(memo), o.MemoLimit));
    payee.replace(u'&', u' ');
    memo.replace(u'&', u' ');
    return {payee, memo};
}

QString Fitid(const TParsedTransaction &T, double amount, const QString &payee)
{
    const TOFXWriterOptions &o = OFXWriterOptions();
    if (!rtl::Trim(T.Reference()).isEmpty() && !o.GenerateUniqueReference) return T.Reference();
    if (o.DeterministicReference) {
        // Neither the zone suffix of the moment of writing nor the locale's
        // decimal separator may enter the hash: the same transaction must get
        // the same identifier on every machine and in every season.
        const QString key = ofxwriter::StableDateText(T.Date()) + rtl::FormatFixed(amount, 2, u'.')
                            + rtl::UpperAscii(rtl::CutChars(payee, 30));
        return u'R' + FNV1aHash(key);
    }
    return u'R' + ofxwriter::FormatDateOrNow(QStringLiteral("YYYYMMDDHHNNSSZZZ"), rtl::Clock().Now())
           + QString::number(RowCounter());
}

void Element(QStringList &lines, const char *tag, const QString &value)
{
    TOFXWriter::AddOFXTag(lines, u'<' + QLatin1StringView(tag) + u'>', value, false);
}

// One STMTTRN record; never follows the transaction's own split list.
void AddRecord(QStringList &lines, const TParsedTransaction &T)
{
    const double amount = T.SplitPart() ? T.SplitAmount() : T.Amount();
    const bool isCheck = IsCheck(T);
    lines.append(QStringLiteral("<STMTTRN>"));
    QString type = QStringLiteral("DEBIT");
    if (amount > 0) type = QStringLiteral("CREDIT");
    else if (isCheck && !OFXXeroSelected()) type = QStringLiteral("CHECK");
    Element(lines, "TRNTYPE", type);
    Element(lines, "DTPOSTED", ofxwriter::TransactionDateText(T.Date()));
    Element(lines, "TRNAMT", ofxwriter::AmountText(amount));
    const TPayeeMemo pm = PayeeAndMemo(T, isCheck);
    Element(lines, "FITID", Fitid(T, amount, pm.payee));
    if (OFXDominioSelected()) {
        // Day and row; the row alone for a transaction without a date.
        const QString day = T.Date() != 0 ? ofxwriter::FormatDateOrNow(QStringLiteral("yyyyMMDD"), T.Date()) : QString();
        Element(lines, "CHECKNUM", day + QString::number(T.Row()));
    }
    else if (isCheck)
        Element(lines, "CHECKNUM", rtl::CutChars(T.CheckNum(), 12));
    if (!(OFXDominioSelected() && pm.memo.startsWith(pm.payee))) Element(lines, "NAME", pm.payee);
    Element(lines, "MEMO", pm.memo);
    lines.append(QStringLiteral("</STMTTRN>"));
}
} // namespace

void TOFXWriter::AddTransaction(QStringList &OFXLines, TParsedTransaction *T)
{
    if (!T) return;
    if (!(T->SplitParent() && OFXWriterOptions().SplitTransactionsSeparate)) {
        AddRecord(OFXLines, *T);
        return;
    }
    // Parts are written as leaves, so a part that is itself a split parent (or
    // a list that reaches back to T) cannot make the writing recurse.
    const std::vector<TParsedTransaction *> parts = T->Split();
    for (TParsedTransaction *S : parts) {
        if (!S || S == T) continue;
        S->SetDate(T->Date());
        S->SetPayee(T->Payee());
        if (S->Memo().isEmpty())
            S->SetMemo(S->RawCategory().isEmpty() ? T->Memo() : S->RawCategory() + QStringLiteral(" - ") + T->Memo());
        if (S->SplitAmount() != 0) AddRecord(OFXLines, *S);
    }
}
