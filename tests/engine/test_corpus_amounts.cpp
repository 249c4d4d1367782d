// Every statement file of the corpus of real files (tests/corpus) and of the
// fixtures, QIF and the OFX family, read under a "." and a "," decimal
// separator: each one must give the same amounts, balances, prices,
// quantities, commissions, fees and budgets under both, split parts and
// memorized transactions included. The same files written with the other
// decimal mark must give those numbers too, wherever the file tells its
// mark.
#include "delivery_log.h"
#include "engine_scope.h"
#include "qif/qif_amounts.h"
#include "reader/parser_helper.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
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
QStringList AmountsOf(const QStringList &lines, const QString &path, QChar decimal)
{
    LocaleScope locale(LocaleScope::Settings(decimal, 2024));
    EngineScope engine;
    DeliveryLog log;
    TParserHelper::GetImportTransactions(lines, path, "m/d/y", log.Load(), log.Items(), log.Categories(),
                                         log.Memorized(), {}, "");
    QStringList out;
    for (const auto &t : log.transactions) out << AmountsOf(*t);
    for (const auto &t : log.memorized) out << QStringLiteral("memorized ") + AmountsOf(*t);
    for (const auto &c : log.categories) out << QStringLiteral("category ") + Number(c->Budget());
    return out;
}

QString Swapped(QString text)
{
    for (QChar &c : text) {
        if (c == u'.') c = u',';
        else if (c == u',') c = u'.';
    }
    return text;
}

// The lines with "." and "," swapped in every number the readers take as
// an amount: OFX amount, balance, price, unit, commission, fee and markup
// values; QIF amount, price, quantity, commission and budget fields.
QStringList WithMarksSwapped(const QStringList &lines, TParserHelper::TReaderKind kind)
{
    static const QRegularExpression ofxAmount(
        QStringLiteral("(<(?:TRNAMT|TOTAL|BALAMT|UNITPRICE|UNITS|COMMISSION|FEES|MARKUP)>)([^<]*)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression qifAmount(QStringLiteral("^(\\s*\"?[TU$IQOB])(.*)$"));
    const QRegularExpression &field = kind == TParserHelper::TReaderKind::OFX ? ofxAmount : qifAmount;
    QStringList out;
    out.reserve(lines.size());
    for (const QString &line : lines) {
        QString result;
        qsizetype from = 0;
        for (auto it = field.globalMatch(line); it.hasNext();) {
            const auto m = it.next();
            result += line.mid(from, m.capturedStart(2) - from) + Swapped(m.captured(2));
            from = m.capturedEnd(2);
        }
        out << result + line.mid(from);
    }
    return out;
}

QStringList Files(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (TParserHelper::ReaderFor(path) != TParserHelper::TReaderKind::None) files << path;
    }
    files.sort();
    return files;
}

} // namespace

class TestCorpusAmounts : public QObject {
    Q_OBJECT
private slots:
    void sameUnderEitherSeparator_data()
    {
        QTest::addColumn<QString>("path");
        QVERIFY2(QFile::exists(CorpusPath("EXPECTED.md")), qPrintable(CorpusPath("EXPECTED.md")));
        for (const QString &root : {CorpusPath(QString()), FixturePath(QString())})
            for (const QString &path : Files(root)) QTest::newRow(qPrintable(path.mid(root.size()))) << path;
    }
    void sameUnderEitherSeparator()
    {
        QFETCH(QString, path);
        const QStringList lines = ReadStatementLines(path);
        const QStringList point = AmountsOf(lines, path, u'.');
        QCOMPARE(AmountsOf(lines, path, u','), point);

        // The other mark: a lone comma in OFX is the decimal mark; a QIF
        // file written with the other mark tells it as the file did.
        const TParserHelper::TReaderKind kind = TParserHelper::ReaderFor(path);
        if (kind == TParserHelper::TReaderKind::QIF && QIFDecimalMarkOf(lines) == TDecimalMark::Locale) return;
        const QStringList swapped = WithMarksSwapped(lines, kind);
        QCOMPARE(AmountsOf(swapped, path, u'.'), point);
        QCOMPARE(AmountsOf(swapped, path, u','), point);
    }
};

QTEST_GUILESS_MAIN(TestCorpusAmounts)
#include "test_corpus_amounts.moc"
