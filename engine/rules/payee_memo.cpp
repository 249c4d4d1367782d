#include "rules/payee_memo.h"

#include "model/transaction.h"
#include "rtl/text.h"
#include "rules/date_helper.h"

#include <optional>

namespace {

// Payment phrases that stand around the payee's name in a memo.
const char16_t *const kPaymentPhrases[] = {
    u"On-line Banking bill payment to", u"Direct Debit to",          u"Credit Payment to",
    u"Debit Card Purchase at",          u"Debit Card Purchase,",     u"Online Bill Payment,",
};

} // namespace

QString CleanupMemoForPayee(const QString &memo)
{
    QString result = memo;
    for (const char16_t *phrase : kPaymentPhrases)
        result = rtl::ReplaceAllText(result, QString::fromUtf16(phrase), QString());

    // A leading date: the first word, of at least 8 characters. The text is
    // not trimmed first, so a date behind a removed phrase stays.
    const int space = rtl::Pos(u" ", result);
    if (space > 8 && TDateHelper::IsDate(rtl::Copy(result, 1, space - 1))) result = result.mid(space);

    // A trailing 10-character date behind a space.
    const qsizetype n = result.size();
    if (n > 11 && result.at(n - 11) == QLatin1Char(' ') && TDateHelper::IsDate(result.right(10)))
        result.truncate(n - 11);

    return rtl::Trim(result);
}

void RemapTransaction(TParsedTransaction *T, TRemapSource payeeAs, TRemapSource memoAs, TRemapSource checkAs,
                      TRemapSource categoryAs)
{
    if (!T) return;
    // Copies, so that opposite selectors swap two fields.
    const QString checkNum = T->CheckNum();
    const QString memo = T->Memo();
    const QString payee = T->Payee();
    const QString category = T->RawCategory();
    const auto source = [&](TRemapSource selector) -> std::optional<QString> {
        switch (selector) {
        case rsCheckNum: return checkNum;
        case rsMemo: return memo;
        case rsPayee: return payee;
        case rsCategory: return category;
        case rsEmpty: return QString();
        default: return std::nullopt; // unchanged, also for values above rsEmpty
        }
    };
    if (const auto v = source(payeeAs)) T->SetPayee(*v);
    if (const auto v = source(memoAs)) T->SetMemo(*v);
    if (const auto v = source(checkAs)) T->SetCheckNum(*v);
    if (const auto v = source(categoryAs)) T->SetRawCategory(*v);
}
