#pragma once
// TfmMain, the program's only window: statement files are chosen and listed
// in a grid, their raw text is shown on a second tab, the transactions are
// printed, and the window's options and geometry persist in the settings
// store between runs.
//
// Controls carry the program's control names as object names. Option
// holders without a visible place (cbQIFDateFormat, ck..., rb..., btSave...)
// exist on hidden panels: they carry values that the settings store keeps
// or that loading reads.
//
// Every handler runs through RunGuarded, so an error escaping one is shown
// in a message box and never reaches Qt. Dialogs, message boxes, the
// browser and the install notice go through the TWindowServices given at
// creation.
//
// Ownership: transactions owns every delivered transaction (freed on
// clearing and on destruction, which takes each out of its account's list);
// mappedAccounts never owns its accounts (the account registry does).
// The window must be destroyed before the engine shuts down.
#include "model/transaction.h"
#include "rules/utils.h"

#include <QMainWindow>
#include <QMargins>
#include <QRect>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QTableView;
class TFileDialog;
class TParsedAccount;
class TSourceMemo;
class TTransactionGridModel;
class TWindowFrameWatch;
class TWindowServices;

class TfmMain : public QMainWindow {
public:
    // Builds the controls and runs FormCreate.
    explicit TfmMain(TWindowServices &services, QWidget *parent = nullptr);
    // Runs FormDestroy.
    ~TfmMain() override;

    // --- visible controls
    QWidget *Panel1 = nullptr;
    QLineEdit *edFileName = nullptr;
    QPushButton *btBrowse = nullptr;
    QTabWidget *tcMain = nullptr;
    QWidget *tsTransactions = nullptr;
    QTableView *grTransactions = nullptr;
    QWidget *paBottomButtons = nullptr;
    QPushButton *btPrint = nullptr;
    QWidget *tsSource = nullptr;
    TSourceMemo *meSource = nullptr;
    QMenuBar *MainMenu1 = nullptr;
    QMenu *mnFile = nullptr;
    QMenu *mnHelp = nullptr;
    QAction *MenuItem5 = nullptr; // File > Browse
    QAction *MenuItem6 = nullptr; // File > Save
    QAction *MenuItem2 = nullptr; // Help > Online Help
    TFileDialog *OpenDialog1 = nullptr;
    TFileDialog *SaveDialog1 = nullptr;

    // --- option holders, never shown
    QComboBox *cbQIFDateFormat = nullptr;
    QSpinBox *edDefaultYear = nullptr;
    QComboBox *cbSourceCSVPDFDateFormat = nullptr;
    QCheckBox *ckFirstRowColumnNames = nullptr;
    QCheckBox *ckOpenAfterSave = nullptr;
    QCheckBox *ckProcessAsIs = nullptr;
    QCheckBox *ckGenerateUniqueReferences = nullptr;
    QCheckBox *ckSwitchPayeeMemo = nullptr;
    QCheckBox *ckOFXDuplicatePayeeMemo = nullptr;
    QGroupBox *gbCountry = nullptr;
    QRadioButton *rbUS = nullptr;
    QRadioButton *rbCanada = nullptr;
    QRadioButton *rbOtherCountry = nullptr;
    QComboBox *cbEncoding = nullptr;
    QComboBox *cbOFXEncoding = nullptr;
    QPushButton *btSave = nullptr;
    QPushButton *btChangeAmountSign = nullptr;
    QPushButton *btCopy = nullptr;

    // --- layout never shown and read by nothing
    QWidget *paOptions = nullptr; // the left option column
    QFrame *Splitter1 = nullptr;
    QWidget *paOutput = nullptr; // the right output panel
    QWidget *tsIssues = nullptr;
    QPlainTextEdit *meIssues = nullptr;

    // --- state
    std::vector<std::unique_ptr<TParsedTransaction>> transactions;
    std::vector<TParsedAccount *> mappedAccounts;
    std::vector<std::unique_ptr<QWidget>> accountMappingLayouts;
    QLabel *AccountMappingLabel = nullptr;
    QScrollArea *ScrollboxMap = nullptr;
    QStringList ColumnNames;
    bool FirstTime = false;

    // --- handlers
    void FormCreate(QObject *Sender);
    void FormCloseQuery(QObject *Sender, bool &CanClose);
    void FormDestroy(QObject *Sender);
    void AppIdle(QObject *Sender);
    void btBrowseClick(QObject *Sender);
    void btPrintClick(QObject *Sender);
    void btSaveClick(QObject *Sender);
    void MenuItem2Click(QObject *Sender);
    void MenuItem5Click(QObject *Sender);
    void MenuItem6Click(QObject *Sender);
    void btChangeAmountSignClick(QObject *Sender);
    void cbSourceCSVPDFDateFormatChange(QObject *Sender);
    void ckSwitchPayeeMemoChange(QObject *Sender);
    void ckOFXDuplicatePayeeMemoChange(QObject *Sender);
    void cbEncodingChange(QObject *Sender);
    void btCopyClick(QObject *Sender);
    void ckProcessAsIsClick(QObject *Sender);
    void edDefaultYearChange(QObject *Sender);

    // --- loading
    // How one file's load ended: a failed read has already been told.
    enum class TLoadOutcome { Loaded, NoTransactions, Failed };
    TLoadOutcome LoadFile(const QString &aFileName);
    TLoadOutcome LoadSelectedFile(const QString &aFileName);
    // One message naming every file of a load that gave no transactions;
    // nothing when there is none.
    void TellFilesWithoutTransactions(const QStringList &files);
    void ClearListView();
    void AddTransactionCallback(TParsedTransaction *T);
    bool LoadingProgress(int mode, int progress);
    void ChangeDateFormat();
    void PopulateMoreTransactionDetails();

    // --- grid
    void PopulateColumnsAndMappings();
    void PopulateGridColumns();
    // The text of a cell; a row outside the transaction list has none.
    QString grTransactionsGetValue(int ACol, int ARow);
    // The text of grid column N for T; empty when N is no column's number.
    QString GetTransactionValue(int N, TParsedTransaction &T);
    int GridRowCount() const;
    void SetGridRowCount(int count);
    void RepaintGrid();

    // --- saving
    // Writes the transaction report as a PDF file under the name confirmed in
    // the save dialog; a failure shows "Could not save file ", the name and
    // the system's reason.
    void SaveTransactions(const QString &aFileName);

    // --- account mapping and export preparation; no control reaches them,
    //     and the panels they fill stay hidden
    // Merges the accounts of the loaded transactions by label and gives each
    // remaining account a mapping row.
    void UpdateAccountMapping();
    // A mapping row for A unless it has one; an account without identifier
    // gets 10000001 + its row number as AccountID.
    void AddAccountMapping(TParsedAccount *A);
    // The sender is a row's edit box (target identifier) or combo box
    // (target type); a tag naming no row is ignored.
    void edQIFAccountMappingChange(QObject *Sender);
    void AccountTypeMappingChange(QObject *Sender);
    // One choice row per column caption but the first, in the option column.
    void CreateMappingControls();
    // The OFX block of the loaded transactions of these account types
    // (mapping/ofx_blocks.h).
    void PrepareOFXAccountType(QStringList &OFXLines, const std::vector<uint8_t> &ATypes, int TransactionLimit,
                               int &TransactionCounter);
    // The first limit loaded transactions (all for limit <= 0); the list
    // does not own them.
    std::vector<TParsedTransaction *> PrepareTransactionList(int limit) const;
    // Every column text of T, the row number included, joined by c after
    // PrepareFunction (when given) has prepared each text.
    QString PopulateTransactionLine(const QString &c, TParsedTransaction &T, const TPrepareFunction &PrepareFunction);
    // Replaces list's content with every column text of T, without the row
    // number unless IncludeRowNumber.
    void PrepareTransactionView(TParsedTransaction &T, QStringList &list, bool IncludeRowNumber);
    // Replaces list's content with the grid's headers, in column order.
    void TransactionColumns(QStringList &list) const;
    // Replaces list's content with the grid's texts of row ARow; a row
    // outside the list gives one empty text per column.
    void TransactionColumnValues(int ARow, QStringList &list);
    // A progress callback that lets the window handle its pending events.
    void ParseCallback(int stage, const QString &stext);

    static QString GetVersion();
    // The window's size (menu bar included) for its design client size,
    // 812 x 539 below the menu bar.
    QSize DesignWindowSize() const;
    void CheckForIssues() {}
    void AdjustColumnWidths() {}

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void CreateControls();
    void CreateMenu();
    void CreateOptionHolders();
    void ConnectHandlers();
    // Connects a control's signal to a handler that runs through Guard with
    // the control as its sender.
    template <typename Control, typename Signal>
    void Bind(Control *control, Signal signal, void (TfmMain::*handler)(QObject *));
    void EstablishVisibleSet();
    void ReadOptions();
    // Where the open dialog starts: at the file chosen last, while its folder
    // is there; else in the Downloads folder, with no name proposed.
    void PresetOpenDialog();
    void ReadGeometry();
    void WriteOptions();
    void CentreAtDesignSize();
    // The bounds a restart restores (frame position, own size): the normal
    // window's, also while it is maximised or full screen.
    QRect NormalBounds() const;
    // Once the window's geometry or state has changed: looks at the frame
    // when the event loop has taken in the rest of the change.
    void QueueFrameCheck();
    // While the window is shown normal: keeps its frame, and fits the window
    // with that frame to its screen when the frame is new.
    void CheckNormalFrame();
    // The normal window's bounds with its frame's position and its own size.
    QRect FramedBounds(const QMargins &frame) const;
    // Gives A, which has no row yet, its mapping row.
    void AddAccountMappingRow(TParsedAccount *A);
    // Runs a handler through the window's error guard.
    void Guard(const std::function<void()> &handler);

    TWindowServices &FServices;
    TTransactionGridModel *FGridModel = nullptr;
    // What the close stores as "loadpath" and "savepath": the full name of
    // the file last chosen in the open dialog and last written through Save,
    // as read at creation until the user chooses another. A dialog's own
    // FileName is no stand-in: until a choice it holds a bare name.
    QString FLoadPath;
    QString FSavePath;
    bool FIdleQueued = false;
    // A window that starts maximised: the bounds read for its normal state,
    // and the normal geometry the toolkit reported for them.
    QRect FRestoredBounds;
    QRect FRestoredNormal;
    // The frame last seen around the window shown normal; a maximised
    // window's frame is another (often without borders).
    QMargins FNormalFrame;
    bool FNormalFrameSeen = false;
    // The bounds read at start were fitted to the screen without a frame:
    // fitted again, at the size they were given, once the window manager
    // has given the window one.
    bool FFrameFitPending = false;
    QSize FFrameFitSize;
    int FFrameFitTries = 0;
    bool FFrameCheckQueued = false;
    std::unique_ptr<TWindowFrameWatch> FFrameWatch;
};

template <typename Control, typename Signal>
void TfmMain::Bind(Control *control, Signal signal, void (TfmMain::*handler)(QObject *))
{
    connect(control, signal, this, [this, control, handler] { Guard([=, this] { (this->*handler)(control); }); });
}

// The window the program runs; set by main while the window exists.
extern TfmMain *fmMain;
