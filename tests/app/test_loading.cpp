// File loading through the main window: Browse with its dialog answered by
// the test, the readings of a file, the Source tab, the row count rule, the
// messages, the reload and the reset callback.
#include "loading_fixture.h"
#include "made_bytes.h"
#include "report_fixture.h"
#include "source/source_memo.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {
// Every case below whose chosen file cannot be opened (deleted before the load, a folder, a named
// pipe, a device) expects this message first, followed directly by the kCouldNot message for that
// file.
const QString kRename = QStringLiteral("Please rename the file, so it does not have accented characters.");
// Followed by the full path, ": " and the reason, as in "Could not load file /tmp/x/gone.qif: No
// such file or directory"; the reason text differs by kind of file (see
// notARegularFileGivesBothMessages).
const QString kCouldNot = QStringLiteral("Could not load file ");
// Heading of the single message that lists every file of one Browse that gave no transactions.
const QString kNoTransactions = QStringLiteral("No transactions were found in:");

// The one message that names the files of a load that gave no transactions.
QString NoTransactionsIn(const QStringList &files) { return kNoTransactions + u'\n' + files.join(u'\n'); }

// Path of a fixture in the loading folder, e.g. Loading("five.qif") is
// FixturePath("loading/five.qif"); the other cases use FixturePath directly for the qif/ and ofx/
// folders.
QString Loading(const QString &name) { return FixturePath(QStringLiteral("loading/") + name); }

// One cell per grid row under the column with this caption, top row first; an empty grid gives an
// empty list, which the cases compare with QStringList() or with column lists of another load.
QStringList Column(const WindowUnderTest &w, const QString &caption)
{
    QStringList values;
    for (int row = 0; row < w.Rows(); ++row) values << w.Cell(row, caption);
    return values;
}
} // namespace

class TestLoading : public QObject {
    Q_OBJECT
private slots:
    // The grid holds the files in the order the dialog returned them: 5 rows from five.qif, 3 from
    // bank_sgml.ofx and 3 from bank.qif, 11 in all. Only the last file is shown in the file name
    // box and on the Source tab.
    void threeFilesLoadInDialogOrder()
    {
        WindowUnderTest w;
        // Fails the test at once if the grid model's insert or reset signals disagree with its row
        // counts at any point during the load.
        QAbstractItemModelTester tester(w.Window->grTransactions->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QString third = FixturePath(QStringLiteral("qif/bank.qif"));
        w.Browse({Loading(QStringLiteral("five.qif")), FixturePath(QStringLiteral("ofx/bank_sgml.ofx")), third});

        QCOMPARE(w.Services.Messages, QStringList());
        // 11 = 5 + 3 + 3; the window's transaction list must hold the same count as the model,
        // checked on the next line.
        QCOMPARE(w.Rows(), 11);
        QCOMPARE(int(w.Window->transactions.size()), 11);
        const QStringList payees = Column(w, QStringLiteral("Payee"));
        QCOMPARE(payees.first(), QStringLiteral("Corner Bakery"));
        // Rows 8 to 10 are the three records of bank.qif, the third file, so rows from an earlier
        // file never follow those of a later one.
        QCOMPARE(payees.mid(8), (QStringList{"City Water", "Employer Inc", "Landlord"}));
        QCOMPARE(w.Window->edFileName->text(), third);
        // The Source tab shows the lines of the last file read as ReadStatementLines reads it, not
        // a mix of the three files.
        QCOMPARE(w.Window->meSource->Lines(), ReadStatementLines(third));
    }

    // A file that gives nothing adds no rows and removes none: the five rows stay, yet the file
    // name box and the Source tab move to the empty file, whose one header line is shown.
    void fileWithoutTransactionsKeepsTheRowCount()
    {
        WindowUnderTest w;
        const QString none = Loading(QStringLiteral("no-transactions.qif"));
        w.Browse({Loading(QStringLiteral("five.qif")), none});
        QCOMPARE(w.Rows(), 5);
        QCOMPARE(w.Window->meSource->Lines(), QStringList{"!Type:Bank"});
        QCOMPARE(w.Window->edFileName->text(), none);
        QCOMPARE(w.Services.Messages, QStringList{NoTransactionsIn({none})});
    }

    // Each Browse starts a new list, so the second Browse, whose one file is empty, leaves 0 rows
    // and an empty Source tab even though five.qif was loaded before it.
    void emptyFileIsNamed()
    {
        WindowUnderTest w;
        const QString empty = Loading(QStringLiteral("empty.ofx"));
        w.Browse({Loading(QStringLiteral("five.qif"))});
        w.Browse({empty});
        QCOMPARE(w.Services.Messages, QStringList{NoTransactionsIn({empty})});
        QCOMPARE(w.Rows(), 0);
        QCOMPARE(w.Window->transactions.size(), size_t(0));
        QCOMPARE(w.Window->meSource->Lines(), QStringList());
    }

    // Files that look like statements by their names but give nothing: each
    // is named after the Browse, and the statement loaded with it stays.
    void wrongFileIsNamedAndTheOthersStayLoaded_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty file") << "empty.ofx";
        QTest::newRow("picture renamed .ofx") << "picture-renamed.ofx";
        QTest::newRow("picture renamed .qif") << "picture-renamed.qif";
        QTest::newRow("gzip archive renamed .qfx") << "archive-renamed.qfx";
        QTest::newRow("QIF named .txt") << "qif-named.txt";
        QTest::newRow("positions without transactions") << "positions-only.ofx";
        QTest::newRow("QIF header only") << "no-transactions.qif";
    }
    // The wrong file comes first in the dialog, so this checks that a failed file does not stop
    // the files after it, and that the box ends on five.qif, the last file.
    void wrongFileIsNamedAndTheOthersStayLoaded()
    {
        QFETCH(QString, name);
        WindowUnderTest w;
        const QString wrong = Loading(name);
        const QString five = Loading(QStringLiteral("five.qif"));
        w.Browse({wrong, five});
        QCOMPARE(w.Services.Messages, QStringList{NoTransactionsIn({wrong})});
        QCOMPARE(w.Rows(), 5);
        QCOMPARE(Column(w, QStringLiteral("Payee")).first(), QStringLiteral("Corner Bakery"));
        QCOMPARE(w.Window->edFileName->text(), five);
    }

    // However many files give nothing, one message names them all in the
    // dialog's order; a file that could not be read has its own message
    // and is not named again.
    void oneMessageNamesEveryFileWithoutTransactions()
    {
        // Six files in one Browse, where picture, archive and positions give nothing and gone
        // never exists. The unreadable file's two messages come first; the files without
        // transactions are collected and named together in one message at the end, in dialog
        // order, without gone. Rows are 5 from five.qif plus 3 from bank_sgml.ofx, and the box
        // ends on positions, the last file, though it gave nothing.
        WindowUnderTest w;
        QTemporaryDir dir;
        const QString picture = Loading(QStringLiteral("picture-renamed.ofx"));
        const QString archive = Loading(QStringLiteral("archive-renamed.qfx"));
        const QString positions = Loading(QStringLiteral("positions-only.ofx"));
        const QString gone = dir.filePath(QStringLiteral("gone.qif"));
        w.Browse({picture, Loading(QStringLiteral("five.qif")), archive, gone,
                  FixturePath(QStringLiteral("ofx/bank_sgml.ofx")), positions});
        QCOMPARE(w.Services.Messages,
                 (QStringList{kRename, kCouldNot + gone + QStringLiteral(": No such file or directory"),
                              NoTransactionsIn({picture, archive, positions})}));
        QCOMPARE(w.Rows(), 8);
        QCOMPARE(w.Window->edFileName->text(), positions);
    }

    // A long list stays a message that fits a screen: the first names, and
    // how many more there are.
    void manyFilesWithoutTransactionsAreCounted()
    {
        // Eighteen files without transactions: the message names the first 15 and counts the rest,
        // 18 − 15 = 3, as "and 3 more".
        WindowUnderTest w;
        const QString empty = Loading(QStringLiteral("empty.ofx"));
        QStringList files;
        for (int i = 0; i < 18; ++i) files << empty;
        w.Browse(files);
        QCOMPARE(w.Services.Messages, QStringList{NoTransactionsIn(files.first(15)) + QStringLiteral("\nand 3 more")});
    }

    // Changing the encoding box reloads the file in the file name box, and the reload gives the
    // same no-transactions message as the Browse. The earlier messages are cleared first so that
    // only the reload's message is compared.
    void reloadOfAFileWithoutTransactionsNamesIt()
    {
        WindowUnderTest w;
        const QString picture = Loading(QStringLiteral("picture-renamed.ofx"));
        w.Browse({picture});
        w.Services.Messages.clear();
        w.Window->cbEncoding->setCurrentIndex(1);
        QCOMPARE(w.Services.Messages, QStringList{NoTransactionsIn({picture})});
    }

    // An 8-bit Windows-1252 file: the accented letters and the en dash are decoded into their
    // Unicode characters in the grid and on the Source tab, and the amount -12.50 keeps its sign
    // in Amount while Withdrawal shows it unsigned.
    void eightBitFileKeepsItsTextAndSign()
    {
        WindowUnderTest w;
        w.Browse({Loading(QStringLiteral("windows-1252-accents-en-dash.qif"))});
        QCOMPARE(w.Rows(), 1);
        QCOMPARE(w.Cell(0, QStringLiteral("Payee")), QStringLiteral(u"Caf\u00E9 M\u00FCller"));
        QCOMPARE(w.Cell(0, QStringLiteral("Memo")), QStringLiteral(u"Cr\u00E8me br\u00FBl\u00E9e \u2013 dessert"));
        QCOMPARE(w.Cell(0, QStringLiteral("Amount")), QStringLiteral("-12.50"));
        QCOMPARE(w.Cell(0, QStringLiteral("Withdrawal")), QStringLiteral("12.50"));
        // Index 2 is the file's third line, the payee record, shown decoded the same way as in the
        // grid.
        QCOMPARE(w.Window->meSource->Lines().at(2), QStringLiteral(u"PCaf\u00E9 M\u00FCller"));
    }

    // Files whose bytes read both as UTF-8 and as 8-bit text: the grid and
    // the Source tab show the reading whose text is what statements write.
    void eachCharacterAsTheFileWritesIt_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("payees");
        QTest::addColumn<QStringList>("memos");
        QTest::addColumn<QString>("sourceLine");
        // Each row gives the file, the payee and memo columns in row order (empty for a row
        // without a memo), and one line the Source tab must contain.
        QTest::newRow("Windows-1252 capitals before a quote, a dash and an ellipsis")
            << "windows-1252-capitals-before-marks.qif"
            << QStringList{u"CAF\u00C9\u2019S"_qs, u"CAF\u00C9\u2013BAR"_qs, u"Cr\u00E8me"_qs}
            << QStringList{QString(), u"L\u2019\u00C9T\u00C9\u2026"_qs, QString()} << u"PCAF\u00C9\u2019S"_qs;
        QTest::newRow("UTF-8 payee with a stray byte after it")
            << "utf8-stray-byte-beside-accents.qif" << QStringList{u"Caf\u00E9 M\u00FCller\u00FF"_qs}
            << QStringList{QString()} << u"PCaf\u00E9 M\u00FCller\u00FF"_qs;
        QTest::newRow("OFX 2 in UTF-8 with a stray byte in a name")
            << "utf8-stray-byte-in-name.ofx" << QStringList{u"Caf\u00E9 M\u00FCller\u00FF"_qs} << QStringList{QString()}
            << u"<NAME>Caf\u00E9 M\u00FCller\u00FF</NAME>"_qs;
        // The NUL block must neither drop the accented payee nor cut it: both records are listed
        // with their full payees.
        QTest::newRow("NUL block cutting the only accented payee")
            << "utf8-nul-block-in-payee.qif" << QStringList{u"Caf\u00E9 M\u00FCller"_qs, "Corner Bakery"}
            << QStringList{QString(), QString()} << u"PCaf\u00E9 M\u00FCller"_qs;
    }
    void eachCharacterAsTheFileWritesIt()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, payees);
        QFETCH(QStringList, memos);
        QFETCH(QString, sourceLine);
        WindowUnderTest w;
        w.Browse({Loading(file)});
        QCOMPARE(w.Services.Messages, QStringList());
        QCOMPARE(Column(w, QStringLiteral("Payee")), payees);
        QCOMPARE(Column(w, QStringLiteral("Memo")), memos);
        // On failure the Source lines are printed, joined with "|", so the reading that was chosen
        // can be seen.
        QVERIFY2(w.Window->meSource->Lines().contains(sourceLine), qPrintable(w.Window->meSource->Lines().join(u'|')));
    }

    // A UTF-16 little-endian file with a byte-order mark: Latin accents and Greek letters come
    // through, and the first Source line holds no mark character.
    void utf16FileWithByteOrderMark()
    {
        WindowUnderTest w;
        w.Browse({Loading(QStringLiteral("utf16le-bom.qif"))});
        QCOMPARE(Column(w, QStringLiteral("Payee")),
                 (QStringList{QStringLiteral(u"Z\u00FCrich Caf\u00E9"), QStringLiteral(u"\u0391\u03B8\u03AE\u03BD\u03B1 Market")}));
        QCOMPARE(Column(w, QStringLiteral("Amount")), (QStringList{"-7.25", "19.99"}));
        QCOMPARE(w.Window->meSource->Lines().first(), QStringLiteral("!Type:Bank"));
    }

    // Saved as UTF-16 with no byte-order mark (as some editors save
    // "Unicode" text): the same rows as the file the text came from.
    void utf16WithoutMarkGivesTheSameRows_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("same");
        const QString qif = Loading(QStringLiteral("utf16le-bom.qif"));
        const QString ofx = FixturePath(QStringLiteral("ofx/bank_sgml.ofx"));
        QTest::newRow("QIF little-endian") << Loading(QStringLiteral("utf16le-no-bom.qif")) << qif;
        QTest::newRow("QIF big-endian") << Loading(QStringLiteral("utf16be-no-bom.qif")) << qif;
        QTest::newRow("OFX little-endian") << Loading(QStringLiteral("utf16le-no-bom.ofx")) << ofx;
        QTest::newRow("OFX big-endian") << Loading(QStringLiteral("utf16be-no-bom.ofx")) << ofx;
    }
    // The reference file is loaded first and its Date, Payee, Memo and Amount columns are kept one
    // after another; the UTF-16 copy loaded in a second Browse must give the same cells.
    void utf16WithoutMarkGivesTheSameRows()
    {
        QFETCH(QString, file);
        QFETCH(QString, same);
        const QStringList captions{"Date", "Payee", "Memo", "Amount"};
        WindowUnderTest w;
        w.Browse({same});
        QStringList expected;
        for (const QString &caption : captions) expected << Column(w, caption);
        // Without rows the comparison below would pass with two empty lists.
        QVERIFY(w.Rows() > 0);

        w.Browse({file});
        QStringList got;
        for (const QString &caption : captions) got << Column(w, caption);
        QCOMPARE(got, expected);
        // The Source tab shows the same lines as the reference file, so the UTF-16 text was
        // decoded into the same characters, not into wide characters split into bytes.
        QCOMPARE(w.Window->meSource->Lines(), ReadStatementLines(same));
        QCOMPARE(w.Services.Messages, QStringList());
    }

    // Statements with odd bytes in them, as old programs and damaged copies
    // leave them: every record is listed, as from the clean statement, and
    // nothing is reported.
    void statementWithOddBytesIsRead_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("payees");
        QTest::addColumn<QStringList>("amounts");
        // bank, bankAmounts and five are the clean statements' payees and amounts, in file order,
        // that the damaged copies must give.
        const QStringList bank{"Smith & Co", "Landlord", "ACME PAYROLL"};
        const QStringList bankAmounts{"-12.50", "-200.00", "1500.00"};
        const QStringList five{"Corner Bakery", "Employer Inc", "Landlord", "City Water", "Savings transfer"};
        QTest::newRow("DOS end-of-file marks after the statement") << "eof-marks.ofx" << bank << bankAmounts;
        QTest::newRow("NUL block after a transaction") << "nul-block.ofx" << bank << bankAmounts;
        QTest::newRow("escape bytes in a memo") << "escapes-in-memo.ofx" << QStringList{"Corner Bakery"}
                                                << QStringList{"-12.50"};
        // The escape leads each payee and shows as a blank; the 0x01 ends it
        // and goes with the trimming.
        QStringList escaped;
        for (const QString &payee : five) escaped << u' ' + payee;
        QTest::newRow("escape and 0x01 in every QIF record")
            << "controls-in-records.qif" << escaped << QStringList{"-12.50", "2450.00", "-1200.00", "-58.20", "-300.00"};
        // A tab, a line or paragraph separator and a run of next-line
        // controls in payees: blanks, never boxes, never a hidden rest.
        QTest::newRow("controls and separators in QIF payees")
            << "controls-in-payees.qif"
            << QStringList{"Corner Bakery", "Ref No 5 Main Street Deli", "City Water", "News" + QString(40, u' ') + "stand"}
            << QStringList{"-12.50", "-4.20", "-7.00", "-9.99"};
        // Only the first two records precede the junk in this file; the random bytes after them
        // add nothing.
        QTest::newRow("random bytes after the last QIF record")
            << "junk-after-records.qif" << five.first(2) << QStringList{"-12.50", "2450.00"};
        // The text ends with half a UTF-16 unit; the single record, including a character outside
        // the basic plane, still reads whole.
        QTest::newRow("UTF-16 with mark, cut in its last byte")
            << "utf16le-bom-cut.qif" << QStringList{u"Caf\u00E9 \u6771\u4EAC \U0001F600"_qs} << QStringList{"-7.25"};
    }
    void statementWithOddBytesIsRead()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, payees);
        QFETCH(QStringList, amounts);
        WindowUnderTest w;
        w.Browse({Loading(file)});
        QCOMPARE(w.Services.Messages, QStringList());
        QCOMPARE(Column(w, QStringLiteral("Payee")), payees);
        QCOMPARE(Column(w, QStringLiteral("Amount")), amounts);
        // The Source tab shows exactly what ReadStatementLines gives for the file, and more than 3
        // lines, so the odd bytes do not empty or cut the display.
        QCOMPARE(w.Window->meSource->Lines(), ReadStatementLines(Loading(file)));
        QVERIFY(w.Window->meSource->Lines().size() > 3);
    }

    // OFX values as banks write them show what the file holds: a value over
    // two lines with a blank for the break, a "<" that opens no tag as text
    // (no field or transaction lost to it), and a file in lower case.
    void ofxValuesShowAsWritten_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("payees");
        QTest::addColumn<QStringList>("memos");
        QTest::addColumn<QStringList>("amounts");
        // The first payee joins a value from two lines with a blank, and the first record has an
        // empty memo.
        QTest::newRow("cheque number and memo on the next line")
            << "value_over_two_lines.ofx"
            << QStringList{u"CHEQUE N\u00B00541025"_qs, "CARTE X1234 13/02", "VIREMENT DE SOCIETE EXEMPLE"}
            << QStringList{"", "first line second line", "SALAIRE FEVRIER"} << QStringList{"-45.00", "-12.30", "1200.00"};
        QTest::newRow("less-than in values and in a note line")
            << "less_than_in_values.ofx" << QStringList{"A < B", "X<Y", "Fees <waived>"}
            << QStringList{"memo one", "memo two", "qty <5 <"} << QStringList{"-10.00", "-20.00", "30.00"};
        QTest::newRow("root and tags in lower case")
            << "lower_case_tags.ofx" << QStringList{"Shop one", "Shop two", "Refund"}
            << QStringList{"memo one", "memo two", "memo three"} << QStringList{"-10.00", "-20.00", "30.00"};
    }
    void ofxValuesShowAsWritten()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, payees);
        QFETCH(QStringList, memos);
        QFETCH(QStringList, amounts);
        WindowUnderTest w;
        // These fixtures live in the ofx folder, not the loading folder.
        w.Browse({FixturePath(QStringLiteral("ofx/") + file)});
        QCOMPARE(w.Services.Messages, QStringList());
        QCOMPARE(Column(w, QStringLiteral("Payee")), payees);
        QCOMPARE(Column(w, QStringLiteral("Memo")), memos);
        QCOMPARE(Column(w, QStringLiteral("Amount")), amounts);
    }

    // UTF-16 without a mark whose payees and memos are Chinese, 42
    // characters each: all 29 records, in their own script.
    void utf16WithoutMarkInChinese()
    {
        // 29 rows, each payee 42 characters whose first one is a Han character, and the last row,
        // index 28, carries -29.28, so no record is lost or misread to the end of the file.
        WindowUnderTest w;
        w.Browse({Loading(QStringLiteral("utf16le-no-bom-chinese.qif"))});
        QCOMPARE(w.Services.Messages, QStringList());
        QCOMPARE(w.Rows(), 29);
        const QString payee = w.Cell(0, QStringLiteral("Payee"));
        QCOMPARE(payee.size(), 42);
        QCOMPARE(payee.front().script(), QChar::Script_Han);
        QCOMPARE(w.Cell(28, QStringLiteral("Amount")), QStringLiteral("-29.28"));
        QCOMPARE(w.Window->meSource->Lines().first(), QStringLiteral("!Type:Bank"));
    }

    // Random content under a statement's name (a large download gone wrong,
    // an encrypted file): no rows, no junk on the Source tab, one message,
    // and the statement chosen with it stays loaded.
    void randomBytesGiveNoRows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("named .qif") << "random.qif";
        QTest::newRow("named .ofx") << "random.ofx";
    }
    // A 4 MiB file of random bytes (4 << 20 = 4194304) is written under a statement's name in a
    // temporary folder.
    void randomBytesGiveNoRows()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString random = dir.filePath(name);
        QFile f(random);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A short write would make the case test a smaller file than it means to.
        QVERIFY(f.write(RandomBytes(4 << 20)) == 4 << 20);
        f.close();

        WindowUnderTest w;
        w.Browse({random});
        // Loaded alone: one message naming the file, no rows and nothing on the Source tab.
        QCOMPARE(w.Services.Messages, QStringList{NoTransactionsIn({random})});
        QCOMPARE(w.Rows(), 0);
        QCOMPARE(w.Window->transactions.size(), size_t(0));
        QCOMPARE(w.Window->meSource->Lines(), QStringList());

        // Cleared so that only the second Browse's messages are compared.
        w.Services.Messages.clear();
        const QString five = Loading(QStringLiteral("five.qif"));
        // With five.qif before it, the five rows stay, the message names only the random file, and
        // the box shows the random file since it is last.
        w.Browse({five, random});
        QCOMPARE(w.Services.Messages, QStringList{NoTransactionsIn({random})});
        QCOMPARE(w.Rows(), 5);
        QCOMPARE(w.Window->edFileName->text(), random);
    }

    // A file written into zeroed space ends in NUL bytes: the statement is
    // read whole, and the padding shows nowhere.
    void nulPaddedFileIsReadWhole()
    {
        WindowUnderTest w;
        w.Browse({Loading(QStringLiteral("nul-padded.qif"))});
        QCOMPARE(w.Services.Messages, QStringList());
        QCOMPARE(w.Rows(), 5);
        QCOMPARE(Column(w, QStringLiteral("Payee")).last(), QStringLiteral("Savings transfer"));
        // The Source lines equal those of five.qif, so the NUL padding makes no extra line.
        QCOMPARE(w.Window->meSource->Lines(), ReadStatementLines(Loading(QStringLiteral("five.qif"))));
    }

    // A file deleted between the dialog and its load: both messages, and what
    // the earlier file of the same browse loaded stays.
    void deletedFileGivesBothMessagesAndChangesNothingElse()
    {
        WindowUnderTest w;
        QTemporaryDir dir;
        // The path lies in the fresh temporary folder and is never created, which stands for a
        // file deleted after the dialog closed.
        const QString gone = dir.filePath(QStringLiteral("gone.qif"));
        const QString five = Loading(QStringLiteral("five.qif"));
        w.Browse({five, gone});
        QCOMPARE(w.Services.Messages, (QStringList{kRename, kCouldNot + gone + QStringLiteral(": No such file or directory")}));
        // The box still moves to the missing file, while the rows and the Source tab keep what
        // five.qif loaded.
        QCOMPARE(w.Window->edFileName->text(), gone);
        QCOMPARE(w.Rows(), 5);
        QCOMPARE(w.Window->transactions.size(), size_t(5));
        QCOMPARE(w.Window->meSource->Lines(), ReadStatementLines(five));
    }

    // Only a regular file passes the existence test: anything else gives
    // both messages, as a missing file does, and loads nothing (a pipe is
    // never opened, so nothing waits for a writer).
    void notARegularFileGivesBothMessages_data()
    {
        // Each row gives the kind of object to create and the reason text that must follow the
        // path in the second message.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << "folder" << "Is a directory";
        QTest::newRow("named pipe") << "fifo" << "Not a regular file";
        QTest::newRow("device") << "device" << "Not a regular file";
    }
    void notARegularFileGivesBothMessages()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        WindowUnderTest w;
        QTemporaryDir dir;
        QString name = dir.filePath(QStringLiteral("chosen.qif"));
        // A folder, or a FIFO made with the POSIX mkfifo with mode 0600, is created under the
        // chosen name; for a device, /dev/null replaces the name.
        if (kind == "folder") QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("chosen.qif")));
        else if (kind == "fifo") QVERIFY(mkfifo(QFile::encodeName(name).constData(), 0600) == 0);
        else name = QStringLiteral("/dev/null");
        const QString five = Loading(QStringLiteral("five.qif"));
        w.Browse({five, name});
        // A folder's reason is "Is a directory"; a pipe and a device both give "Not a regular
        // file".
        QCOMPARE(w.Services.Messages, (QStringList{kRename, kCouldNot + name + QStringLiteral(": ") + reason}));
        QCOMPARE(w.Window->edFileName->text(), name);
        QCOMPARE(w.Rows(), 5);
        QCOMPARE(w.Window->meSource->Lines(), ReadStatementLines(five));
    }

    // A symbolic link to five.qif loads as five.qif would: five rows and no message.
    void symbolicLinkCountsAsItsTarget()
    {
        WindowUnderTest w;
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("link.qif"));
        QVERIFY(QFile::link(Loading(QStringLiteral("five.qif")), link));
        w.Browse({link});
        QCOMPARE(w.Services.Messages, QStringList());
        QCOMPARE(w.Rows(), 5);
    }

    // A Browse with an empty list of files, as the dialog gives when cancelled, leaves the rows,
    // the transaction list, the file name and the Source tab unchanged.
    void cancelKeepsTheList()
    {
        WindowUnderTest w;
        const QString five = Loading(QStringLiteral("five.qif"));
        w.Browse({five});
        w.Browse({});
        QCOMPARE(w.Rows(), 5);
        QCOMPARE(w.Window->transactions.size(), size_t(5));
        QCOMPARE(w.Window->edFileName->text(), five);
        QCOMPARE(w.Window->meSource->Lines(), ReadStatementLines(five));
    }

    // The second Browse replaces the first list: three rows from bank.qif only, with City Water on
    // top.
    void nextBrowseStartsAnewList()
    {
        WindowUnderTest w;
        w.Browse({Loading(QStringLiteral("five.qif"))});
        w.Browse({FixturePath(QStringLiteral("qif/bank.qif"))});
        QCOMPARE(w.Rows(), 3);
        QCOMPARE(w.Cell(0, QStringLiteral("Payee")), QStringLiteral("City Water"));
    }

    // Two files give 8 rows; changing the encoding reloads only bank.qif, the file in the box,
    // leaving its 3 rows. After the box is cleared, changing the OFX encoding has no file to
    // reload and the 3 rows stay.
    void encodingChangeReloadsOnlyTheNamedFile()
    {
        WindowUnderTest w;
        w.Browse({Loading(QStringLiteral("five.qif")), FixturePath(QStringLiteral("qif/bank.qif"))});
        QCOMPARE(w.Rows(), 8);
        w.Window->cbEncoding->setCurrentIndex(1);
        QCOMPARE(w.Rows(), 3);
        QCOMPARE(w.Cell(0, QStringLiteral("Payee")), QStringLiteral("City Water"));

        w.Window->edFileName->clear();
        w.Window->cbOFXEncoding->setCurrentIndex(2);
        QCOMPARE(w.Rows(), 3);
    }

    // A text file that no reader takes: no rows are added, yet its text is shown on the Source tab
    // and it is named in the no-transactions message.
    void fileNoReaderChoosesShowsItsSourceAndIsNamed()
    {
        WindowUnderTest w;
        const QString note = Loading(QStringLiteral("not-a-statement.txt"));
        w.Browse({Loading(QStringLiteral("five.qif")), note});
        QCOMPARE(w.Rows(), 5);
        QCOMPARE(w.Window->meSource->Lines(), (QStringList{"Just a note,", "not a statement."}));
        QCOMPARE(w.Services.Messages, QStringList{NoTransactionsIn({note})});
    }

    // The box names the order a file is read in first; a file whose dates
    // that order cannot all read is read in the next order that can, as a
    // whole, while the box keeps its choice.
    void qifDateOrderComesFromTheOptionBox_data()
    {
        // Box index 0 reads month first, 1 reads day first; the reset case below shows that index
        // 2 is year first.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("dates");
        QTest::newRow("M/D/Y") << 0 << "five.qif"
                               << QStringList{"2024-03-04", "2024-03-05", "2024-03-09", "2024-03-15", "2024-03-28"};
        QTest::newRow("D/M/Y, dates that read either way") << 1 << "ambiguous-dates.qif"
                                                           << QStringList{"2024-04-03", "2024-06-05"};
        // five.qif has days 15 and 28, which cannot be months, so day first fails and the whole
        // file is read month first while the box stays at index 1.
        QTest::newRow("D/M/Y, later days past 12: month first throughout")
            << 1 << "five.qif" << QStringList{"2024-03-04", "2024-03-05", "2024-03-09", "2024-03-15", "2024-03-28"};
    }
    void qifDateOrderComesFromTheOptionBox()
    {
        QFETCH(int, index);
        QFETCH(QString, file);
        QFETCH(QStringList, dates);
        WindowUnderTest w;
        w.Window->cbQIFDateFormat->setCurrentIndex(index);
        w.Browse({Loading(file)});
        QCOMPARE(Column(w, QStringLiteral("Date")), dates);
        QCOMPARE(w.Window->cbQIFDateFormat->currentIndex(), index);
    }

    // Only dates the file holds, read in the order it uses: a year-first
    // date does not turn the short dates round, and a date that cannot be
    // read leaves the grid's and the report's date cell empty, rows in file
    // order.
    void qifDatesShowOnlyWhatTheFileHolds_data()
    {
        // The second record's year-first date reads 2024-01-15 under either index, while the first
        // record's short date turns with the box: 2024-01-05 month first, 2024-05-01 day first.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QStringList>("payees");
        QTest::newRow("M/D/Y, a year-first date beside a short one")
            << 0 << "year-first-among-short-dates.qif" << QStringList{"2024-01-05", "2024-01-15"}
            << QStringList{"First", "Second"};
        QTest::newRow("D/M/Y, a year-first date beside a short one")
            << 1 << "year-first-among-short-dates.qif" << QStringList{"2024-05-01", "2024-01-15"}
            << QStringList{"First", "Second"};
        // The first three dates read in no order, so their cells are empty; the rows keep file
        // order rather than moving the undated ones.
        QTest::newRow("dates no order reads")
            << 0 << "unreadable-dates.qif" << QStringList{"", "", "", "2024-03-04"}
            << QStringList{"Month thirteen", "Refused two-digit year", "Year nought", "Readable"};
    }
    void qifDatesShowOnlyWhatTheFileHolds()
    {
        QFETCH(int, index);
        QFETCH(QString, file);
        QFETCH(QStringList, dates);
        QFETCH(QStringList, payees);
        WindowUnderTest w;
        w.Window->cbQIFDateFormat->setCurrentIndex(index);
        w.Browse({FixturePath(QStringLiteral("qif/") + file)});
        QCOMPARE(Column(w, QStringLiteral("Date")), dates);
        QCOMPARE(Column(w, QStringLiteral("Payee")), payees);

        // In the report the date cells are the only texts written as dates
        // are; the page header's date of today is in the short date format.
        const TPreparedReport report = PrintedReportOf(w.Window->transactions);
        QCOMPARE(report.PageCount(), 1);
        const QStringList texts = PageTexts(report, 0);
        // Only whole texts of the form 2024-03-04 count as dates; the page header's date is in the
        // short date format and does not match.
        const QRegularExpression isoDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        QStringList printedDates, printedPayees;
        for (const QString &t : texts) {
            if (isoDate.match(t).hasMatch()) printedDates << t;
            const QString firstLine = t.section(u'\n', 0, 0);
            if (payees.contains(firstLine)) printedPayees << firstLine;
        }
        // Empty expected dates are dropped, since an unread date prints no date text: in the
        // unreadable case only "2024-03-04" is expected in print.
        dates.removeAll(QString());
        QCOMPARE(printedDates, dates);
        QCOMPARE(printedPayees, payees);
    }

    // Day first is chosen for the three files; the two ambiguous files read day first, and
    // five.qif alone falls back to month first. The third file reads day first again, so one
    // file's fallback does not carry to the next, and the box stays at 1.
    void oneFilesDateOrderLeavesTheOtherFilesAlone()
    {
        WindowUnderTest w;
        w.Window->cbQIFDateFormat->setCurrentIndex(1);
        w.Browse({Loading(QStringLiteral("ambiguous-dates.qif")), Loading(QStringLiteral("five.qif")),
                  Loading(QStringLiteral("ambiguous-dates.qif"))});
        QCOMPARE(Column(w, QStringLiteral("Date")),
                 (QStringList{"2024-04-03", "2024-06-05", "2024-03-04", "2024-03-05", "2024-03-09", "2024-03-15",
                              "2024-03-28", "2024-04-03", "2024-06-05"}));
        QCOMPARE(w.Window->cbQIFDateFormat->currentIndex(), 1);
    }

    // A file with a category list and memorized entries: each row has a payee, and Power Co does
    // not show up among the rows.
    void categoryListIsDiscarded()
    {
        WindowUnderTest w;
        w.Browse({FixturePath(QStringLiteral("qif/categories-memorized.qif"))});
        QVERIFY(w.Rows() > 0);
        for (const QString &payee : Column(w, QStringLiteral("Payee"))) QVERIFY(!payee.isEmpty());
        QVERIFY(!Column(w, QStringLiteral("Payee")).contains(QStringLiteral("Power Co")));
    }

    // The securities' names and tickers in the grid are filled from a list that comes after the
    // transactions in the file.
    void securityDetailsAreCompletedByName()
    {
        WindowUnderTest w;
        w.Browse({Loading(QStringLiteral("securities-listed-after.qif"))});
        QCOMPARE(Column(w, QStringLiteral("Security Name")), (QStringList{"Acme Corp", "Treasury Fund"}));
        QCOMPARE(Column(w, QStringLiteral("Ticker")), (QStringList{"ACME", "TRFX"}));
    }

    void resetCallbackMovesToTheNextDateOrderAndClears_data()
    {
        // Each row gives the box index before ChangeDateFormat and the index expected after it:
        // the next order, 2 wrapping to 0, and no entry (-1) becoming 0.
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("M/D/Y to D/M/Y") << 0 << 1;
        QTest::newRow("Y/M/D wraps to M/D/Y") << 2 << 0;
        QTest::newRow("no entry becomes M/D/Y") << -1 << 0;
    }
    void resetCallbackMovesToTheNextDateOrderAndClears()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        WindowUnderTest w;
        w.Browse({Loading(QStringLiteral("five.qif"))});
        w.Window->cbQIFDateFormat->setCurrentIndex(before);
        // ChangeDateFormat also empties the grid and the transaction list, checked below, so the
        // next load starts in the new order.
        w.Window->ChangeDateFormat();
        QCOMPARE(w.Window->cbQIFDateFormat->currentIndex(), after);
        QCOMPARE(w.Rows(), 0);
        QCOMPARE(w.Window->transactions.size(), size_t(0));
    }

    // LoadingProgress returns true for every mode and value tried, including -1 and 1000000, 12
    // calls in all, so a progress report never ends a read early.
    void progressNeverStopsARead()
    {
        WindowUnderTest w;
        for (int mode : {0, 1, 2, 7})
            for (int progress : {-1, 0, 1000000}) QVERIFY(w.Window->LoadingProgress(mode, progress));
    }

    // ClearListView empties the grid, the transaction list and the mapped accounts, and the model
    // tester checks that the removal signals stay consistent with the row counts.
    void clearingKeepsTheModelConsistent()
    {
        WindowUnderTest w;
        QAbstractItemModelTester tester(w.Window->grTransactions->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        w.Browse({Loading(QStringLiteral("five.qif"))});
        w.Window->ClearListView();
        QCOMPARE(w.Rows(), 0);
        QCOMPARE(w.Window->transactions.size(), size_t(0));
        QCOMPARE(w.Window->mappedAccounts.size(), size_t(0));
    }
};

// QTEST_MAIN provides the application object for the widgets of the main window that each case
// builds.
QTEST_MAIN(TestLoading)
#include "test_loading.moc"
