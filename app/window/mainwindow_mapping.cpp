// Account mapping rows and the preparation of the loaded transactions for
// export: OFX blocks, export lists and the grid's texts as lists.
#include "window/mainwindow.h"

#include "mapping/account_merge.h"
#include "mapping/mapping_rows.h"
#include "mapping/ofx_blocks.h"
#include "model/account.h"
#include "rtl/text.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QSet>
#include <QTableView>
#include <algorithm>

namespace {
// The account of a mapping row, found by the tag of one of its controls.
TParsedAccount *RowAccount(const std::vector<TParsedAccount *> &mappedAccounts, const QObject *Sender)
{
    const int tag = ControlTag(Sender);
    if (tag < 0 || size_t(tag) >= mappedAccounts.size()) return nullptr;
    return mappedAccounts[size_t(tag)];
}
} // namespace

void TfmMain::UpdateAccountMapping()
{
    // One look-up table for the whole merge keeps it linear in the accounts.
    QSet<const TParsedAccount *> mapped(mappedAccounts.begin(), mappedAccounts.end());
    for (TParsedAccount *A : MergeAccountsByLabel(transactions))
        if (!mapped.contains(A)) AddAccountMappingRow(A);
}

void TfmMain::AddAccountMapping(TParsedAccount *A)
{
    if (A && std::find(mappedAccounts.begin(), mappedAccounts.end(), A) == mappedAccounts.end())
        AddAccountMappingRow(A);
}

void TfmMain::AddAccountMappingRow(TParsedAccount *A)
{
    mappedAccounts.push_back(A);
    const int k = int(mappedAccounts.size()) - 1;

    if (!ScrollboxMap) ScrollboxMap = CreateAccountMappingBox(paOutput);
    const TAccountMappingRow row = CreateAccountMappingRow(ScrollboxMap, A->AccountLabel(), k);
    accountMappingLayouts.emplace_back(row.Row);
    if (!AccountMappingLabel) AccountMappingLabel = CreateAccountMappingLabel(ScrollboxMap);

    if (A->AccountID().isEmpty()) A->SetAccountID(QString::number(10000001 + k));
    row.Edit->setText(A->AccountID());

    // Attached only now: filling the edit box above must not map anything.
    Bind(row.Edit, &QLineEdit::textChanged, &TfmMain::edQIFAccountMappingChange);
    Bind(row.Combo, &QComboBox::currentIndexChanged, &TfmMain::AccountTypeMappingChange);
}

void TfmMain::edQIFAccountMappingChange(QObject *Sender)
{
    auto *edit = qobject_cast<QLineEdit *>(Sender);
    TParsedAccount *A = RowAccount(mappedAccounts, Sender);
    if (edit && A) A->SetTargetAccountID(rtl::Trim(edit->text()));
}

void TfmMain::AccountTypeMappingChange(QObject *Sender)
{
    auto *combo = qobject_cast<QComboBox *>(Sender);
    TParsedAccount *A = RowAccount(mappedAccounts, Sender);
    if (combo && A && combo->currentIndex() >= 0) A->SetTargetAccountRawType(rtl::Trim(combo->currentText()));
}

void TfmMain::CreateMappingControls()
{
    // The first caption is the row number, which is never mapped.
    const QStringList captions = ColumnNames.mid(1);
    const int w = CaptionWidth(paOptions, captions);
    for (qsizetype i = 0; i < captions.size(); ++i) CreateColumnMappingRow(paOptions, captions[i], w, int(i) + 1);
}

void TfmMain::PrepareOFXAccountType(QStringList &OFXLines, const std::vector<uint8_t> &ATypes, int TransactionLimit,
                                    int &TransactionCounter)
{
    PrepareOFXAccountTypeBlocks(transactions, OFXLines, ATypes, TransactionLimit, TransactionCounter);
}

std::vector<TParsedTransaction *> TfmMain::PrepareTransactionList(int limit) const
{
    size_t count = transactions.size();
    if (limit > 0) count = std::min(count, size_t(limit));
    std::vector<TParsedTransaction *> list;
    list.reserve(count);
    for (size_t i = 0; i < count; ++i) list.push_back(transactions[i].get());
    return list;
}

void TfmMain::TransactionColumns(QStringList &list) const
{
    list.clear();
    const QAbstractItemModel *model = grTransactions->model();
    for (int c = 0; c < model->columnCount(); ++c) list.append(model->headerData(c, Qt::Horizontal).toString());
}

void TfmMain::TransactionColumnValues(int ARow, QStringList &list)
{
    list.clear();
    const int columns = grTransactions->model()->columnCount();
    // A row the list does not hold has no transaction to read from.
    const bool inList = ARow >= 0 && size_t(ARow) < transactions.size();
    for (int c = 0; c < columns; ++c) list.append(inList ? grTransactionsGetValue(c, ARow) : QString());
}

void TfmMain::ParseCallback(int, const QString &) { QCoreApplication::processEvents(); }
