#pragma once
// Shared by the report tests: transactions made in code, grouped by statement
// file, and the report they give, captured from the preview hook.
#include "engine_scope.h"
#include "model/account.h"
#include "model/transaction.h"
#include "report/measure.h"
#include "report/report.h"
#include "report/transaction_printer.h"
#include "rtl/datetime.h"

#include <QStringList>
#include <map>
#include <memory>
#include <vector>

struct TxSpec {
    QString file = QStringLiteral("statement.qfx");
    QDate date = QDate(2024, 3, 15);
    double in = 0, out = 0, balance = 0;
    QString payee, memo, checknum, category;
};

// Transactions owned here, in their accounts (one per file name). Declared
// after the engine scope so they go before the account registry does.
class TransactionSet {
public:
    TParsedTransaction *Add(const TxSpec &s)
    {
        TParsedAccount *&account = FAccounts[s.file];
        if (!account) account = new TParsedAccount(s.file); // the registry releases it
        auto t = std::make_unique<TParsedTransaction>(account);
        t->SetDate(rtl::FromQDate(s.date));
        t->SetAmountIn(s.in);
        t->SetAmountOut(s.out);
        t->SetBalance(s.balance);
        t->SetPayee(s.payee);
        t->SetMemo(s.memo);
        t->SetCheckNum(s.checknum);
        t->SetRawCategory(s.category);
        List.push_back(std::move(t));
        return List.back().get();
    }
    // n plain one-line rows of one file.
    void AddMany(int n, const QString &file = QStringLiteral("statement.qfx"))
    {
        for (int i = 0; i < n; ++i) {
            TxSpec s;
            s.file = file;
            s.payee = QStringLiteral("Payee %1").arg(i + 1);
            s.out = 1;
            Add(s);
        }
    }

    EngineScope Engine;
    std::vector<std::unique_ptr<TParsedTransaction>> List;

private:
    std::map<QString, TParsedAccount *> FAccounts;
};

// The report the Print button would show over a list of transactions (the
// window's, or any other), captured instead of shown.
template <typename TList>
TPreparedReport PrintedReportOf(const TList &transactions, const QString &resource = QStringLiteral("REP_PARSED_TRANSACTIONS"))
{
    TTransactionPrinter printer;
    TPreparedReport captured;
    printer.Ui.ShowPreview = [&](TReport &report) { captured = report.PreparedPages(); };
    printer.AddTransactions(printer.GetDataset(), transactions, 0);
    printer.Print(resource, QString(), printer.GetDataset());
    return captured;
}

inline TPreparedReport PrintedReport(const TransactionSet &set, const QString &resource = QStringLiteral("REP_PARSED_TRANSACTIONS"))
{
    return PrintedReportOf(set.List, resource);
}

inline QStringList PageTexts(const TPreparedReport &r, int page)
{
    QStringList texts;
    for (const TPreparedText &t : r.Pages.at(size_t(page)).Items) texts << t.Text;
    return texts;
}

// The first item of the page whose text is `text`, or nullptr.
inline const TPreparedText *FindText(const TPreparedReport &r, int page, const QString &text)
{
    for (const TPreparedText &t : r.Pages.at(size_t(page)).Items)
        if (t.Text == text) return &t;
    return nullptr;
}

// Locale settings with both separators chosen.
inline rtl::TFormatSettings Separators(QChar decimal, QChar thousands)
{
    rtl::TFormatSettings s = LocaleScope::Settings(decimal);
    s.ThousandSeparator = thousands;
    return s;
}

// Every line of the prepared pages that would be drawn outside its cell's
// box (wider than the box within its padding, or below its bottom), as
// "page N: <line> (W mm in a box of B mm)", measured as the layout measures.
inline QStringList TextsOutsideTheirCells(const TPreparedReport &r)
{
    TTextMeasurer measurer;
    std::vector<int> fonts;
    for (const TPreparedFont &f : r.Fonts) fonts.push_back(measurer.FontIndex(f.Font));
    QStringList outside;
    for (int p = 0; p < r.PageCount(); ++p) {
        for (const TPreparedText &t : r.Pages[size_t(p)].Items) {
            if (t.Text.isEmpty()) continue;
            const QStringList lines = t.Text.split(u'\n');
            const double room = t.Rect.width() - 2 * r.GapX;
            for (const QString &line : lines) {
                const double width = measurer.Width(line, fonts.at(size_t(t.FontIndex)));
                if (width > room + 1e-9)
                    outside << QStringLiteral("page %1: %2 (%3 mm in a box of %4 mm)").arg(p + 1).arg(line).arg(width).arg(room);
            }
            const double height = r.GapY + t.LineShift + lines.size() * r.Fonts.at(size_t(t.FontIndex)).LineHeight;
            if (height > t.Rect.height() + 0.01)
                outside << QStringLiteral("page %1: %2 lines of %3 (%4 mm high in a box of %5 mm)")
                               .arg(p + 1).arg(lines.size()).arg(lines.first()).arg(height).arg(t.Rect.height());
        }
    }
    return outside;
}
