// Junk bytes around statements, read the way the program loads a file: a
// statement's records are listed whatever junk comes before or after them,
// and junk never becomes a row of its own.
#include "loading/statement_file.h"
#include "engine_scope.h"
#include "made_bytes.h"
#include "read_capture.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <random>


namespace {
// A literal's bytes, NULs included.
template <size_t N>
QByteArray Literal(const char (&text)[N])
{
    return QByteArray(text, qsizetype(N - 1));
}

QByteArray Fixture(const QString &name)
{
    QFile f(FixturePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray FiveQif() { return Fixture(QStringLiteral("loading/five.qif")); }

// Random tails tried after a statement.
constexpr unsigned kTailSeeds = 500;

const QStringList kFivePayees{"Corner Bakery", "Employer Inc", "Landlord", "City Water", "Savings transfer"};

struct Loaded {
    rtl::TTextEncoding Reading = rtl::TTextEncoding::Utf8;
    int Rows = 0;
    QStringList Payees;
    int EmptyRows = 0; // undated, 0.00, no split amount
};

bool ShowsEmpty(TParsedTransaction &t)
{
    if (t.Date() != 0 || t.AmountIn() != 0 || t.AmountOut() != 0) return false;
    for (const TParsedTransaction *part : t.Split())
        if (part->SplitAmount() != 0) return false;
    return true;
}

// The file read as the program reads it, then through the reader entry.
Loaded Load(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    Loaded out;
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return out;
    f.close();
    TStatementLines lines;
    if (!ReadStatementFile(path, lines, &out.Reading)) return out;
    const ReadCapture c = ReadCapture::Run(lines.Lines(), name);
    out.Rows = int(c.Delivered.size());
    for (const auto &t : c.Delivered) {
        out.Payees << t->Payee();
        if (ShowsEmpty(*t)) ++out.EmptyRows;
    }
    return out;
}

QByteArray LittleEndian(quint32 v, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i) out.append(char((v >> (8 * i)) & 0xFF));
    return out;
}

// A ZIP archive that stores one file as it is (method 0).
QByteArray StoredZip(const QByteArray &name, const QByteArray &data)
{
    const QByteArray sizes = LittleEndian(0x1234ABCD, 4) + LittleEndian(quint32(data.size()), 4)
                             + LittleEndian(quint32(data.size()), 4);
    const QByteArray names = LittleEndian(quint32(name.size()), 2);
    const QByteArray local = Literal("PK\x03\x04\x0A\0\0\0\0\0\x21\x6E\x8D\x58") + sizes + names
                             + QByteArray(2, '\0') + name;
    const QByteArray central = Literal("PK\x01\x02\x1E\x03\x0A\0\0\0\0\0\x21\x6E\x8D\x58") + sizes + names
                               + QByteArray(12, '\0') + LittleEndian(0x81A40000, 4) + LittleEndian(0, 4) + name;
    const QByteArray end = Literal("PK\x05\x06\0\0\0\0\x01\0\x01\0") + LittleEndian(quint32(central.size()), 4)
                           + LittleEndian(quint32(local.size() + data.size()), 4) + QByteArray(2, '\0');
    return local + data + central + end;
}

// A PNG picture with a text chunk holding the text; random bytes stand in
// for its compressed pixels.
QByteArray PictureWithText(const QByteArray &text)
{
    const QByteArray chunk = Literal("Comment\0") + text;
    QByteArray length = LittleEndian(quint32(chunk.size()), 4);
    std::reverse(length.begin(), length.end());
    return Literal("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x20\0\0\0\x20\x08\x02\0\0\0\xFC\x18\xED\xA3") + length
           + "tEXt" + chunk + Literal("\x5A\x1F\x03\x9C") + Literal("\0\0\x10\0IDAT")
           + RandomBytes(4096, 11) + Literal("\0\0\0\0IEND\xAE\x42\x60\x82");
}

// An object file: binary headers and code around a table of strings.
QByteArray ObjectFile()
{
    return QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0", 16) + RandomBytes(3000)
           + Literal("\0<OFX>\0<SIGNONMSGSRSV1>\0!Type:Bank\0OFXHEADER:\0D01/02/2024\0T1.00\0^\0")
           + RandomBytes(3000, 7);
}

// A tail that looks more like text than random bytes do: short lines of
// printable characters, many digits and field codes, a control byte now
// and then. Such lines often make a record of a payee or a memo alone.
QByteArray TextLikeTail(qsizetype size, unsigned seed)
{
    std::mt19937 generator(seed);
    QByteArray tail;
    while (tail.size() < size) {
        const unsigned r = generator() % 1000;
        if (r < 100) tail.append('\n');
        else if (r < 120) tail.append(char(1 + generator() % 31));
        else if (r < 160) tail.append("TDPCMU^$N"[generator() % 9]);
        else if (r < 260) tail.append(char('0' + generator() % 10));
        else tail.append(char(0x20 + generator() % 95));
    }
    return tail;
}

QByteArray MiddleInserted(QByteArray bytes, const QByteArray &words)
{
    bytes.insert(bytes.size() / 2, words);
    return bytes;
}
} // namespace

class TestJunkBytes : public QObject {
    Q_OBJECT
    std::unique_ptr<EngineTestScope> FScope;

private slots:
    void init() { FScope = std::make_unique<EngineTestScope>(u'.', 2024); }
    void cleanup() { FScope.reset(); }

    void junkGivesNoRow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("payees");
        QTest::addColumn<bool>("text"); // false: no text at all, nothing on the Source tab
        const QByteArray bank("!Type:Bank\nD01/02/2024\nT1.00\nPfoo\n^\n");
        const QStringList foo{"foo"};
        QTest::newRow("odd bytes after the last record") << "odd.qif" << bank + Literal("\0\0\x0DI\xAE\x0A")
                                                         << foo << true;
        QTest::newRow("random bytes after a UTF-8 statement")
            << "tail.qif" << QByteArray("!Type:Bank\nD01/02/2024\nT1.00\nPCaf\xC3\xA9\n^\n") + RandomBytes(5000)
            << QStringList{u"Caf\u00E9"_qs} << true;
        QTest::newRow("statement header then random bytes") << "header.qif" << "!Type:Bank\n" + RandomBytes(60000)
                                                            << QStringList() << true;
        QTest::newRow("QIF header line amid random bytes")
            << "middle.qif" << MiddleInserted(RandomBytes(50000), "\n!Account\n") << QStringList() << false;
        QTest::newRow("picture whose text chunk holds a QIF header")
            << "picture.qif" << PictureWithText("!Type:Bank") << QStringList() << false;
        QTest::newRow("picture whose text chunk holds an OFX element")
            << "picture.ofx" << PictureWithText("<OFX>") << QStringList() << false;
        QTest::newRow("object file holding statement words") << "object.qif" << ObjectFile() << QStringList() << false;
        QTest::newRow("object file named as OFX") << "object.ofx" << ObjectFile() << QStringList() << false;
        // Records of neither a date nor an amount after the statement.
        const QByteArray shop("!Type:Bank\nD2024-03-15\nT-1.00\nPshop\n^\n");
        QTest::newRow("cleared flag of a stray byte after the last record")
            << "cleared.qif" << shop + "C\xFC\n^\n" << QStringList{"shop"} << true;
        QTest::newRow("cleared star after the last record") << "star.qif" << shop + "C*\n^\n" << QStringList{"shop"} << true;
        QTest::newRow("payee alone after the last record")
            << "payee.qif" << shop + "PStray\n^\n" << QStringList{"shop"} << true;
        // The other side: statements stored as they are.
        QTest::newRow("QIF stored uncompressed in a ZIP archive")
            << "archive.qif" << StoredZip("statement.qif", FiveQif()) << kFivePayees << true;
        QTest::newRow("picture whose text chunk holds a QIF statement")
            << "picture-statement.qif" << PictureWithText(bank) << foo << true;
        QTest::newRow("random bytes before the header")
            << "preamble.qif" << RandomBytes(400) + "\r\n" + FiveQif() << kFivePayees << true;
        QTest::newRow("web server's header lines before the statement")
            << "http.qif" << "HTTP/1.1 200 OK\r\nContent-Type: application/qif\r\n\r\n" + FiveQif() << kFivePayees
            << true;
    }
    void junkGivesNoRow()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, payees);
        QFETCH(bool, text);
        QTemporaryDir dir;
        const Loaded loaded = Load(dir, name, bytes);
        QCOMPARE(loaded.Payees, payees);
        QCOMPARE(loaded.Reading == rtl::TTextEncoding::NotText, !text);
    }

    // After a line of junk a record is kept or dropped by the reading that
    // gives its amount, so the rows are the same under a "." and a ","
    // decimal separator.
    void recordsAfterJunkUnderEveryLocale_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("payees");
        const QStringList both{"first", "after junk"};
        QTest::newRow("thousands commas in a file of decimal points")
            << QByteArray("!Type:Bank\nD01/15/2024\nT-12.50\nPfirst\n^\n\x01\x02junk\x03\nD01/16/2024\nT1,234,567\n"
                          "Pafter junk\n^\n")
            << both;
        QTest::newRow("thousands points in a file of decimal commas")
            << QByteArray("!Type:Bank\nD01/15/2024\nT-12,50\nPfirst\n^\n\x01\x02junk\x03\nD01/16/2024\nT1.234.567\n"
                          "Pafter junk\n^\n")
            << both;
        QTest::newRow("currency code after the amount")
            << QByteArray("!Type:Bank\nD01/15/2024\nT-12.50\nPfirst\n^\n\x01\x02junk\x03\nD01/16/2024\nT12.50 CHF\n"
                          "Pafter junk\n^\n")
            << both;
        QTest::newRow("amount that does not read")
            << QByteArray("!Type:Bank\nD01/15/2024\nT-12.50\nPfirst\n^\n\x01\x02junk\x03\nD01/16/2024\nTabc\n"
                          "Pafter junk\n^\n")
            << QStringList{"first"};
    }
    void recordsAfterJunkUnderEveryLocale()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, payees);
        QTemporaryDir dir;
        for (const QChar decimal : {u'.', u','}) {
            FScope.reset();
            FScope = std::make_unique<EngineTestScope>(decimal, 2024);
            QCOMPARE(Load(dir, "after-junk.qif", bytes).Payees, payees);
        }
    }

    // Random tails after a statement, under a "." and a "," decimal
    // separator: random bytes make no row; a tail of short text-like lines
    // can hold a line that reads as a date or an amount (a record of it is
    // listed, as in any clean file), but never makes a row that shows
    // neither (undated, 0.00).
    void randomTailsGiveNoEmptyRow()
    {
        QTemporaryDir dir;
        const QByteArray five = FiveQif();
        QStringList wrong;
        for (const QChar decimal : {u'.', u','}) {
            FScope.reset();
            FScope = std::make_unique<EngineTestScope>(decimal, 2024);
            for (unsigned seed = 1; seed <= kTailSeeds; ++seed) {
                const QString at = QStringLiteral("seed %1, decimal %2: ").arg(seed).arg(decimal);
                const Loaded bytes = Load(dir, "tail.qif", five + RandomBytes(10240, seed));
                if (bytes.Payees != kFivePayees) wrong << at + QStringLiteral("%1 rows").arg(bytes.Rows);
                const Loaded text = Load(dir, "text.qif", five + TextLikeTail(10240, seed));
                if (text.Payees.mid(0, 5) != kFivePayees || text.EmptyRows != 0)
                    wrong << at + QStringLiteral("%1 empty rows after text").arg(text.EmptyRows);
            }
        }
        QCOMPARE(wrong.join(u'\n'), QString());
    }

    // Seeded random bytes of many sizes, bare, with a statement's markers at
    // the start, in the middle or at a line start, and after or before a
    // real statement: the statement's five records and nothing else, and no
    // row from junk alone.
    void seededSweep()
    {
        QTemporaryDir dir;
        const QByteArray five = FiveQif();
        QStringList wrong;
        const auto expect = [&](const QString &what, const QString &name, const QByteArray &bytes,
                                const QStringList &payees) {
            const Loaded loaded = Load(dir, name, bytes);
            if (loaded.Payees != payees)
                wrong << QStringLiteral("%1: %2 rows").arg(what).arg(loaded.Rows);
        };
        const QList<QByteArray> markers{"\n!Account\n", "\r\n!Type:Bank\r\n", "!Type:Bank\n", "<OFX>",
                                        "\nOFXHEADER:100\n", "\n!Type:Bank\nPShop\nMNote\n"};
        for (unsigned seed = 1; seed <= 12; ++seed) {
            QRandomGenerator random(seed);
            for (const qsizetype size : {7, 300, 5000, 65536, 300000}) {
                const QByteArray junk = RandomBytes(size, seed);
                const QString at = QStringLiteral("seed %1, %2 bytes").arg(seed).arg(size);
                expect(at + ", bare", "bare.qif", junk, {});
                for (const QByteArray &marker : markers) {
                    const QString name = marker.contains("OFX") ? "marked.ofx" : "marked.qif";
                    expect(at + ", marker at the start: " + marker.toHex(), name, marker + junk, {});
                    expect(at + ", marker in the middle: " + marker.toHex(), name, MiddleInserted(junk, marker), {});
                    const qsizetype lineBreak = junk.indexOf('\n', junk.size() / 3);
                    if (lineBreak >= 0)
                        expect(at + ", marker at a line start: " + marker.toHex(), name,
                               QByteArray(junk).insert(lineBreak + 1, marker), {});
                }
                const qsizetype tail = qsizetype(random.bounded(int(size))) + 1;
                expect(at + QStringLiteral(", statement then %1 bytes").arg(tail), "tail.qif",
                       five + junk.first(std::min(tail, size)), kFivePayees);
                expect(at + ", statement then all of them", "tail.qif", five + junk, kFivePayees);
                const qsizetype head = qsizetype(random.bounded(600)) + 1;
                expect(at + QStringLiteral(", %1 bytes before the statement").arg(head), "head.qif",
                       junk.first(std::min(head, size)) + "\r\n" + five, kFivePayees);
            }
        }
        QCOMPARE(wrong.join(u'\n'), QString());
    }
};

QTEST_GUILESS_MAIN(TestJunkBytes)
#include "test_junk_bytes.moc"
