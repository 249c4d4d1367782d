// The window's commands and option handlers, and the wiring of controls to them.
#include "window/mainwindow.h"

#include "grid/grid_model.h"
#include "model/transaction.h"
#include "platform/file_names.h"
#include "platform/site_config.h"
#include "rules/date_helper.h"
#include "ui/file_dialog.h"
#include "ui/save_name.h"
#include "ui/services.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

void TfmMain::ConnectHandlers()
{
    Bind(btBrowse, &QPushButton::clicked, &TfmMain::btBrowseClick);
    Bind(btPrint, &QPushButton::clicked, &TfmMain::btPrintClick);
    Bind(btSave, &QPushButton::clicked, &TfmMain::btSaveClick);
    Bind(btChangeAmountSign, &QPushButton::clicked, &TfmMain::btChangeAmountSignClick);
    Bind(btCopy, &QPushButton::clicked, &TfmMain::btCopyClick);
    Bind(MenuItem5, &QAction::triggered, &TfmMain::MenuItem5Click);
    Bind(MenuItem6, &QAction::triggered, &TfmMain::MenuItem6Click);
    Bind(MenuItem2, &QAction::triggered, &TfmMain::MenuItem2Click);
    Bind(cbSourceCSVPDFDateFormat, &QComboBox::currentIndexChanged, &TfmMain::cbSourceCSVPDFDateFormatChange);
    Bind(cbEncoding, &QComboBox::currentIndexChanged, &TfmMain::cbEncodingChange);
    Bind(cbOFXEncoding, &QComboBox::currentIndexChanged, &TfmMain::cbEncodingChange);
    Bind(ckSwitchPayeeMemo, &QCheckBox::toggled, &TfmMain::ckSwitchPayeeMemoChange);
    Bind(ckOFXDuplicatePayeeMemo, &QCheckBox::toggled, &TfmMain::ckOFXDuplicatePayeeMemoChange);
    Bind(ckProcessAsIs, &QCheckBox::clicked, &TfmMain::ckProcessAsIsClick);
}

void TfmMain::MenuItem5Click(QObject *) { btBrowseClick(btBrowse); }

void TfmMain::MenuItem6Click(QObject *) { btSaveClick(btSave); }

void TfmMain::MenuItem2Click(QObject *)
{
    const QString url = siteconfig::HelpURL();
    // Without a browser the click would do nothing visible; the address lets
    // the user open the page some other way.
    if (!FServices.OpenWebPage(url))
        FServices.ShowMessage(QStringLiteral("No web browser could be opened for the help page. Its address is:\n") + url);
}

namespace {
// The name Save proposes for the loaded file's report. A name starting with
// a dot would be a hidden file (".PDF" with nothing loaded), which the
// dialog does not even list: the leading dots go, and an empty name becomes
// the tab's.
QString ProposedSaveName(const QString &loaded)
{
    QString base = ChangeFileExt(ExtractFileName(loaded), QString());
    while (base.startsWith(u'.')) base.remove(0, 1);
    if (base.isEmpty()) base = QStringLiteral("Transactions");
    return base + QStringLiteral(".PDF");
}
} // namespace

void TfmMain::btSaveClick(QObject *)
{
    const QString loaded = edFileName->text();
    const QString proposed = ProposedSaveName(loaded);
    SaveDialog1->InitialDir = ExtractFilePath(loaded);
    SaveDialog1->FileName = proposed;
    SaveDialog1->DefaultExt = QStringLiteral("pdf");
    if (!FServices.Execute(*SaveDialog1)) return;
    // The dialog completes only names without a dot; "name." and ".name" are
    // completed here, asking again when that lands on an existing file.
    const std::optional<QString> fileName =
        NameToWrite(SaveDialog1->FileName, QStringLiteral(".pdf"),
                    [this](const QString &name) { return FServices.ConfirmReplace(SaveDialog1->Title, name); });
    if (!fileName) {
        // Declining is cancelling: nothing is written and nothing is kept.
        SaveDialog1->FileName = proposed;
        return;
    }
    // The dialog keeps the name written, and so does the next start.
    SaveDialog1->FileName = *fileName;
    FSavePath = *fileName;
    SaveTransactions(*fileName);
}

namespace {
// Holds the grid still while every row changes, then lets it show the
// result once, also when a step fails.
class GridUpdateBlock {
public:
    GridUpdateBlock(QTableView *view, TTransactionGridModel *model) : FView(view), FModel(model)
    {
        FView->setUpdatesEnabled(false);
    }
    ~GridUpdateBlock()
    {
        FView->setUpdatesEnabled(true);
        FModel->ContentChanged();
    }
    GridUpdateBlock(const GridUpdateBlock &) = delete;
    GridUpdateBlock &operator=(const GridUpdateBlock &) = delete;

private:
    QTableView *FView;
    TTransactionGridModel *FModel;
};
} // namespace

void TfmMain::btChangeAmountSignClick(QObject *)
{
    GridUpdateBlock block(grTransactions, FGridModel);
    for (const auto &t : transactions) {
        const double in = t->AmountIn();
        const double out = t->AmountOut();
        t->SetAmountIn(out);
        t->SetAmountOut(in);
        if (!t->HasSplitList()) continue;
        for (TParsedTransaction *part : t->Split()) part->SetSplitAmount(-part->SplitAmount());
    }
}

void TfmMain::cbSourceCSVPDFDateFormatChange(QObject *)
{
    if (cbSourceCSVPDFDateFormat->currentIndex() >= 0)
        TDateHelper::SetPreferredDateFormat(cbSourceCSVPDFDateFormat->currentText());
}

void TfmMain::ckSwitchPayeeMemoChange(QObject *) { RepaintGrid(); }

void TfmMain::ckOFXDuplicatePayeeMemoChange(QObject *) { RepaintGrid(); }

void TfmMain::btCopyClick(QObject *) {}

void TfmMain::ckProcessAsIsClick(QObject *) {}

void TfmMain::edDefaultYearChange(QObject *) {}
