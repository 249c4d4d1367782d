#include "model/transaction.h"
#include "qif/writer/qif_writer.h"
#include "qif/writer/qif_writer_options.h"
#include "rtl/format_datetime.h"
#include "rtl/format_float.h"
#include "rtl/locale.h"
#include "rtl/safe_text.h"
#include "rtl/text.h"

#include <cmath>

namespace {
bool Is(uint8_t target, int row) { return int(target) == row; }

bool QuickenDates(uint8_t t)
{
    const TQIFTargetRows &r = QIFTargetRows();
    return Is(t, r.QIFRowQuicken2017PC) || Is(t, r.QIFRowQuicken2015PC) || Is(t, r.QIFRowQuicken2014)
           || Is(t, r.QIFRowQuicken2007Mac) || Is(t, r.QIFRowQuickenFrench2015)
           || Is(t, r.QIFRowQuickenFrenchBefore2015);
}

// The targets that read day before month and take no cleared mark.
bool DayFirstTarget(uint8_t t)
{
    const TQIFTargetRows &r = QIFTargetRows();
    return Is(t, r.QIFRowOldMSMoneyNonUS) || Is(t, r.QIFRowNetSuite) || Is(t, r.QIFRowMYOB)
           || Is(t, r.QIFRowAccountEdge);
}

// The target's date format with "-", ".", "/" and "'" quoted, so they are
// written as they stand whatever the locale's date separator.
QString DateFormat(uint8_t target)
{
    QString format = QuickenDates(target) ? QStringLiteral("MM/DD'YYYY")
                     : DayFirstTarget(target) ? QStringLiteral("DD/MM/YYYY")
                                              : QIFWriterOptions().QIFDateFormat;
    format.remove(u'"');
    QString quoted;
    for (QChar c : format) {
        if (c == u'-' || c == u'.' || c == u'/' || c == u'\'') quoted += u'"' + QString(c) + u'"';
        else quoted += c;
    }
    return quoted;
}

bool IsDigitAt(const QString &s, qsizetype i) { return i >= 0 && i < s.size() && s[i].isDigit(); }

// Positions where c stands between two digits: a mark of the number, not of
// the pattern's literal text.
bool MarksNumber(const QString &s, qsizetype i, QChar c) { return s[i] == c && IsDigitAt(s, i - 1) && IsDigitAt(s, i + 1); }

struct TNumberText {
    QChar decimal, thousands;
    QString operator()(const QString &pattern, double v) const
    {
        QString text = rtl::FormatFloat(pattern, v, decimal, thousands);
        // "1,234" or "1.234" without a decimal mark reads as 1.234 under
        // some locale or in some file: such a number is written ungrouped.
        // Blanks and apostrophes group every number ("1 234", "1'234").
        if (thousands != u'.' && thousands != u',') return text;
        bool grouped = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (MarksNumber(text, i, decimal)) return text;
            grouped = grouped || MarksNumber(text, i, thousands);
        }
        if (!grouped) return text;
        QString ungrouped;
        for (qsizetype i = 0; i < text.size(); ++i)
            if (!MarksNumber(text, i, thousands)) ungrouped += text[i];
        return ungrouped;
    }
};

TNumberText NumberTextFor(uint8_t target)
{
    const rtl::TFormatSettings &fs = rtl::FormatSettings();
    const QChar decimal = Is(target, QIFTargetRows().QIFRowOldMSMoneyNonUS) ? fs.DecimalSeparator : QChar(u'.');
    QChar thousands = fs.ThousandSeparator;
    // Grouping with the decimal separator itself would make the amount unreadable.
    if (thousands == decimal) thousands = decimal == u'.' ? QChar(u',') : QChar(u'.');
    return {decimal, thousands};
}

// " /Trip /Work" for the tag text "Trip, Work"; empty for no tag.
QString ClassPart(const QString &rawTag)
{
    if (rawTag.isEmpty()) return QString();
    QString tag = rtl::Trim(rawTag);
    if (!tag.startsWith(u'/')) tag.prepend(u'/');
    tag.replace(QStringLiteral(", "), QStringLiteral(" /"));
    tag.replace(QStringLiteral(","), QStringLiteral(" /"));
    return u' ' + tag;
}

// The text after the first "TRANSFER FROM " or, failing that, "TRANSFER TO "
// in the payee; empty without either. The phrase is looked for in the payee
// itself, without regard to case: an upper-cased copy may differ in length
// from the original ("ß" becomes "SS").
QString TransferAccount(const QString &payee)
{
    for (const QStringView phrase : {QStringView(u"TRANSFER FROM "), QStringView(u"TRANSFER TO ")}) {
        const int p = rtl::PosText(phrase, payee);
        if (p > 0) return payee.mid(p - 1 + phrase.size());
    }
    return QString();
}

QString CategoryLine(const TParsedTransaction &T, const QString &payee, const QString &category)
{
    if (rtl::UpperAscii(T.RawCategory()) == u"TRANSFER") return TransferAccount(payee);
    QString c = category;
    c.remove(u',');
    c.remove(u'.');
    return c + rtl::CutChars(ClassPart(T.RawTag()), 32);
}
} // namespace

QStringList &TQIFWriter::TransactionToQIF(TParsedTransaction *T, QStringList &QIFLines, const QString &QIFNumberFormat,
                                          const QString &QIFSharesFormat, bool AlwaysMarkCleared, uint8_t QIFTarget)
{
    QIFLines.clear();
    if (!T) return QIFLines;
    const TQIFWriterOptions &o = QIFWriterOptions();
    const TNumberText number = NumberTextFor(QIFTarget);
    const auto add = [&QIFLines](const char *type, const QString &value) {
        TransactionItemToQIF(QIFLines, QLatin1StringView(type), value);
    };

    int nonZeroParts = 0;
    if (T->HasSplitList())
        for (const TParsedTransaction *S : T->Split())
            if (S && S->SplitAmount() != 0) ++nonZeroParts;

    // A transaction without a date (0) gets no "D" line rather than 30
    // December 1899.
    QString date;
    if (T->Date() != 0) rtl::TryFormatDateTime(DateFormat(QIFTarget), T->Date(), date);
    add("D", date);

    QString checkNum = T->CheckNum();
    T->SetReference(QString(T->Reference()).remove(u'+'));
    if (checkNum.isEmpty() && o.QIFPassTransactionID && !T->Reference().isEmpty()) checkNum = T->Reference();
    QString action = rtl::UpperAscii(GetInvestmentAction(T->InvestmentAction()));

    if (T->SecurityName().isEmpty() || T->Quantity() == 0) add("N", checkNum);
    const bool unsignedAmount = !T->SecurityName().isEmpty() && T->Quantity() != 0 && action == u"BUY";
    add("T", number(QIFNumberFormat, unsignedAmount ? std::fabs(T->Amount()) : T->Amount()));
    add("A", T->Address());

    const int textLimit = o.QIFLimitMemo ? 64 : 255;
    const QString payee = rtl::CutChars(Cleanup(T->Payee()), textLimit);
    const QString memo = rtl::CutChars(Cleanup(T->Memo()), textLimit);
    const QString category = rtl::CutChars(T->RawJustCategory(), o.QIFLimitCategory ? 32 : 255);
    add("L", CategoryLine(*T, payee, category));

    if (!DayFirstTarget(QIFTarget)) add("C", AlwaysMarkCleared ? QStringLiteral("*") : T->Cleared());
    add("F", T->Reimbursed());

    const QString security = rtl::Trim(T->SecurityName());
    if (!security.isEmpty()) {
        if (action == u"BUY" && rtl::UpperAscii(T->Memo()) == u"CHANGE IN MARKET VALUE") action = QStringLiteral("ReinvDiv");
        else if (action == u"INTEREST INCOME") action = QStringLiteral("INTINC");
        add("Y", security);
        add("N", action);
        add("I", number(QIFSharesFormat, T->Price()));
        add("Q", number(QIFSharesFormat, T->Quantity()));
        if (T->Commission() != 0) add("O", number(QIFSharesFormat, T->Commission()));
    } else if (action == u"REMINDER") {
        add("N", action);
    }

    if (memo != payee) add("M", memo);
    add("P", payee);

    if (nonZeroParts > 1) {
        for (const TParsedTransaction *S : T->Split()) {
            if (!S) continue;
            add("E", rtl::CutChars(Cleanup(S->Memo()), 64));
            add("S", rtl::CutChars(Cleanup(S->RawCategory()), 40));
            add("$", number(QIFNumberFormat, S->SplitAmount()));
        }
    }
    QIFLines.append(QStringLiteral("^"));
    return QIFLines;
}
