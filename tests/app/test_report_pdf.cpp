// The transaction report written as PDF: its text read back with pdftotext,
// its first page rendered to report_page1.png beside this test program so a
// person can look at it.
#include "report/error.h"
#include "clock_scope.h"
#include "report_fixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QString RunTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Lines of the text layer with runs of blanks squeezed to one.
QStringList TextLines(const QString &pdf)
{
    const QString text = RunTool("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    QStringList lines;
    for (QString line : text.split(u'\n')) {
        line = line.simplified();
        if (!line.isEmpty()) lines << line;
    }
    return lines;
}

// A word of the text layer and its box, in millimetres from the paper's top-left corner.
struct PdfWord {
    QString Text;
    int Page = 0; // from 0
    QRectF Box;
};

std::vector<PdfWord> Words(const QString &pdf)
{
    const QString html = RunTool("pdftotext", {"-bbox", "-enc", "UTF-8", pdf, "-"});
    static const QRegularExpression tag(
        QStringLiteral(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    constexpr double kMmPerPt = 25.4 / 72;
    std::vector<PdfWord> words;
    int page = -1;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == u"<page ") { ++page; continue; }
        const QPointF topLeft(m.captured(1).toDouble() * kMmPerPt, m.captured(2).toDouble() * kMmPerPt);
        const QPointF bottomRight(m.captured(3).toDouble() * kMmPerPt, m.captured(4).toDouble() * kMmPerPt);
        words.push_back({m.captured(5), page, QRectF(topLeft, bottomRight)});
    }
    return words;
}

// Words of the written PDF that do not lie inside the cell they are drawn in
// (the cell of the prepared pages that holds the word's middle), or in none.
QStringList WordsOutsideTheirCells(const std::vector<PdfWord> &words, const TPreparedReport &prepared)
{
    constexpr double kSlack = 0.05; // mm: coordinates are written rounded
    QStringList outside;
    for (const PdfWord &w : words) {
        const TPreparedText *cell = nullptr;
        for (const TPreparedText &t : prepared.Pages.at(size_t(w.Page)).Items)
            if (!t.Text.isEmpty() && t.Rect.contains(w.Box.center())) { cell = &t; break; }
        if (!cell || w.Box.left() < cell->Rect.left() - kSlack || w.Box.right() > cell->Rect.right() + kSlack)
            outside << QStringLiteral("%1 at %2..%3 mm, cell %4..%5 mm")
                           .arg(w.Text).arg(w.Box.left()).arg(w.Box.right())
                           .arg(cell ? cell->Rect.left() : 0).arg(cell ? cell->Rect.right() : 0);
    }
    return outside;
}

void SmallStatement(TransactionSet &set)
{
    const auto add = [&](QDate date, double in, double out, double balance, const QString &payee,
                         const QString &memo, const QString &check) {
        TxSpec t;
        t.file = "checking.qfx";
        t.date = date;
        t.in = in;
        t.out = out;
        t.balance = balance;
        t.payee = payee;
        t.memo = memo;
        t.checknum = check;
        set.Add(t);
    };
    add(QDate(2024, 1, 5), 1234.5, 0, 1234.5, "Payroll ACME Corp", "January salary", "");
    add(QDate(2024, 1, 7), 0, 42.1, 1192.4, QStringLiteral(u"Zakład Usług Łódź"), "", "1001");
    add(QDate(2024, 1, 9), 0, 1192.4, 0, QStringLiteral(u"Ταβέρνα Ωμέγα"), "closing the month", "");
}
// The small statement's report written to `pdf` under the pinned locale and
// clock, and its text lines read back.
QStringList SmallStatementAsPdf(const QString &pdf)
{
    TransactionSet set;
    SmallStatement(set);
    TTransactionPrinter printer;
    printer.AddTransactions(printer.GetDataset(), set.List, 0);
    printer.PDF(pdf, "rep_parsed_transactions", "statement", printer.GetDataset());
    return TextLines(pdf);
}
} // namespace

class TestReportPdf : public QObject {
    Q_OBJECT
private slots:
    void writtenPdfReadsBack()
    {
        LocaleScope locale(Separators(u'.', u','));
        ClockScope clock(DateTimeOf(2024, 2, 1, 9, 30), 0);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath("statement.PDF");
        const QStringList lines = SmallStatementAsPdf(pdf);
        QVERIFY(QFileInfo(pdf).size() > 0);
        QVERIFY2(!lines.isEmpty(), "pdftotext read nothing");
        const QString all = lines.join(u'\n');
        QCOMPARE(lines.at(0), QString("Transactions 2/1/2024"));
        QCOMPARE(lines.at(1), QString("checking.qfx"));
        QVERIFY2(all.contains("Date Payee Check # In Out Balance"), qPrintable(all));
        QVERIFY2(all.contains("2024-01-05 Payroll ACME Corp 1,234.50 1,234.50"), qPrintable(all));
        QVERIFY2(all.contains("January salary"), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral(u"2024-01-07 Zakład Usług Łódź 1001 42.10 1,192.40")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral(u"2024-01-09 Ταβέρνα Ωμέγα 1,192.40 0.00")), qPrintable(all));
        QVERIFY2(all.contains("3 transaction(s) Total: 1234.5 1234.5"), qPrintable(all));
        QCOMPARE(lines.last(), QString("Page 1 of 1"));

        // A picture of the first page for a person to look at.
        const QString png = QCoreApplication::applicationDirPath() + "/report_page1";
        QFile::remove(png + ".png");
        RunTool("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", pdf, png});
        QVERIFY(QFileInfo::exists(png + ".png"));
    }

    // The short date format's blanks, month names and quoted text reach the
    // paper as the locale writes them; a pattern, when given, stands in for
    // the locale's own.
    void headerDateAsTheLocaleWritesIt_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("header");
        QTest::newRow("C: month first") << "C" << "" << "Transactions 12/12/26";
        QTest::newRow("month name between blanks") << "C" << "d MMM yyyy" << "Transactions 12 Dec 2026";
        QTest::newRow("sk_SK") << "sk_SK" << "" << "Transactions 12. 12. 2026";
        QTest::newRow("bg_BG") << "bg_BG" << "" << QStringLiteral(u"Transactions 12.12.26 \u0433.");
    }
    void headerDateAsTheLocaleWritesIt()
    {
        QFETCH(QString, locale);
        QFETCH(QString, pattern);
        QFETCH(QString, header);
        rtl::TFormatSettings settings = LocaleScope::SettingsOf(locale, 2026);
        if (!pattern.isEmpty()) settings.ShortDateFormat = pattern;
        LocaleScope scope(settings);
        ClockScope clock(DateTimeOf(2026, 12, 12, 9, 30), 0);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QStringList lines = SmallStatementAsPdf(dir.filePath("statement.pdf"));
        QVERIFY2(!lines.isEmpty(), "pdftotext read nothing");
        QCOMPARE(lines.at(0), header);
    }

    // Large amounts, a 25-digit check number and a 120-character file name:
    // the text layer (what the page shows, not a whole text under a clip)
    // holds every number whole or as "###", never a part of it.
    void largeValuesAreWholeOrMarked()
    {
        LocaleScope locale(Separators(u'.', u','));
        ClockScope clock(DateTimeOf(2024, 2, 1, 9, 30), 0);
        TransactionSet set;
        TxSpec s;
        s.file = QStringLiteral("Brokerage_Statement_Export_Individual_Account_Ending_7788_From_2023-01-01_To_2023-12-31_"
                                "Downloaded_2024-01-15_final2.qfx");
        QCOMPARE(s.file.size(), 120);
        s.checknum = "1234567890123456789012345";
        s.payee = "Northern Regional Utilities Cooperative Electricity and Gas Services Division";
        s.memo = "Payment for the account ending 0042";
        s.in = 123456789012.34;
        s.balance = 123456789012.34;
        set.Add(s);
        s.checknum.clear();
        s.payee = "Purchase of fund shares";
        s.memo.clear();
        s.in = 0;
        s.out = 98765.43;
        s.balance = -12456790012244.66;
        set.Add(s);
        s.payee = "Transfer out";
        s.out = 1234567890123456789.0;
        s.balance = -1234567890123456789.0;
        set.Add(s);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath("large.pdf");
        TTransactionPrinter printer;
        printer.AddTransactions(printer.GetDataset(), set.List, 0);
        printer.PDF(pdf, "REP_PARSED_TRANSACTIONS", QString(), printer.GetDataset());

        const std::vector<PdfWord> words = Words(pdf);
        QVERIFY2(words.size() > 20, "pdftotext read too little");
        const TPreparedReport prepared = PrintedReport(set);
        const QStringList outside = WordsOutsideTheirCells(words, prepared);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u'\n')));
        QStringList texts;
        for (const PdfWord &w : words) texts << w.Text;
        const QString all = texts.join(u' ');
        // The plain-number sum of the outs, every digit and no exponent: an
        // amount of 19 digits is past what a double holds, and so is the
        // total, written as the double nearest the sum.
        QString outTotal;
        for (const TPreparedText &t : prepared.Pages.back().Items)
            if (qAbs(t.Rect.left() - 155.0) < 1e-9 && t.Text != u"Out" && !t.Text.startsWith("Page ")) outTotal = t.Text;
        QCOMPARE(outTotal, QStringLiteral("1234567890123555600"));
        // Texts and values that fit once drawn smaller are there whole.
        for (const QString &whole : {s.file, QStringLiteral("1234567890123456789012345"),
                                     QStringLiteral("123,456,789,012.34"), QStringLiteral("-12,456,790,012,244.66"),
                                     QStringLiteral("1,234,567,890,123,456,800.00"), QStringLiteral("123456789012.34"),
                                     outTotal})
            QVERIFY2(texts.contains(whole), qPrintable(whole + " in: " + all));
        // Too wide even then: the balance of the last row, with its minus.
        QCOMPARE(texts.count("###"), 1);
        // No word is a part of a value: no leading digits, no trailing ones.
        const QStringList values = {"123,456,789,012.34", "-12,456,790,012,244.66", "1,234,567,890,123,456,800.00",
                                    "-1,234,567,890,123,456,800.00", "123456789012.34", outTotal,
                                    "1234567890123456789012345"};
        for (const QString &w : texts)
            for (const QString &value : values)
                QVERIFY2(values.contains(w) || w.size() < 4 || !value.contains(w), qPrintable(w + " is a part of " + value));

        // A picture of the page for a person to look at.
        const QString png = QCoreApplication::applicationDirPath() + "/report_large_values";
        QFile::remove(png + ".png");
        RunTool("pdftoppm", {"-png", "-r", "100", "-f", "1", "-l", "1", "-singlefile", pdf, png});
        QVERIFY(QFileInfo::exists(png + ".png"));
    }

    void pageSizeIsLetter()
    {
        TransactionSet set;
        set.AddMany(2);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("r.pdf");
        TTransactionPrinter printer;
        printer.AddTransactions(printer.GetDataset(), set.List, 0);
        printer.PDF(pdf, "REP_PARSED_TRANSACTIONS", QString(), printer.GetDataset());
        const QString info = RunTool("pdfinfo", {pdf});
        QVERIFY2(info.contains("612 x 792 pts"), qPrintable(info));
    }

    // The paper a page setup chose reaches the PDF as it lies, and the pages
    // drawn on it keep their places: the footer sits at the paper's bottom
    // margin, not where a portrait page would put it.
    void pdfPagesFollowThePaper_data()
    {
        QTest::addColumn<double>("width");  // mm, as the paper lies
        QTest::addColumn<double>("height");
        QTest::addColumn<QString>("pdfSize");
        QTest::newRow("letter portrait") << 215.9 << 279.4 << "612 x 792 pts";
        QTest::newRow("letter landscape") << 279.4 << 215.9 << "792 x 612 pts";
        QTest::newRow("A4 landscape") << 297.0 << 210.0 << "842 x 595 pts";
        QTest::newRow("A4 portrait") << 210.0 << 297.0 << "595 x 842 pts";
    }
    void pdfPagesFollowThePaper()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(QString, pdfSize);
        TransactionSet set;
        set.AddMany(60);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("paper.pdf");
        TTransactionPrinter printer;
        int pages = 0;
        printer.Ui.ShowPreview = [&](TReport &report) {
            TReportPageSetup paper = report.PageSetup();
            paper.PaperWidth = width;
            paper.PaperHeight = height;
            report.ApplyPageSetup(paper);
            pages = report.PreparedPages().PageCount();
            report.SavePdf(pdf);
        };
        printer.AddTransactions(printer.GetDataset(), set.List, 0);
        printer.Print("REP_PARSED_TRANSACTIONS", QString(), printer.GetDataset());
        QVERIFY(pages >= 2);

        const QString info = RunTool("pdfinfo", {"-f", "1", "-l", QString::number(pages), pdf});
        QCOMPARE(info.count(pdfSize), pages);
        // The footer band (5.6 mm) ends at the bottom margin (10 mm).
        QList<int> footers;
        for (const PdfWord &w : Words(pdf)) {
            if (w.Text != u"Page") continue;
            footers << w.Page;
            QVERIFY2(w.Box.top() >= height - 10 - 5.6 - 0.05 && w.Box.bottom() <= height - 10 + 0.05,
                     qPrintable(QStringLiteral("page %1: footer at %2..%3 mm on a page %4 mm high")
                                    .arg(w.Page + 1).arg(w.Box.top()).arg(w.Box.bottom()).arg(height)));
        }
        QCOMPARE(footers.size(), pages);
        if (QByteArray(QTest::currentDataTag()) == "letter landscape") {
            // A picture of a landscape page for a person to look at.
            const QString png = QCoreApplication::applicationDirPath() + "/report_landscape_page1";
            QFile::remove(png + ".png");
            RunTool("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", pdf, png});
        }
    }

    void failedWriteLeavesNothing_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder that does not exist") << "missing/out.pdf" << "No such file or directory";
        QTest::newRow("name of a folder") << "folder" << "Filename refers to a directory";
    }
    void failedWriteLeavesNothing()
    {
        QFETCH(QString, relative);
        QFETCH(QString, reason);
        TransactionSet set;
        set.AddMany(2);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        const QString target = dir.filePath(relative);
        TTransactionPrinter printer;
        printer.AddTransactions(printer.GetDataset(), set.List, 0);
        try {
            printer.PDF(target, "REP_PARSED_TRANSACTIONS", QString(), printer.GetDataset());
            QFAIL("the write should fail");
        } catch (const EReportError &e) {
            QCOMPARE(e.Message(), "Could not save file " + target + ": " + reason);
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(!printer.GetDataset()->ControlsDisabled());
    }

    void existingFileReplacedWhole()
    {
        TransactionSet set;
        set.AddMany(1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("old.pdf");
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("not a pdf");
        old.close();
        TTransactionPrinter printer;
        printer.AddTransactions(printer.GetDataset(), set.List, 0);
        printer.PDF(pdf, "REP_PARSED_TRANSACTIONS", QString(), printer.GetDataset());
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5) == "%PDF-");
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"old.pdf"}));
    }
};

QTEST_MAIN(TestReportPdf)
#include "test_report_pdf.moc"
