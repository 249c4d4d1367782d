/*
 * Builds the one-line texts that tests compare. Each transaction becomes space-separated key=value
 * pairs in a fixed order: row, the date, then in, out and bal, which always appear, and after them
 * the text fields and investment numbers. A text field is left out when empty and a number when
 * zero, so equal records always give equal strings.
 */
#include "transaction_text.h"

#include "model/transaction.h"
#include "rtl/datetime.h"
#include "rtl/numbers.h"

#include <QStringList>

namespace {
// Money uses two decimals and "." whatever the locale, so 12.5 gives "12.50".
QString Money(double v) { return rtl::FormatFixed(v, 2, u'.'); }
// Prices, quantities and commissions keep four decimals, so 3 gives "3.0000".
QString Units(double v) { return rtl::FormatFixed(v, 4, u'.'); }
QString Day(rtl::TDateTime d) { return rtl::ToQDate(d).toString(QStringLiteral("yyyy-MM-dd")); }

void AddText(QStringList &parts, const char *key, const QString &value)
{
    if (!value.isEmpty()) parts << QString::fromLatin1(key) + u'=' + value;
}
} // namespace

QString TransactionText(const TParsedTransaction *t)
{
    QStringList p;
    p << QStringLiteral("row=%1").arg(t->Row());
    // A zero date counts as unset and is left out, not printed as the epoch day.
    if (t->Date() != 0) p << QStringLiteral("date=") + Day(t->Date());
    p << QStringLiteral("in=") + Money(t->AmountIn()) << QStringLiteral("out=") + Money(t->AmountOut())
      << QStringLiteral("bal=") + Money(t->Balance());
    AddText(p, "payee", t->Payee());
    AddText(p, "memo", t->Memo());
    AddText(p, "num", t->CheckNum());
    AddText(p, "cat", t->RawCategory());
    AddText(p, "addr", t->Address());
    AddText(p, "clr", t->Cleared());
    AddText(p, "reimb", t->Reimbursed());
    AddText(p, "type", t->TransType());
    AddText(p, "action", t->InvestmentAction());
    AddText(p, "sec", t->SecurityName());
    AddText(p, "secid", t->SecurityID());
    AddText(p, "ticker", t->Ticker());
    if (t->StoredPrice() != 0) p << QStringLiteral("price=") + Units(t->StoredPrice());
    if (t->Quantity() != 0) p << QStringLiteral("qty=") + Units(t->Quantity());
    if (t->Commission() != 0) p << QStringLiteral("comm=") + Units(t->Commission());
    if (t->AmountTransferred() != 0) p << QStringLiteral("xfer=") + Money(t->AmountTransferred());
    // Only the number of parts is shown here; SplitPartsText gives their contents.
    if (t->SplitCount() > 0) p << QStringLiteral("splits=%1").arg(t->SplitCount());
    return p.join(u' ');
}

QString TransactionTexts(const std::vector<std::unique_ptr<TParsedTransaction>> &list)
{
    QStringList lines;
    for (const auto &t : list) lines << TransactionText(t.get());
    // An empty list gives an empty string, with no trailing "\n".
    return lines.join(u'\n');
}

QString SplitPartsText(TParsedTransaction *t)
{
    QStringList parts;
    // A transaction without a split list gives an empty string.
    if (t->HasSplitList())
        for (TParsedTransaction *part : t->Split())
            parts << part->RawCategory() + u'|' + part->Memo() + u'|' + Money(part->SplitAmount());
    return parts.join(u';');
}
