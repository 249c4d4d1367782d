// The main window: its controls, commands, first idle pass, error guard and
// the ownership of loaded transactions.
#include "model/account.h"
#include "platform/site_config.h"
#include "replace_cases.h"
#include "rules/date_helper.h"
#include "source/source_memo.h"
#include "window_fixture.h"
#include "window_wait.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>
#include <stdexcept>

namespace {
// The text a control shows: caption, title, items or tab text.
QString Shown(TfmMain &w, QObject *o)
{
    // Buttons of every kind (push, check, radio) share QAbstractButton and report their caption.
    // The tab-page case is tried last and matches only a widget that is itself a page of tcMain,
    // so a plain panel such as Panel1 yields an empty string.
    if (auto *b = qobject_cast<QAbstractButton *>(o)) return b->text();
    if (auto *g = qobject_cast<QGroupBox *>(o)) return g->title();
    // A combo's items are joined with '|', so an empty combo gives "" and cbQIFDateFormat must
    // give "M/D/Y|D/M/Y|Y/M/D".
    if (auto *c = qobject_cast<QComboBox *>(o)) {
        QStringList items;
        for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
        return items.join('|');
    }
    // QAction is not a QWidget, so it needs its own branch. QMenu is a QWidget, so it is checked
    // before the page case.
    if (auto *a = qobject_cast<QAction *>(o)) return a->text();
    if (auto *m = qobject_cast<QMenu *>(o)) return m->title();
    if (auto *page = qobject_cast<QWidget *>(o); page && w.tcMain->indexOf(page) >= 0)
        return w.tcMain->tabText(w.tcMain->indexOf(page));
    return QString();
}

// Whether the user can reach the control: shown in the window, on a tab the
// tab bar offers.
bool Reachable(TfmMain &w, QWidget *widget)
{
    // The first tab page that is the widget or contains it decides the result. A control on a
    // hidden tab is unreachable even when its own visibility flag is set.
    for (int i = 0; i < w.tcMain->count(); ++i) {
        QWidget *page = w.tcMain->widget(i);
        if (widget == page || page->isAncestorOf(widget))
            return w.tcMain->isTabVisible(i) && (widget == page || widget->isVisibleTo(page));
    }
    // Controls outside every tab page, such as the menu bar or the bottom panel, only need to be
    // visible relative to the window.
    return widget->isVisibleTo(&w);
}

// Three delivered transactions of one account; the second is a split parent
// with two parts that stay with the account.
void LoadSample(TfmMain &w, TParsedAccount *account)
{
    // Each transaction is created with the account. After one call the account counts five: the
    // three top-level transactions and the two split parts.
    auto *plain = new TParsedTransaction(account);
    plain->SetAmountIn(12.5);
    auto *split = new TParsedTransaction(account);
    split->SetAmountOut(30);
    // The parts carry negative amounts that add up to the parent's 30 out. They are attached to
    // the parent and never passed to AddTransactionCallback.
    for (double part : {-10.0, -20.0}) {
        auto *p = new TParsedTransaction(account);
        p->SetSplitAmount(part);
        split->AddSplitTransaction(p);
    }
    auto *both = new TParsedTransaction(account);
    both->SetAmountIn(1);
    both->SetAmountOut(2);
    // Only these three are delivered, so w.transactions holds three entries after one call.
    for (TParsedTransaction *t : {plain, split, both}) w.AddTransactionCallback(t);
}

// Renders each delivered transaction as "in/out" with its split parts in brackets, for example
// "0/30 [-10] [-20]". QString::arg prints 12.5 and 30 without trailing zeros.
QString Amounts(const TfmMain &w)
{
    QStringList rows;
    for (const auto &t : w.transactions) {
        QString row = QStringLiteral("%1/%2").arg(t->AmountIn()).arg(t->AmountOut());
        // Only parents with a split list add bracketed parts.
        if (t->HasSplitList())
            for (TParsedTransaction *p : t->Split()) row += QStringLiteral(" [%1]").arg(p->SplitAmount());
        rows << row;
    }
    return rows.join(", ");
}
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // The last column says whether the user can reach the control once shown. Rows marked false
    // must still exist by name with the right class and text, but Reachable finds them hidden or
    // on a tab that is not offered.
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("Panel1") << "Panel1" << "QWidget" << "" << true;
        QTest::newRow("edFileName") << "edFileName" << "QLineEdit" << "" << true;
        QTest::newRow("btBrowse") << "btBrowse" << "QPushButton" << "Browse" << true;
        QTest::newRow("tcMain") << "tcMain" << "QTabWidget" << "" << true;
        QTest::newRow("tsTransactions") << "tsTransactions" << "QWidget" << "Transactions" << true;
        QTest::newRow("grTransactions") << "grTransactions" << "QTableView" << "" << true;
        QTest::newRow("paBottomButtons") << "paBottomButtons" << "QWidget" << "" << true;
        QTest::newRow("btPrint") << "btPrint" << "QPushButton" << "Print" << true;
        QTest::newRow("tsSource") << "tsSource" << "QWidget" << "Source" << true;
        QTest::newRow("MainMenu1") << "MainMenu1" << "QMenuBar" << "" << true;
        QTest::newRow("cbQIFDateFormat") << "cbQIFDateFormat" << "QComboBox" << "M/D/Y|D/M/Y|Y/M/D" << false;
        QTest::newRow("edDefaultYear") << "edDefaultYear" << "QSpinBox" << "" << false;
        QTest::newRow("cbSourceCSVPDFDateFormat") << "cbSourceCSVPDFDateFormat" << "QComboBox" << "M/D/Y|D/M/Y|Y/M/D" << false;
        QTest::newRow("ckFirstRowColumnNames") << "ckFirstRowColumnNames" << "QCheckBox" << "First Row Column Names" << false;
        QTest::newRow("ckOpenAfterSave") << "ckOpenAfterSave" << "QCheckBox" << "Open after save" << false;
        QTest::newRow("ckProcessAsIs") << "ckProcessAsIs" << "QCheckBox" << "Process as is" << false;
        QTest::newRow("ckGenerateUniqueReferences") << "ckGenerateUniqueReferences" << "QCheckBox" << "Regenerate References" << false;
        QTest::newRow("ckSwitchPayeeMemo") << "ckSwitchPayeeMemo" << "QCheckBox" << "Switch Payee and Memo" << false;
        QTest::newRow("ckOFXDuplicatePayeeMemo") << "ckOFXDuplicatePayeeMemo" << "QCheckBox" << "Copy missing payee/memo" << false;
        QTest::newRow("country group") << "gbCountry" << "QGroupBox" << "Accounting software edition" << false;
        QTest::newRow("rbUS") << "rbUS" << "QRadioButton" << "USA" << false;
        QTest::newRow("rbCanada") << "rbCanada" << "QRadioButton" << "Canada" << false;
        QTest::newRow("rbOtherCountry") << "rbOtherCountry" << "QRadioButton" << "Other" << false;
        QTest::newRow("cbEncoding") << "cbEncoding" << "QComboBox" << "Western (ANSI)|UTF8|Unicode|Polish|Hebrew|Japanese" << false;
        // This list is cbEncoding's without Unicode, so the indices of the two combos differ after
        // UTF8.
        QTest::newRow("cbOFXEncoding lacks Unicode") << "cbOFXEncoding" << "QComboBox" << "Western (ANSI)|UTF8|Polish|Hebrew|Japanese" << false;
        QTest::newRow("btSave") << "btSave" << "QPushButton" << "Convert" << false;
        QTest::newRow("btChangeAmountSign") << "btChangeAmountSign" << "QPushButton" << "Change amount sign" << false;
        QTest::newRow("btCopy") << "btCopy" << "QPushButton" << "Copy to clipboard" << false;
        QTest::newRow("output format choice") << "cbOutputFormat" << "QComboBox" << "CSV|XLSX|XLS|CSV Mint" << false;
        QTest::newRow("Issues tab") << "tsIssues" << "QWidget" << "Issues" << false;
    }
    // Each row builds a fresh window inside WindowScope with fake services.
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(bool, reachable);
        WindowScope scope;
        FakeServices services;
        TfmMain w(services);
        w.show();
        // findChild searches all descendants, so controls inside tab pages are found by object
        // name alone.
        QWidget *control = w.findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        // inherits takes a char* class name, hence the toLatin1 conversion of the kind column.
        QVERIFY(control->inherits(kind.toLatin1()));
        QCOMPARE(Shown(w, control), text);
        QCOMPARE(Reachable(w, control), reachable);
        w.hide();
    }

    // Checks fixed sizes and widget settings straight after construction, without ever showing the
    // window.
    void layoutAndSettingsOfControls()
    {
        WindowScope scope;
        FakeServices services;
        TfmMain w(services);
        QCOMPARE(w.objectName(), QString("fmMain"));
        QCOMPARE(w.windowTitle(), QString("Corvanet (3.0.0.1)"));
        QCOMPARE(w.Panel1->height(), 25);
        QCOMPARE(w.btBrowse->width(), 93);
        QCOMPARE(w.btPrint->width(), 80);
        QCOMPARE(w.paBottomButtons->height(), 23);
        QCOMPARE(w.tcMain->currentWidget(), w.tsTransactions);
        QCOMPARE(w.grTransactions->verticalHeader()->defaultSectionSize(), 21);
        QVERIFY(w.grTransactions->alternatingRowColors());
        QCOMPARE(w.grTransactions->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(w.grTransactions->horizontalHeader()->sectionsClickable());
        QCOMPARE(w.grTransactions->model()->rowCount(), 0);
        QCOMPARE(w.meSource->font().family(), QString("Courier New"));
        QVERIFY(w.meSource->isReadOnly());
        QCOMPARE(w.meSource->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        // Through Shown, a QMenu gives its title and a QAction its text.
        QCOMPARE(Shown(w, w.mnFile) + "|" + Shown(w, w.MenuItem5) + "|" + Shown(w, w.MenuItem6), QString("File|Browse|Save"));
        QCOMPARE(Shown(w, w.mnHelp) + "|" + Shown(w, w.MenuItem2), QString("Help|Online Help"));
        QCOMPARE(w.OpenDialog1->Title, QString("Please select a bank file to convert"));
        QVERIFY(w.OpenDialog1->AllowMultiSelect);
        // The filter uses "description|patterns" pairs with ';' between patterns.
        QCOMPARE(w.OpenDialog1->Filter,
                 QString("(Bank files)|*.qfx;*.qbo;*.ofx;*.qif;*.qmtf;*.ofc;*.aso|(All Files) *.*|*.*"));
        QCOMPARE(w.OpenDialog1->FilterIndex, 1);
        QCOMPARE(w.SaveDialog1->Title, QString("Please select folder and filename to save"));
        QVERIFY(w.SaveDialog1->OverwritePrompt);
        // QtNameFilters turns each pair into Qt's "description (patterns)" form. The "*.*" pattern
        // of the second pair comes out as "*".
        QCOMPARE(QtNameFilters(w.OpenDialog1->Filter),
                 (QStringList{"(Bank files) (*.qfx *.qbo *.ofx *.qif *.qmtf *.ofc *.aso)", "(All Files) *.* (*)"}));
        QCOMPARE(QtNameFilters(w.SaveDialog1->Filter), QStringList{"PDF files (*.pdf)"});
        QCOMPARE(w.SaveDialog1->FilterIndex, 1);
        // Option holders at their starting state.
        QCOMPARE(w.cbSourceCSVPDFDateFormat->currentIndex(), 0);
        // cbEncoding starts with no selection (-1), while cbOFXEncoding starts on its first item.
        QCOMPARE(w.cbEncoding->currentIndex(), -1);
        QCOMPARE(w.cbOFXEncoding->currentIndex(), 0);
        QVERIFY(w.ckOFXDuplicatePayeeMemo->isChecked());
    }

    // Every kind of file the program reads is offered by the first filter,
    // so the dialog lists it and takes its name when typed.
    void bankFilesFilterOffersEveryReadableKind_data()
    {
        QTest::addColumn<QString>("name");
        // One row per extension in the bank filter, plus an upper-case name that must match as
        // well.
        for (const char *name : {"a.qfx", "a.qbo", "a.ofx", "a.qif", "a.qmtf", "a.ofc", "a.aso", "A.QMTF"})
            QTest::newRow(name) << name;
    }
    void bankFilesFilterOffersEveryReadableKind()
    {
        QFETCH(QString, name);
        WindowScope scope;
        FakeServices services;
        TfmMain w(services);
        const QStringList parts = w.OpenDialog1->Filter.split('|');
        QCOMPARE(parts.value(0), QString("(Bank files)"));
        // The filter's patterns are split on ';'. QDir::match ignores case, which is what lets
        // "A.QMTF" pass.
        QVERIFY(QDir::match(parts.value(1).split(';'), name));
    }

    // 812 x 539 is the area below the menu bar, as laid out on screen.
    void designSizeIsTheClientArea()
    {
        WindowScope scope;
        FakeServices services;
        TfmMain w(services);
        w.show();
        // Geometry is only settled once the window is exposed, so the test waits for exposure,
        // bounded by kWindowWaitMs.
        QVERIFY(QTest::qWaitForWindowExposed(&w, kWindowWaitMs));
        const QRect menu = w.MainMenu1->geometry();
        const QRect client = w.centralWidget()->geometry();
        QVERIFY(menu.height() > 0);
        QCOMPARE(client.size(), QSize(812, 539));
        // The central widget starts on the row right after the menu bar's last row. The window is
        // therefore 539 plus the menu height tall, and DesignWindowSize must agree.
        QCOMPARE(client.top(), menu.bottom() + 1);
        QCOMPARE(w.size(), QSize(812, 539 + menu.height()));
        QCOMPARE(w.DesignWindowSize(), w.size());
        w.hide();
    }

    void defaultYear()
    {
        WindowScope scope;
        FakeServices services;
        // A stale static value is set first, so the checks prove the constructor overwrites
        // DefaultYear with the current year.
        TDateHelper::DefaultYear = 1999;
        TfmMain w(services);
        const int year = QDate::currentDate().year();
        QCOMPARE(TDateHelper::DefaultYear, year);
        QCOMPARE(w.edDefaultYear->value(), year);
        // The spin box covers the last twenty years up to the current one; in 2026 that is 2006 to
        // 2026.
        QCOMPARE(w.edDefaultYear->minimum(), year - 20);
        QCOMPARE(w.edDefaultYear->maximum(), year);
        w.edDefaultYear->setValue(year - 3); // its change handler does nothing
        QCOMPARE(TDateHelper::DefaultYear, year);
    }

    void firstIdlePassOpensTheDialogOnce()
    {
        WindowScope scope;
        FakeServices services;
        TfmMain w(services);
        // FirstTime stays true until the first idle pass after show() runs.
        QVERIFY(w.FirstTime);
        QCOMPARE(services.Dialogs, QStringList());
        w.show();
        // The test polls until the first idle pass has opened OpenDialog1, after which FirstTime
        // must be false.
        QTRY_COMPARE_WITH_TIMEOUT(services.Dialogs, QStringList{"OpenDialog1"}, kWindowWaitMs);
        QCOMPARE(w.FirstTime, false);
        w.hide();
        // Showing the window a second time must not reopen the dialog. The 20 ms wait lets any
        // pending idle pass run before the check.
        w.show();
        QTest::qWait(20);
        QCOMPARE(services.Dialogs, QStringList{"OpenDialog1"});
        // The Browse menu item still opens the dialog every time it is triggered.
        w.MenuItem5->trigger();
        QCOMPARE(services.Dialogs, (QStringList{"OpenDialog1", "OpenDialog1"}));
        w.hide();
    }

    void browseCancelledKeepsTheList()
    {
        WindowScope scope;
        FakeServices services;
        TfmMain w(services);
        LoadSample(w, new TParsedAccount("a.qif"));
        w.edFileName->setText("/data/a.qif");
        // With no Answer set, the dialog run counts as cancelled, so the three transactions and
        // the typed name remain.
        w.btBrowse->click();
        QCOMPARE(w.transactions.size(), size_t(3));
        QCOMPARE(w.edFileName->text(), QString("/data/a.qif"));
    }

    void browseConfirmedClearsAndNamesEachFile()
    {
        WindowScope scope;
        FakeServices services;
        TParsedAccount *account = new TParsedAccount("a.qif");
        TfmMain w(services);
        LoadSample(w, account);
        // The fake dialog returns two files, with FileName set to the first as a multi-select
        // would.
        services.Answer = [](TFileDialog &d) {
            d.Files = {"/in/one.ofx", "/in/two.qif"};
            d.FileName = d.Files.first();
            return true;
        };
        w.btBrowse->click();
        // Confirming empties the delivered list.
        QCOMPARE(w.transactions.size(), size_t(0));
        // The account keeps only what was never delivered: the two split parts.
        QCOMPARE(account->Transactions().Count(), 2);
        // The edit box ends up showing the last chosen file, while the dialog's FileName stays on
        // the first.
        QCOMPARE(w.edFileName->text(), QString("/in/two.qif"));
        QCOMPARE(w.OpenDialog1->FileName, QString("/in/one.ofx"));
    }

    void saveProposesTheLoadedNameAsPdf_data()
    {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("proposed");
        // The proposal is the loaded file's folder with a trailing slash, and its name with the
        // last extension replaced by ".PDF". A leading dot is dropped, and a name that would come
        // out empty falls back to "Transactions.PDF".
        QTest::newRow("statement file") << "/home/u/statement.qfx" << "/home/u/" << "statement.PDF";
        QTest::newRow("nothing loaded: a visible name") << "" << "" << "Transactions.PDF";
        QTest::newRow("hidden file loaded: a visible name") << "/x/.bank.qif" << "/x/" << "bank.PDF";
        QTest::newRow("hidden name without extension") << "/x/.qif" << "/x/" << "Transactions.PDF";
        QTest::newRow("name without extension") << "/x/export" << "/x/" << "export.PDF";
        QTest::newRow("dot only in the folder") << "/x.y/export" << "/x.y/" << "export.PDF";
        QTest::newRow("last extension replaced") << "/x/a.tar.qif" << "/x/" << "a.tar.PDF";
    }
    void saveProposesTheLoadedNameAsPdf()
    {
        QFETCH(QString, loaded);
        QFETCH(QString, folder);
        QFETCH(QString, proposed);
        WindowScope scope;
        FakeServices services;
        TfmMain w(services);
        w.edFileName->setText(loaded);
        QString askedFolder, askedName;
        // The answer records what Save proposed and returns false, so nothing is written.
        services.Answer = [&](TFileDialog &d) { askedFolder = d.InitialDir; askedName = d.FileName; return false; };
        w.MenuItem6->trigger();
        QCOMPARE(services.Dialogs, QStringList{"SaveDialog1"});
        QCOMPARE(askedFolder, folder);
        QCOMPARE(askedName, proposed);
        // DefaultExt is lower-case "pdf" even though the proposed name ends in ".PDF".
        QCOMPARE(w.SaveDialog1->DefaultExt, QString("pdf"));
    }

    // A name confirmed without an extension is written with ".pdf" added,
    // and the dialog keeps the name written (stored as "savepath").
    void saveAddsPdfToANameWithoutExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "report" << "report.pdf";
        // A trailing dot counts as no extension: "report." becomes "report.pdf", not
        // "report..pdf".
        QTest::newRow("ends in a dot") << "report." << "report.pdf";
        // A dot in the folder name is not an extension of the file.
        QTest::newRow("dot only in the folder name") << "my.folder/report" << "my.folder/report.pdf";
        QTest::newRow("proposed extension kept") << "report.PDF" << "report.PDF";
        QTest::newRow("other extension kept") << "report.txt" << "report.txt";
    }
    void saveAddsPdfToANameWithoutExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QTemporaryDir dir;
        // Creates my.folder so that the row naming it has somewhere to write.
        QVERIFY(QDir(dir.path()).mkdir("my.folder"));
        WindowScope scope;
        FakeServices services;
        TfmMain w(services);
        LoadSample(w, new TParsedAccount("a.qif"));
        services.Answer = [&](TFileDialog &d) {
            d.FileName = dir.filePath(typed);
            return true;
        };
        w.MenuItem6->trigger();
        QCOMPARE(services.Messages, QStringList());
        QCOMPARE(w.SaveDialog1->FileName, dir.filePath(written));
        QFile pdf(dir.filePath(written));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // The written file must begin with the PDF header bytes "%PDF-".
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        // When the name was completed, nothing may exist under the typed name.
        QVERIFY(written == typed || !QFileInfo::exists(dir.filePath(typed)));
    }

    // The dialog asks before replacing only the name it hands back; "exists."
    // is written as "exists.pdf", so Save asks again, naming that file. No
    // writes nothing, keeps the file's bytes and leaves the proposed name.
    void saveAsksBeforeReplacingACompletedName_data() { AddReplaceRows(); }
    void saveAsksBeforeReplacingACompletedName()
    {
        // Reads the current data row built by AddReplaceRows.
        const TReplaceCase c = FetchReplaceCase();
        QTemporaryDir dir;
        const QString existing = dir.filePath(c.Existing);
        QVERIFY(PutExisting(existing));
        WindowScope scope;
        FakeServices services;
        // ReplaceAnswer is the reply the fake gives when asked whether to replace a file.
        services.ReplaceAnswer = c.Answer;
        TfmMain w(services);
        LoadSample(w, new TParsedAccount("a.qif"));
        QString proposed;
        services.Answer = [&](TFileDialog &d) {
            proposed = d.FileName;
            d.FileName = dir.filePath(c.Typed);
            return true;
        };
        w.MenuItem6->trigger();
        // A question is recorded as "title|path", and only cases with Asked set expect one.
        QCOMPARE(services.ReplaceQuestions,
                 c.Asked ? QStringList{w.SaveDialog1->Title + u'|' + existing} : QStringList());
        QCOMPARE(services.Messages, QStringList());
        // ExistingOutcome tells whether the existing file's bytes were replaced or kept.
        QCOMPARE(ExistingOutcome(existing), c.Replaced() ? "replaced" : "kept");
        // After a replace the dialog keeps the written path. Otherwise it keeps the name Save
        // proposed.
        QCOMPARE(w.SaveDialog1->FileName, c.Replaced() ? existing : proposed);
        // The folder must hold only the file that existed before. QDir::Hidden also lists names
        // starting with a dot.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{c.Existing});
    }

    void onlineHelpOpensTheHelpPage()
    {
        WindowScope scope;
        FakeServices services;
        TfmMain w(services);
        w.MenuItem2->trigger();
        // Help opens exactly the configured address, records one page and shows no message.
        QCOMPARE(services.Pages, QStringList{siteconfig::HelpURL()});
        QCOMPARE(QUrl(services.Pages.value(0)).path(), QString("/corvanet/help"));
        QCOMPARE(services.Messages, QStringList());
    }

    // Without a browser the click says so and gives the page's address.
    void onlineHelpWithoutABrowserGivesTheAddress()
    {
        WindowScope scope;
        FakeServices services;
        // With HasBrowser false, the open is still attempted, so Pages records the address, and a
        // message then gives that address to the user.
        services.HasBrowser = false;
        TfmMain w(services);
        w.MenuItem2->trigger();
        QCOMPARE(services.Pages, QStringList{siteconfig::HelpURL()});
        QCOMPARE(services.Messages,
                 QStringList{"No web browser could be opened for the help page. Its address is:\n" + siteconfig::HelpURL()});
    }

    void changeAmountSignTwiceRestoresEveryAmount()
    {
        WindowScope scope;
        FakeServices services;
        TfmMain w(services);
        LoadSample(w, new TParsedAccount("a.qif"));
        // Sizes the grid to the three delivered transactions before the button is used.
        w.SetGridRowCount(int(w.transactions.size()));
        const QString before = Amounts(w);
        // Plain is 12.5 in; the split parent is 30 out with parts of -10 and -20; the third is 1
        // in and 2 out.
        QCOMPARE(before, QString("12.5/0, 0/30 [-10] [-20], 1/2"));
        w.btChangeAmountSign->click();
        // The button swaps in and out on each transaction and negates split parts, so "0/30 [-10]
        // [-20]" becomes "30/0 [10] [20]". A second click restores the original amounts.
        QCOMPARE(Amounts(w), QString("0/12.5, 30/0 [10] [20], 2/1"));
        // Grid updates must be enabled again after the change.
        QVERIFY(w.grTransactions->updatesEnabled());
        w.btChangeAmountSign->click();
        QCOMPARE(Amounts(w), before);
    }

    // An error escaping a handler is shown, never thrown into Qt.
    void handlerErrorsAreShown_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("standardError");
        QTest::addColumn<QString>("message");
        QTest::newRow("Save through the menu") << "save" << true << "disk on fire";
        QTest::newRow("Browse button") << "browse" << true << "disk on fire";
        QTest::newRow("first idle pass") << "idle" << true << "disk on fire";
        // A thrown value that is no standard exception gets a fixed, generic message.
        QTest::newRow("error of no standard kind") << "save" << false << "An unexpected error occurred.";
    }
    void handlerErrorsAreShown()
    {
        QFETCH(QString, route);
        QFETCH(bool, standardError);
        QFETCH(QString, message);
        WindowScope scope;
        FakeServices services;
        // The fake dialog throws on every run, so each route that opens a dialog raises.
        services.Answer = [standardError](TFileDialog &) -> bool {
            if (standardError) throw std::runtime_error("disk on fire");
            // An int, so it does not derive from std::exception.
            throw 42;
        };
        TfmMain w(services);
        if (route == "save") w.MenuItem6->trigger();
        else if (route == "browse") w.btBrowse->click();
        else w.show();
        // Exactly one message must appear. The Browse button stays usable after the error.
        QTRY_COMPARE_WITH_TIMEOUT(services.Messages, QStringList{message}, kWindowWaitMs);
        QVERIFY(w.btBrowse->isEnabled());
        w.hide();
    }

    void preferredDateOrderFollowsTheBox()
    {
        WindowScope scope;
        FakeServices services;
        TfmMain w(services);
        // Box index 2 gives "Y/M/D" and index 1 gives "D/M/Y"; myShortDateFormat follows the box
        // at once.
        w.cbSourceCSVPDFDateFormat->setCurrentIndex(2);
        QCOMPARE(myShortDateFormat(), QString("Y/M/D"));
        w.cbSourceCSVPDFDateFormat->setCurrentIndex(1);
        QCOMPARE(myShortDateFormat(), QString("D/M/Y"));
    }

    void resetCallbackAdvancesTheQifDateOrder_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("first to second") << 0 << 1;
        // The order wraps from the last of the three entries back to the first, and no selection
        // (-1) moves to the first.
        QTest::newRow("last wraps to first") << 2 << 0;
        QTest::newRow("none to first") << -1 << 0;
    }
    void resetCallbackAdvancesTheQifDateOrder()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        WindowScope scope;
        FakeServices services;
        TfmMain w(services);
        LoadSample(w, new TParsedAccount("a.qif"));
        w.cbQIFDateFormat->setCurrentIndex(from);
        // Besides advancing the QIF date order, the call empties the delivered list.
        w.ChangeDateFormat();
        QCOMPARE(w.cbQIFDateFormat->currentIndex(), to);
        QCOMPARE(w.transactions.size(), size_t(0));
    }

    // Destroying the window frees each delivered transaction once; the
    // accounts then free only what was never delivered (run under the
    // sanitizers, a double free or a leak fails here).
    void destroyingTheWindowFreesDeliveredTransactions()
    {
        WindowScope scope;
        FakeServices services;
        auto *first = new TParsedAccount("one.qif");
        auto *second = new TParsedAccount("two.ofx");
        auto w = std::make_unique<TfmMain>(services);
        LoadSample(*w, first);
        LoadSample(*w, second);
        // Five: three delivered transactions plus the two split parts of one LoadSample call.
        QCOMPARE(first->Transactions().Count(), 5);
        // The window is destroyed while both accounts live on. Each account keeps only its two
        // undelivered split parts.
        CloseAndDestroy(w);
        QCOMPARE(first->Transactions().Count(), 2);
        QCOMPARE(second->Transactions().Count(), 2);
    }
};

// QTEST_MAIN builds a main that runs every private slot. The .moc include is needed because this
// Q_OBJECT class is defined in the .cpp file.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
