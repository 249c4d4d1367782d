// Real statement files from public test suites, read through the reader
// entry with their own names; the counts come from the corpus's EXPECTED.md.
#include "engine_scope.h"
#include "read_capture.h"
#include "reader/parser_helper.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

namespace {

struct ExpectedRow {
    QString file;
    int count;
};

// The rows of EXPECTED.md: "| count | relative path |".
std::vector<ExpectedRow> ExpectedRows()
{
    std::vector<ExpectedRow> rows;
    QFile f(CorpusPath("EXPECTED.md"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
    static const QRegularExpression row(QStringLiteral(R"(^\|\s*(\d+)[^|]*\|\s*([^|]+?)\s*\|\s*$)"));
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const auto m = row.match(line);
        if (m.hasMatch()) rows.push_back({m.captured(2), m.captured(1).toInt()});
    }
    return rows;
}

// The readers this test covers: the OFX family, and names that choose none.
bool Covered(const QString &file)
{
    return TParserHelper::ReaderFor(file) != TParserHelper::TReaderKind::QIF;
}

} // namespace

class TestOfxCorpus : public QObject {
    Q_OBJECT
    std::unique_ptr<EngineTestScope> FScope;

private slots:
    void init()
    {
        FScope = std::make_unique<EngineTestScope>(u'.');
    }
    void cleanup()
    {
        FScope.reset();
    }

    void corpusIsThere()
    {
        // The corpus is part of the project: a missing one is a failure.
        QVERIFY2(QFile::exists(CorpusPath("EXPECTED.md")), qPrintable(CorpusPath("EXPECTED.md")));
        QVERIFY(!ExpectedRows().empty());
    }

    void expectedCounts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("count");
        for (const ExpectedRow &r : ExpectedRows())
            if (Covered(r.file)) QTest::newRow(qPrintable(r.file)) << r.file << r.count;
    }
    void expectedCounts()
    {
        QFETCH(QString, file);
        QFETCH(int, count);
        const QString path = CorpusPath(file);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        const ReadCapture c = ReadCapture::RunFile(path);
        QCOMPARE(c.Result, count);
        QCOMPARE(int(c.Delivered.size()), count);
        if (TParserHelper::ReaderFor(file) == TParserHelper::TReaderKind::None)
            QVERIFY(c.Progress.empty());
        else
            QCOMPARE(c.Progress.back(), std::make_pair(2, 0));
    }

    void cdataPayeeAndMemo()
    {
        // An XML file whose payee and memo are CDATA sections; the payee
        // rules then fold the runs of blanks in them.
        const ReadCapture c = ReadCapture::RunFile(CorpusPath("ofxparse/tests/fixtures/suncorp.ofx"));
        QCOMPARE(c.Delivered.size(), size_t(1));
        QCOMPARE(c.Item(0)->Payee(), QString("EFTPOS WDL HANDYWAY ALDI STORE"));
        QCOMPARE(c.Item(0)->Memo(), QString("EFTPOS WDL HANDYWAY ALDI STORE GEELONG WEST VICAU"));
    }

    void securityNameEntities()
    {
        // The security list names "SPDR S&amp;P 500 ETF TRUST ...".
        const ReadCapture c = ReadCapture::RunFile(CorpusPath("ofxparse/tests/fixtures/fidelity.ofx"));
        QCOMPARE(c.Delivered.size(), size_t(17));
        QStringList names;
        for (const auto &t : c.Delivered)
            if (t->SecurityID() == u"78462F103") names << t->SecurityName();
        QCOMPARE(names, QStringList(3, "SPDR S&P 500 ETF TRUST UNIT SER 1 S&P"));
    }

    void everyOfxFileReads_data()
    {
        // Also files the table does not list: each must read and end cleanly.
        QTest::addColumn<QString>("file");
        const QString root = CorpusPath(QString());
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString rel = it.next().mid(root.size());
            if (!rel.endsWith(".md") && TParserHelper::ReaderFor(rel) == TParserHelper::TReaderKind::OFX)
                QTest::newRow(qPrintable(rel)) << rel;
        }
    }
    void everyOfxFileReads()
    {
        QFETCH(QString, file);
        const ReadCapture c = ReadCapture::RunFile(CorpusPath(file));
        QCOMPARE(c.Progress.front(), std::make_pair(0, 0));
        QCOMPARE(c.Progress.back(), std::make_pair(2, 0));
        QCOMPARE(int(c.Delivered.size()), c.Result);
        for (size_t i = 0; i < c.Delivered.size(); ++i) QVERIFY(c.Delivered[i]->Account() != nullptr);
    }
};

QTEST_GUILESS_MAIN(TestOfxCorpus)
#include "test_ofx_corpus.moc"
