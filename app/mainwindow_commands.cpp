// The window's commands and option handlers, and the wiring of controls to them.
#include "mainwindow.h"

#include "file_names.h"
#include "grid_model.h"
#include "model/transaction.h"
#include "rules/date_helper.h"
#include "site_config.h"
#include "ui/file_dialog.h"
#include "ui/services.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

void TfmMain::ConnectHandlers()
{
    // Each helper connects one control's signal to a handler that receives the control as its
    // sender, and runs the handler inside Guard. The connection's context is this window, so the
    // connection ends with it.
    const auto onClick = [this](QPushButton *button, void (TfmMain::*handler)(QObject *)) {
        connect(button, &QPushButton::clicked, this, [this, button, handler] { Guard([=, this] { (this->*handler)(button); }); });
    };
    const auto onTrigger = [this](QAction *action, void (TfmMain::*handler)(QObject *)) {
        connect(action, &QAction::triggered, this, [this, action, handler] { Guard([=, this] { (this->*handler)(action); }); });
    };
    const auto onCheck = [this](QCheckBox *box, void (TfmMain::*handler)(QObject *)) {
        connect(box, &QCheckBox::toggled, this, [this, box, handler] { Guard([=, this] { (this->*handler)(box); }); });
    };
    const auto onChoice = [this](QComboBox *box, void (TfmMain::*handler)(QObject *)) {
        connect(box, &QComboBox::currentIndexChanged, this, [this, box, handler] { Guard([=, this] { (this->*handler)(box); }); });
    };

    onClick(btBrowse, &TfmMain::btBrowseClick);
    onClick(btPrint, &TfmMain::btPrintClick);
    onClick(btSave, &TfmMain::btSaveClick);
    onClick(btChangeAmountSign, &TfmMain::btChangeAmountSignClick);
    onClick(btCopy, &TfmMain::btCopyClick);
    onTrigger(MenuItem5, &TfmMain::MenuItem5Click);
    onTrigger(MenuItem6, &TfmMain::MenuItem6Click);
    onTrigger(MenuItem2, &TfmMain::MenuItem2Click);
    onChoice(cbSourceCSVPDFDateFormat, &TfmMain::cbSourceCSVPDFDateFormatChange);
    // Both encoding boxes share one handler, which reloads the file named in the name field.
    onChoice(cbEncoding, &TfmMain::cbEncodingChange);
    onChoice(cbOFXEncoding, &TfmMain::cbEncodingChange);
    onCheck(ckSwitchPayeeMemo, &TfmMain::ckSwitchPayeeMemoChange);
    onCheck(ckOFXDuplicatePayeeMemo, &TfmMain::ckOFXDuplicatePayeeMemoChange);
    // This box listens to clicked rather than toggled, so only user clicks reach its handler;
    // setChecked called from code does not.
    connect(ckProcessAsIs, &QCheckBox::clicked, this, [this] { Guard([this] { ckProcessAsIsClick(ckProcessAsIs); }); });
}

// The menu items reuse the buttons' handlers and pass the button as the sender.
void TfmMain::MenuItem5Click(QObject *) { btBrowseClick(btBrowse); }

void TfmMain::MenuItem6Click(QObject *) { btSaveClick(btSave); }

void TfmMain::MenuItem2Click(QObject *) { FServices.OpenWebPage(siteconfig::HelpURL()); }

void TfmMain::btSaveClick(QObject *)
{
    const QString loaded = edFileName->text();
    // Proposes the loaded file's folder and its name with the extension changed: "/d/a.qfx"
    // proposes "a.PDF" in "/d/".
    SaveDialog1->InitialDir = ExtractFilePath(loaded);
    SaveDialog1->FileName = ChangeFileExt(ExtractFileName(loaded), QStringLiteral(".PDF"));
    // A cancelled dialog saves nothing.
    if (!FServices.Execute(*SaveDialog1)) return;
    SaveTransactions(SaveDialog1->FileName);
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
    // Updates are re-enabled before ContentChanged, so the view is drawing again when the
    // dataChanged signal arrives.
    ~GridUpdateBlock()
    {
        FView->setUpdatesEnabled(true);
        FModel->ContentChanged();
    }
    // A copy would run the destructor twice, re-enabling updates and signalling twice.
    GridUpdateBlock(const GridUpdateBlock &) = delete;
    GridUpdateBlock &operator=(const GridUpdateBlock &) = delete;

private:
    QTableView *FView;
    TTransactionGridModel *FModel;
};
} // namespace

void TfmMain::btChangeAmountSignClick(QObject *)
{
    // No rows are added or removed, so one ContentChanged at the end covers every cell.
    GridUpdateBlock block(grTransactions, FGridModel);
    for (const auto &t : transactions) {
        const double in = t->AmountIn();
        const double out = t->AmountOut();
        // Swapping the in and out amounts reverses the transaction's direction: 10 in and 0 out
        // becomes 0 in and 10 out.
        t->SetAmountIn(out);
        t->SetAmountOut(in);
        // Split() is asked only of transactions that already have a split list. Each part carries
        // a single signed amount, which is negated: 5.25 becomes -5.25.
        if (!t->HasSplitList()) continue;
        for (TParsedTransaction *part : t->Split()) part->SetSplitAmount(-part->SplitAmount());
    }
}

void TfmMain::cbSourceCSVPDFDateFormatChange(QObject *)
{
    // An index of -1 means the box has no selection, so no date format is set.
    if (cbSourceCSVPDFDateFormat->currentIndex() >= 0)
        TDateHelper::SetPreferredDateFormat(cbSourceCSVPDFDateFormat->currentText());
}

// Only a repaint follows; each cell is read again as it is drawn.
void TfmMain::ckSwitchPayeeMemoChange(QObject *) { RepaintGrid(); }

void TfmMain::ckOFXDuplicatePayeeMemoChange(QObject *) { RepaintGrid(); }

void TfmMain::btCopyClick(QObject *) {}

void TfmMain::ckProcessAsIsClick(QObject *) {}

void TfmMain::edDefaultYearChange(QObject *) {}
