// Every statement file of the corpus of real files (tests/corpus), QIF and
// the OFX family, read under a "." and a "," decimal separator: each one
// must give the same amounts, balances, prices, quantities, commissions,
// fees and budgets under both, split parts and memorized transactions
// included.
#include "delivery_log.h"
#include "engine_scope.h"
#include "reader/parser_helper.h"

#include <QDirIterator>
#include <QFile>
#include <QtTest>

namespace {

QString Number(double v) { return QString::number(v, 'g', 17); }

QString AmountsOf(TParsedTransaction &t)
{
    QStringList n;
    for (double v : {t.AmountIn(), t.AmountOut(), t.Balance(), t.StoredPrice(), t.Quantity(), t.Commission(),
                     t.Fees(), t.Markup(), t.AmountTransferred(), t.SplitAmount()})
        n << Number(v);
    QString line = QString::number(t.Row()) + u' ' + n.join(u' ');
    for (TParsedTransaction *part : t.Split()) line += QStringLiteral(" | ") + AmountsOf(*part);
    return line;
}

// The numbers of one file's transactions and categories, one line each, as
// the reader entry gives them under the decimal separator given.
QStringList AmountsOf(const QString &path, QChar decimal)
{
    LocaleScope locale(LocaleScope::Settings(decimal, 2024));
    EngineScope engine;
    DeliveryLog log;
    const QStringList lines = ReadStatementLines(path);
    TParserHelper::GetImportTransactions(lines, path, "m/d/y", log.Load(), log.Items(), log.Categories(),
                                         log.Memorized(), {}, "");
    QStringList out;
    for (const auto &t : log.transactions) out << AmountsOf(*t);
    for (const auto &t : log.memorized) out << QStringLiteral("memorized ") + AmountsOf(*t);
    for (const auto &c : log.categories) out << QStringLiteral("category ") + Number(c->Budget());
    return out;
}

} // namespace

class TestCorpusAmounts : public QObject {
    Q_OBJECT
private slots:
    void sameUnderEitherSeparator_data()
    {
        QTest::addColumn<QString>("file");
        const QString root = CorpusPath(QString());
        QVERIFY2(QFile::exists(CorpusPath("EXPECTED.md")), qPrintable(root));
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString rel = it.next().mid(root.size());
            if (TParserHelper::ReaderFor(rel) != TParserHelper::TReaderKind::None) QTest::newRow(qPrintable(rel)) << rel;
        }
    }
    void sameUnderEitherSeparator()
    {
        QFETCH(QString, file);
        const QStringList point = AmountsOf(CorpusPath(file), u'.');
        const QStringList comma = AmountsOf(CorpusPath(file), u',');
        QCOMPARE(comma, point);
    }
};

QTEST_GUILESS_MAIN(TestCorpusAmounts)
#include "test_corpus_amounts.moc"
