// The QIF files of the corpus of real statement files (tests/corpus), each read
// through the reader entry as the program reads it; the counts are those of
// the corpus's EXPECTED.md.
#include "delivery_log.h"
#include "engine_scope.h"
#include "reader/parser_helper.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {
struct CorpusRow {
    QString file;
    int count;
};

// The QIF rows of EXPECTED.md ("| 12 | folder/file.qif |").
QList<CorpusRow> QifRows(bool *ok)
{
    QFile f(CorpusPath("EXPECTED.md"));
    *ok = f.open(QIODevice::ReadOnly | QIODevice::Text);
    QList<CorpusRow> rows;
    static const QRegularExpression row(QStringLiteral(R"(^\|\s*(\d+)[^|]*\|\s*(\S+)\s*\|\s*$)"));
    while (*ok && !f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        const auto m = row.match(line);
        if (!m.hasMatch()) continue;
        const QString file = m.captured(2);
        if (file.endsWith(".qif", Qt::CaseInsensitive) || file.endsWith(".qmtf", Qt::CaseInsensitive))
            rows.append({file, m.captured(1).toInt()});
    }
    return rows;
}
} // namespace

class TestQifCorpus : public QObject {
    Q_OBJECT
private slots:
    void corpusTableIsThere()
    {
        bool ok = false;
        const QList<CorpusRow> rows = QifRows(&ok);
        QVERIFY2(ok, qPrintable(CorpusPath("EXPECTED.md")));
        QVERIFY(!rows.isEmpty());
    }

    void files_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("count");
        bool ok = false;
        for (const CorpusRow &r : QifRows(&ok)) QTest::newRow(qPrintable(r.file)) << r.file << r.count;
    }
    void files()
    {
        QFETCH(QString, file);
        QFETCH(int, count);
        LocaleScope locale(LocaleScope::Settings(u'.', 2024));
        EngineScope engine;
        DeliveryLog log;
        bool ok = false;
        const QString path = CorpusPath(file);
        const QStringList lines = ReadStatementLines(path, &ok);
        QVERIFY2(ok, qPrintable(path));
        const int n = TParserHelper::GetImportTransactions(lines, path, "m/d/y", log.Load(), log.Items(),
                                                           log.Categories(), log.Memorized(), {}, "");
        QCOMPARE(n, count);
        QCOMPARE(log.progress.last(), (QPair<int, int>{2, 0}));
        // Every numbered transaction went to one receiver or the other.
        QCOMPARE(int(log.transactions.size() + log.memorized.size()), n);
    }
};

QTEST_GUILESS_MAIN(TestQifCorpus)
#include "test_qif_corpus.moc"
