// The window's controls: the visible strip, tabs, grid and memo, the menu,
// the dialogs' settings, and the option holders on panels that stay hidden.
#include "window/mainwindow.h"

#include "grid/grid_header.h"
#include "grid/grid_model.h"
#include "grid/value_cells.h"
#include "source/source_memo.h"
#include "ui/file_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The size of the area below the menu bar; DesignWindowSize adds the bar's height to get the
// window size.
constexpr int kDesignWidth = 812;
constexpr int kDesignHeight = 539;

// Sets the object name from Latin-1 text and returns the same pointer, so a widget can be created,
// named and stored in one expression.
template <typename T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The three date orders are always added in this order, so index 0 is M/D/Y, 1 is D/M/Y and 2 is
// Y/M/D; adding to an empty box makes index 0 current.
QComboBox *DateOrderBox(QWidget *parent, const char *name)
{
    auto *box = Named(new QComboBox(parent), name);
    box->addItems({QStringLiteral("M/D/Y"), QStringLiteral("D/M/Y"), QStringLiteral("Y/M/D")});
    return box;
}

// withUnicode puts "Unicode" at index 2, so the later entries shift between the two boxes:
// "Polish" is index 3 in a box with Unicode and index 2 in one without.
QComboBox *EncodingBox(QWidget *parent, const char *name, bool withUnicode)
{
    auto *box = Named(new QComboBox(parent), name);
    box->addItems({QStringLiteral("Western (ANSI)"), QStringLiteral("UTF8")});
    if (withUnicode) box->addItem(QStringLiteral("Unicode"));
    box->addItems({QStringLiteral("Polish"), QStringLiteral("Hebrew"), QStringLiteral("Japanese")});
    return box;
}

// The caption is taken as Latin-1 text, and the initial checked state is set here.
QCheckBox *CheckBox(QWidget *parent, const char *name, const char *text, bool checked)
{
    auto *box = Named(new QCheckBox(QString::fromLatin1(text), parent), name);
    box->setChecked(checked);
    return box;
}
} // namespace

// The window is one row of four columns: options, splitter line, work area and output; only the
// work area has a stretch factor, so it alone takes extra width.
void TfmMain::CreateControls()
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QStringLiteral("Converter"));
    setWindowFlag(Qt::WindowFullscreenButtonHint);

    auto *central = Named(new QWidget(this), "central");
    setCentralWidget(central);
    auto *columns = new QHBoxLayout(central);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);

    paOptions = Named(new QWidget(central), "paOptions");
    Splitter1 = Named(new QFrame(central), "Splitter1");
    Splitter1->setFrameShape(QFrame::VLine);
    auto *work = Named(new QWidget(central), "paWork");
    paOutput = Named(new QWidget(central), "paOutput");
    columns->addWidget(paOptions);
    columns->addWidget(Splitter1);
    columns->addWidget(work, 1);
    columns->addWidget(paOutput);

    auto *rows = new QVBoxLayout(work);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    // Top strip: the file name and Browse.
    Panel1 = Named(new QWidget(work), "Panel1");
    // The strip and its two controls share the fixed height of 25, so the line edit and Browse
    // line up.
    Panel1->setFixedHeight(25);
    auto *strip = new QHBoxLayout(Panel1);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(5);
    edFileName = Named(new QLineEdit(Panel1), "edFileName");
    edFileName->setFixedHeight(25);
    btBrowse = Named(new QPushButton(QStringLiteral("Browse"), Panel1), "btBrowse");
    btBrowse->setFixedSize(93, 25);
    strip->addWidget(edFileName, 1);
    strip->addWidget(btBrowse);
    // Panel1 itself has no margins; this outer layout puts 8 pixels around it.
    auto *stripFrame = new QVBoxLayout;
    stripFrame->setContentsMargins(8, 8, 8, 8);
    stripFrame->addWidget(Panel1);
    rows->addLayout(stripFrame);

    tcMain = Named(new QTabWidget(work), "tcMain");
    tcMain->setTabPosition(QTabWidget::North);
    // The style sheet fixes each tab at 20 pixels high.
    tcMain->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { height: 20px; }"));
    rows->addWidget(tcMain, 1);

    // Transactions tab: the grid above the bottom strip with Print.
    tsTransactions = Named(new QWidget(tcMain), "tsTransactions");
    auto *gridColumn = new QVBoxLayout(tsTransactions);
    gridColumn->setContentsMargins(0, 0, 0, 0);
    gridColumn->setSpacing(0);
    grTransactions = Named(new QTableView(tsTransactions), "grTransactions");
    grTransactions->setHorizontalHeader(new TGridHeader(grTransactions));
    grTransactions->setItemDelegate(new TValueCellDelegate(grTransactions));
    // The model asks the window for every cell text through this lambda, which captures this, so
    // grTransactionsGetValue decides what each cell shows.
    FGridModel = new TTransactionGridModel(
        ColumnNames, [this](int col, int row) { return grTransactionsGetValue(col, row); }, grTransactions);
    grTransactions->setModel(FGridModel);
    // Rows have a fixed height of 21 that the user cannot drag, and the row numbers are hidden.
    grTransactions->verticalHeader()->setDefaultSectionSize(21);
    grTransactions->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grTransactions->verticalHeader()->hide();
    grTransactions->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grTransactions->horizontalHeader()->setSectionsClickable(true);
    grTransactions->setAlternatingRowColors(true);
    grTransactions->setShowGrid(true);
    grTransactions->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Clicking selects whole rows, and no cell can be edited.
    grTransactions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridColumn->addWidget(grTransactions, 1);

    paBottomButtons = Named(new QWidget(tsTransactions), "paBottomButtons");
    paBottomButtons->setFixedHeight(23);
    auto *bottom = new QHBoxLayout(paBottomButtons);
    // The stretch added before Print pushes it to the right, 8 pixels in from the edge.
    bottom->setContentsMargins(0, 0, 8, 0);
    btPrint = Named(new QPushButton(QStringLiteral("Print"), paBottomButtons), "btPrint");
    btPrint->setFixedSize(80, 23);
    bottom->addStretch(1);
    bottom->addWidget(btPrint);
    auto *bottomFrame = new QVBoxLayout;
    bottomFrame->setContentsMargins(8, 8, 8, 8);
    bottomFrame->addWidget(paBottomButtons);
    gridColumn->addLayout(bottomFrame);
    tcMain->addTab(tsTransactions, QStringLiteral("Transactions"));

    // Source tab: the raw lines of the file loaded last.
    tsSource = Named(new QWidget(tcMain), "tsSource");
    auto *sourceColumn = new QVBoxLayout(tsSource);
    sourceColumn->setContentsMargins(0, 0, 0, 0);
    meSource = Named(new TSourceMemo(tsSource), "meSource");
    // The TypeWriter style hint lets the font system substitute a monospace font when Courier New
    // is not installed.
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    meSource->setFont(courier);
    meSource->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    sourceColumn->addWidget(meSource);
    tcMain->addTab(tsSource, QStringLiteral("Source"));

    tsIssues = Named(new QWidget(tcMain), "tsIssues");
    auto *issuesColumn = new QVBoxLayout(tsIssues);
    meIssues = Named(new QPlainTextEdit(tsIssues), "meIssues");
    // The Issues memo is read-only, so its text can only be set by code.
    meIssues->setReadOnly(true);
    issuesColumn->addWidget(meIssues);
    tcMain->addTab(tsIssues, QStringLiteral("Issues"));
    // Transactions is shown first, whatever order the tabs were added in.
    tcMain->setCurrentWidget(tsTransactions);

    // The menu must exist before DesignWindowSize, which reads MainMenu1 to add the bar's height.
    CreateMenu();
    CreateOptionHolders();
    resize(DesignWindowSize());

    OpenDialog1 = new TFileDialog(TFileDialog::TKind::Open, QStringLiteral("OpenDialog1"), this);
    OpenDialog1->Title = QStringLiteral("Please select a bank file to convert");
    // The open dialog lets the user pick several files at once.
    OpenDialog1->AllowMultiSelect = true;
    SaveDialog1 = new TFileDialog(TFileDialog::TKind::Save, QStringLiteral("SaveDialog1"), this);
    SaveDialog1->Title = QStringLiteral("Please select folder and filename to save");
    // The dialog asks before replacing a file; btSaveClick asks again only for names it completes
    // itself.
    SaveDialog1->OverwritePrompt = true;
    // The filter is written as description|pattern pairs; FilterIndex 1 selects the first pair.
    SaveDialog1->Filter = QStringLiteral("PDF files|*.pdf");
    SaveDialog1->FilterIndex = 1;
}

void TfmMain::CreateMenu()
{
    MainMenu1 = Named(new QMenuBar(this), "MainMenu1");
    setMenuBar(MainMenu1);
    mnFile = Named(MainMenu1->addMenu(QStringLiteral("File")), "mnFile");
    MenuItem5 = Named(mnFile->addAction(QStringLiteral("Browse")), "MenuItem5");
    MenuItem6 = Named(mnFile->addAction(QStringLiteral("Save")), "MenuItem6");
    mnHelp = Named(MainMenu1->addMenu(QStringLiteral("Help")), "mnHelp");
    MenuItem2 = Named(mnHelp->addAction(QStringLiteral("Online Help")), "MenuItem2");
}

void TfmMain::CreateOptionHolders()
{
    // Every option control goes into one column on paOptions, in the order of the list below.
    auto *options = new QVBoxLayout(paOptions);
    cbQIFDateFormat = DateOrderBox(paOptions, "cbQIFDateFormat");
    edDefaultYear = Named(new QSpinBox(paOptions), "edDefaultYear");
    cbSourceCSVPDFDateFormat = DateOrderBox(paOptions, "cbSourceCSVPDFDateFormat");
    // M/D/Y is the starting order for CSV and PDF sources.
    cbSourceCSVPDFDateFormat->setCurrentIndex(0);
    ckFirstRowColumnNames = CheckBox(paOptions, "ckFirstRowColumnNames", "First Row Column Names", true);
    ckOpenAfterSave = CheckBox(paOptions, "ckOpenAfterSave", "Open after save", true);
    ckProcessAsIs = CheckBox(paOptions, "ckProcessAsIs", "Process as is", false);
    ckGenerateUniqueReferences = CheckBox(paOptions, "ckGenerateUniqueReferences", "Regenerate References", true);
    ckSwitchPayeeMemo = CheckBox(paOptions, "ckSwitchPayeeMemo", "Switch Payee and Memo", false);
    ckOFXDuplicatePayeeMemo = CheckBox(paOptions, "ckOFXDuplicatePayeeMemo", "Copy missing payee/memo", true);

    gbCountry = Named(new QGroupBox(QStringLiteral("Accounting software edition"), paOptions), "gbCountry");
    auto *country = new QVBoxLayout(gbCountry);
    rbUS = Named(new QRadioButton(QStringLiteral("USA"), gbCountry), "rbUS");
    rbCanada = Named(new QRadioButton(QStringLiteral("Canada"), gbCountry), "rbCanada");
    rbOtherCountry = Named(new QRadioButton(QStringLiteral("Other"), gbCountry), "rbOtherCountry");
    // The three radio buttons share gbCountry as parent, so they are mutually exclusive; USA is
    // the default.
    rbUS->setChecked(true);
    country->addWidget(rbUS);
    country->addWidget(rbCanada);
    country->addWidget(rbOtherCountry);

    cbEncoding = EncodingBox(paOptions, "cbEncoding", true);
    // cbEncoding starts with no entry selected, while cbOFXEncoding starts on "Western (ANSI)".
    cbEncoding->setCurrentIndex(-1);
    cbOFXEncoding = EncodingBox(paOptions, "cbOFXEncoding", false);
    cbOFXEncoding->setCurrentIndex(0);

    for (QWidget *w : std::initializer_list<QWidget *>{
             cbQIFDateFormat, edDefaultYear, cbSourceCSVPDFDateFormat, ckFirstRowColumnNames, ckOpenAfterSave,
             ckProcessAsIs, ckGenerateUniqueReferences, ckSwitchPayeeMemo, ckOFXDuplicatePayeeMemo, gbCountry,
             cbEncoding, cbOFXEncoding})
        options->addWidget(w);

    // The output panel: choices of a converter that this program does not
    // offer; nothing reads them.
    auto *output = new QVBoxLayout(paOutput);
    // These controls are locals and are never stored in members; of this panel, only the three
    // buttons are kept.
    auto *currency = Named(new QComboBox(paOutput), "cbCurrency");
    auto *balance = Named(new QLineEdit(paOutput), "edOFXBalance");
    auto *ofxTarget = Named(new QComboBox(paOutput), "cbOFXTarget");
    auto *qifTarget = Named(new QComboBox(paOutput), "cbQIFTarget");
    auto *dateFormat = DateOrderBox(paOutput, "cbOutputDateFormat");
    auto *format = Named(new QComboBox(paOutput), "cbOutputFormat");
    format->addItems({QStringLiteral("CSV"), QStringLiteral("XLSX"), QStringLiteral("XLS"), QStringLiteral("CSV Mint")});
    // Although its caption reads "Convert", this button is the one ConnectHandlers binds to
    // btSaveClick.
    btSave = Named(new QPushButton(QStringLiteral("Convert"), paOutput), "btSave");
    btChangeAmountSign = Named(new QPushButton(QStringLiteral("Change amount sign"), paOutput), "btChangeAmountSign");
    btCopy = Named(new QPushButton(QStringLiteral("Copy to clipboard"), paOutput), "btCopy");
    for (QWidget *w : std::initializer_list<QWidget *>{currency, balance, ofxTarget, qifTarget, dateFormat, format,
                                                        btSave, btChangeAmountSign, btCopy})
        output->addWidget(w);
}

// Hides both side panels and the splitter, which leaves the full width to the work column; the
// Issues tab and its memo stay in tcMain but are not shown.
void TfmMain::EstablishVisibleSet()
{
    paOptions->hide();
    Splitter1->hide();
    paOutput->hide();
    tcMain->setTabVisible(tcMain->indexOf(tsIssues), false);
}

QSize TfmMain::DesignWindowSize() const
{
    // The design size is the area below the menu bar; the window's own size
    // includes the bar, which takes the height the layout will give it.
    int menuHeight = 0;
    // A native menu bar sits outside the window and takes none of its height, so in that case
    // nothing is added.
    if (MainMenu1 && !MainMenu1->isNativeMenuBar()) {
        menuHeight = MainMenu1->heightForWidth(kDesignWidth);
        // heightForWidth returns a negative value when the bar has no height-for-width; the size
        // hint's height is used instead.
        if (menuHeight < 0) menuHeight = MainMenu1->sizeHint().height();
    }
    return QSize(kDesignWidth, kDesignHeight + menuHeight);
}

// Resizes the window to the design size and centres it on the available area of its screen; if the
// window has no screen, it is only resized.
void TfmMain::CentreAtDesignSize()
{
    const QSize size = DesignWindowSize();
    resize(size);
    const QScreen *s = screen();
    if (!s) return;
    const QRect area = s->availableGeometry();
    // With an available area of 1920x1040 at (0,0), the centre is (959,519); a size of 812x561
    // moves the window to (553,239).
    move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}
