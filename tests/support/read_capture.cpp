/*
 * Drives TParserHelper::GetImportTransactions over the given lines, records what it hands back,
 * and turns the results into pipe-joined text rows for exact comparison. Run wraps the progress
 * and item callbacks in lambdas that write into a local ReadCapture. It then picks up the accounts
 * appended to AccountRegistry during the read. RunFile first loads the file through
 * ReadStatementLines.
 */
#include "read_capture.h"

#include "engine_scope.h"
#include "reader/parser_helper.h"
#include "rtl/datetime.h"
#include "rtl/numbers.h"

#include <QFileInfo>
#include <QTest>

ReadCapture ReadCapture::Run(const QStringList &lines, const QString &filename,
                             const std::function<bool(int, int)> &goOn)
{
    ReadCapture c;
    auto *registry = AccountRegistry();
    // The registry's size before the read marks where the new accounts start; a null registry
    // counts as empty.
    const size_t before = registry ? registry->size() : 0;
    // The date format is fixed at m/d/y, and the remaining callbacks are passed empty.
    c.Result = TParserHelper::GetImportTransactions(
        lines, filename, QStringLiteral("m/d/y"),
        [&c, &goOn](int mode, int progress) {
            c.Progress.emplace_back(mode, progress);
            return goOn ? goOn(mode, progress) : true;
        },
        [&c](TParsedTransaction *t) { c.Delivered.emplace_back(t); }, {}, {}, {}, QString());
    // The registry is looked up again rather than reusing the earlier pointer. With 2 accounts
    // before and 5 after, indexes 2, 3 and 4 are kept.
    registry = AccountRegistry();
    if (registry)
        for (size_t i = before; i < registry->size(); ++i) c.Accounts.push_back((*registry)[i]);
    return c;
}

ReadCapture ReadCapture::RunFile(const QString &path, const QString &filename)
{
    bool ok = false;
    const QStringList lines = ReadStatementLines(path, &ok);
    // When the file cannot be opened, the test is marked failed. Without a filename, the file's
    // own name is used.
    if (!ok) QTest::qFail(qPrintable(QStringLiteral("cannot read ") + path), __FILE__, __LINE__);
    return Run(lines, filename.isEmpty() ? QFileInfo(path).fileName() : filename);
}

namespace {
QString Date(rtl::TDateTime d)
{
    // A zero date is shown as a dash.
    if (d == 0) return QStringLiteral("-");
    const QDateTime dt = rtl::ToQDateTime(d);
    // A time of exactly midnight prints as the date only; any other time adds hh:mm:ss.zzz.
    return dt.time().msecsSinceStartOfDay() == 0 ? dt.toString(QStringLiteral("yyyy-MM-dd"))
                                                  : dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}
QString Money(double v) { return rtl::FormatFixed(v, 2, u'.'); }
} // namespace

QString DescribeTransaction(const TParsedTransaction &t)
{
    // Money fields use two decimals, and quantity and price use four. All use a point separator
    // whatever the locale is.
    QStringList f{QString::number(t.Row()), Date(t.Date()), Date(t.InitiatedDate()), Date(t.SettleDate()),
                  Date(t.TradeDate()), Money(t.AmountIn()), Money(t.AmountOut()), t.Payee(), t.Memo(),
                  t.CheckNum(), t.Reference(), t.TransType(), t.InvestmentAction(), t.SecurityID(),
                  t.SecurityType(), t.SecurityName(), t.Ticker(), rtl::FormatFixed(t.Quantity(), 4, u'.'),
                  rtl::FormatFixed(t.StoredPrice(), 4, u'.'), Money(t.Commission()), Money(t.Fees()),
                  Money(t.Balance()), t.AccountID()};
    return f.join(u'|');
}

QString DescribeAccount(const TParsedAccount &a)
{
    QStringList f{a.AccountID(), a.SubAccountID(), a.BankID(), a.BranchID(), a.AccountName(),
                  a.AccountRawType(), QString::number(a.AccountType()), a.Currency(), a.RawBalance(),
                  a.FinancialOrganization(), a.FinancialOrganizationID(), a.IntuBID(), a.FileName(),
                  QString::number(a.Transactions().Count())};
    return f.join(u'|');
}

QStringList DescribeRead(const ReadCapture &c)
{
    QStringList out;
    out << QStringLiteral("result %1").arg(c.Result);
    for (const TParsedAccount *a : c.Accounts) out << QStringLiteral("account ") + DescribeAccount(*a);
    // Accounts are listed before transactions, each in capture order.
    for (const auto &t : c.Delivered) out << QStringLiteral("transaction ") + DescribeTransaction(*t);
    return out;
}
