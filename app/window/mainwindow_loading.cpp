// Choosing statement files and collecting their transactions in the window.
#include "window/mainwindow.h"

#include "loading/statement_file.h"
#include "model/transaction.h"
#include "reader/parser_helper.h"
#include "rules/date_helper.h"
#include "source/source_memo.h"
#include "ui/file_dialog.h"
#include "ui/services.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <algorithm>

namespace {
const QString kNoTransactions = QStringLiteral("No transactions were found in:");
// More names than this would make the message taller than a screen.
constexpr qsizetype kMostNamesShown = 15;
} // namespace

void TfmMain::btBrowseClick(QObject *)
{
    PresetOpenDialog();
    if (!FServices.Execute(*OpenDialog1)) return;
    ClearListView();
    const QStringList files = OpenDialog1->Files;
    if (!files.isEmpty()) FLoadPath = files.first();
    QStringList empty;
    for (const QString &file : files) {
        edFileName->setText(file);
        if (LoadFile(file) == TLoadOutcome::NoTransactions) empty << file;
    }
    TellFilesWithoutTransactions(empty);
}

void TfmMain::TellFilesWithoutTransactions(const QStringList &files)
{
    // A wrong file (a picture, an archive, an empty file) and a statement
    // without transactions look the same in the grid; one message for the
    // whole Browse names them all.
    if (files.isEmpty()) return;
    QString text = kNoTransactions + u'\n' + files.first(std::min(files.size(), kMostNamesShown)).join(u'\n');
    if (files.size() > kMostNamesShown)
        text += QStringLiteral("\nand %1 more").arg(files.size() - kMostNamesShown);
    FServices.ShowMessage(text);
}

TfmMain::TLoadOutcome TfmMain::LoadFile(const QString &aFileName)
{
    // A folder, device or pipe is no file to load: it is told as a missing
    // file is (a symbolic link counts as its target).
    if (!QFileInfo(aFileName).isFile())
        FServices.ShowMessage(QStringLiteral("Please rename the file, so it does not have accented characters."));

    // The lines are views into one decoded text, kept alive here for the
    // engine's read (also when the engine throws) and by the Source tab for as
    // long as it shows them; the engine copies what it keeps.
    TStatementLines lines;
    QString reason;
    if (!ReadStatementFile(aFileName, lines, nullptr, &reason)) {
        QString message = QStringLiteral("Could not load file ") + aFileName;
        if (!reason.isEmpty()) message += QStringLiteral(": ") + reason;
        FServices.ShowMessage(message);
        return TLoadOutcome::Failed;
    }
    meSource->SetLines(lines);

    const int n = TParserHelper::GetImportTransactions(
        lines.Lines(), aFileName, TDateHelper::GetDateFormatByIndex(cbQIFDateFormat->currentIndex()),
        [this](int mode, int progress) { return LoadingProgress(mode, progress); },
        [this](TParsedTransaction *T) { AddTransactionCallback(T); }, {}, {}, [this] { ChangeDateFormat(); },
        QString());

    PopulateMoreTransactionDetails();
    if (n > 0) SetGridRowCount(int(transactions.size()));
    return n > 0 ? TLoadOutcome::Loaded : TLoadOutcome::NoTransactions;
}

TfmMain::TLoadOutcome TfmMain::LoadSelectedFile(const QString &aFileName) { return LoadFile(aFileName); }

void TfmMain::cbEncodingChange(QObject *)
{
    const QString name = edFileName->text();
    if (name.isEmpty()) return;
    ClearListView();
    if (LoadSelectedFile(name) == TLoadOutcome::NoTransactions) TellFilesWithoutTransactions({name});
}

void TfmMain::ClearListView()
{
    // The view lets go of its rows before the transactions behind them go.
    SetGridRowCount(0);
    transactions.clear();
    mappedAccounts.clear();
    accountMappingLayouts.clear();
}

void TfmMain::AddTransactionCallback(TParsedTransaction *T)
{
    if (!T) return;
    // Owned before the list grows, so a failed growth does not lose it.
    std::unique_ptr<TParsedTransaction> owned(T);
    transactions.push_back(std::move(owned));
}

bool TfmMain::LoadingProgress(int, int) { return true; }

void TfmMain::ChangeDateFormat()
{
    const int next = cbQIFDateFormat->currentIndex() + 1;
    cbQIFDateFormat->setCurrentIndex(next > 2 || next < 0 ? 0 : next);
    ClearListView();
}

void TfmMain::PopulateMoreTransactionDetails()
{
    for (const auto &t : transactions)
        if ((!t->SecurityName().isEmpty() || !t->SecurityID().isEmpty()) && t->Ticker().isEmpty())
            t->PopulateSecurityByName();
}
