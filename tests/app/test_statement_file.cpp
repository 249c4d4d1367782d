// Reading statement files into lines: the Unicode reading, the 8-bit
// fallbacks, line ends, and files that cannot be read.
#include "loading/statement_file.h"
#include "engine_scope.h"
#include "made_bytes.h"
#include "rtl/statement_text.h"
#include "rtl/stray_bytes.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

// Registers the encoding enum with Qt's meta-type system, which a type needs before it can serve
// as a QTest data column and pass through QFETCH and QCOMPARE.
Q_DECLARE_METATYPE(rtl::TTextEncoding)

namespace {
// Writes the bytes to a new file in the temporary folder and returns its full path. It returns an
// empty QString when the file cannot be opened or when fewer bytes were written than given, so a
// test never reads a truncated file; callers check the result with isEmpty.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return QString();
    return path;
}

// With a byte-order mark.
QByteArray Utf16(const QString &text, bool littleEndian)
{
    // Prepends the two-byte order mark that matches the unit order, FF FE for little-endian and FE
    // FF for big-endian, to the units that Utf16Bytes makes from the same text.
    return (littleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2)) + Utf16Bytes(text, littleEndian);
}
} // namespace

// Each row of readings_data pairs the raw bytes of a file with the lines and the encoding that
// ReadStatementFile must report. The unreadable rows check failures and their reasons, and
// realFilesAreText runs the reader over every real file in the corpus and fixtures.
class TestStatementFile : public QObject {
    Q_OBJECT
private slots:
    void readings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<rtl::TTextEncoding>("encoding");
        // These short aliases only keep the rows below on one line each; every row names the
        // encoding it expects as its last column.
        const auto A = rtl::TTextEncoding::Utf8;
        const auto M = rtl::TTextEncoding::Utf8Bom;
        const auto S = rtl::TTextEncoding::Utf8WithStrayBytes;
        const auto LE = rtl::TTextEncoding::Utf16LE;
        const auto BE = rtl::TTextEncoding::Utf16BE;
        const auto W = rtl::TTextEncoding::Windows1252;
        const auto N = rtl::TTextEncoding::NotText;

        QTest::newRow("plain ASCII") << QByteArray("a\nb") << QStringList{"a", "b"} << A;
        QTest::newRow("UTF-8 without mark") << QByteArray("Caf\xC3\xA9\r\n") << QStringList{u"Caf\u00E9"_qs} << A;
        // The mark is not read as part of the first line, yet it still sets the reported encoding
        // to Utf8Bom rather than Utf8.
        QTest::newRow("UTF-8 mark is not text") << QByteArray("\xEF\xBB\xBFx\ny") << QStringList{"x", "y"} << M;
        QTest::newRow("UTF-16 LE with mark") << Utf16(u"Z\u00FCrich\r\n\u0391\r\n"_qs, true)
                                             << QStringList{u"Z\u00FCrich"_qs, u"\u0391"_qs} << LE;
        QTest::newRow("UTF-16 BE with mark") << Utf16(u"a\rb"_qs, false) << QStringList{"a", "b"} << BE;
        // The literal is split after "\x96" because a hex escape goes on through every hex digit,
        // so "\x965" would be a single out-of-range escape rather than 0x96 followed by '5'. The
        // rows below split "\xC9\x96" "BAR", "\xFF\xFE" "a" and "P\x1B" "A" for the same reason.
        QTest::newRow("Windows-1252 accents and en dash")
            << QByteArray("Cr\xE8me \x96 T\x96" "5\r\n") << QStringList{u"Cr\u00E8me \u2013 T\u2013" "5"_qs} << W;
        // The expected text shows that 0x81, which has no Windows-1252 character, comes out as the
        // code point of the same value, U+0081, rather than being dropped or replaced.
        QTest::newRow("undefined Windows-1252 byte keeps its code point")
            << QByteArray("a\x81") << QStringList{u"a\u0081"_qs} << W;
        // A file that opens with a mark keeps Utf8Bom even though "\xC3(" is not valid UTF-8. The
        // lone lead byte 0xC3 comes out as U+00C3 and the '(' is kept as it is.
        QTest::newRow("mark with a stray byte stays UTF-8")
            << QByteArray("\xEF\xBB\xBFok\n\xC3(") << QStringList{"ok", u"\u00C3("_qs} << M;
        QTest::newRow("UTF-8 with one FF byte at the end stays UTF-8")
            << QByteArray("!Type:Bank\nD01/02/2024\nT1.00\nPCaf\xC3\xA9\n^\n\xFF")
            << QStringList{"!Type:Bank", "D01/02/2024", "T1.00", u"PCaf\u00E9"_qs, "^", u"\u00FF"_qs} << S;
        // CR, LF and NUL in the random tail are turned into 0x01, so the tail stays one line and
        // no NUL is dropped from it. The expected last line repeats the same RandomBytes call, so
        // the row matches only when that call returns the same bytes each time.
        QTest::newRow("UTF-8 with a junk tail stays UTF-8")
            << QByteArray("!Type:Bank\nPCaf\xC3\xA9 M\xC3\xBCller\n^\n") + RandomBytes(5000, 32)
                   .replace('\r', '\x01').replace('\n', '\x01').replace('\0', '\x01')
            << QStringList{"!Type:Bank", u"PCaf\u00E9 M\u00FCller"_qs, "^",
                           rtl::DecodeUtf8WithStrayBytes(RandomBytes(5000, 32)
                                                             .replace('\r', '\x01')
                                                             .replace('\n', '\x01')
                                                             .replace('\0', '\x01'))}
            << S;
        // Two valid UTF-8 lines outweigh one line holding a bare 0xE9. The file is reported as
        // Utf8WithStrayBytes, and the stray 0xE9 still comes out as U+00E9.
        QTest::newRow("UTF-8 with an 8-bit line pasted in")
            << QByteArray("PCaf\xC3\xA9\nPZ\xC3\xBCrich\nMCaf\xE9\n")
            << QStringList{u"PCaf\u00E9"_qs, u"PZ\u00FCrich"_qs, u"MCaf\u00E9"_qs} << S;
        QTest::newRow("Latin-1 accents") << QByteArray("PCaf\xE9 M\xFCller\n") << QStringList{u"PCaf\u00E9 M\u00FCller"_qs}
                                         << W;
        // C9 96 is a well-formed two-byte UTF-8 sequence, but the other lines hold only single
        // 8-bit accents, so the whole file is read as Windows-1252: 0xC9 becomes U+00C9 and 0x96
        // becomes U+2013.
        QTest::newRow("8-bit pair that looks like UTF-8 beside three accented words")
            << QByteArray("PCAF\xC9\x96" "BAR\nPM\xFCller Z\xFCrich\nPCaf\xE9\n")
            << QStringList{u"PCAF\u00C9\u2013BAR"_qs, u"PM\u00FCller Z\u00FCrich"_qs, u"PCaf\u00E9"_qs} << W;
        // The same choice with C9 92: 0x92 comes out as U+2019, so one valid-looking pair beside
        // one accented word still yields Windows-1252.
        QTest::newRow("Windows-1252 capital before a quote beside one accented word")
            << QByteArray("PCAF\xC9\x92S\n^\nPCr\xE8me\n")
            << QStringList{u"PCAF\u00C9\u2019S"_qs, "^", u"PCr\u00E8me"_qs} << W;
        QTest::newRow("UTF-8 payee with a stray byte on its line")
            << QByteArray("!Type:Bank\nD01/15/2024\nT-1.00\nPCaf\xC3\xA9 M\xC3\xBCller\xFF")
            << QStringList{"!Type:Bank", "D01/15/2024", "T-1.00", u"PCaf\u00E9 M\u00FCller\u00FF"_qs} << S;
        // C0 AF is an overlong form, which UTF-8 forbids. The file falls back to Windows-1252, and
        // each byte becomes its own character.
        QTest::newRow("overlong UTF-8 is not UTF-8") << QByteArray("\xC0\xAF") << QStringList{u"\u00C0\u00AF"_qs} << W;
        // ED A0 80 would encode a surrogate, which UTF-8 forbids. As 8-bit text, 0x80 becomes
        // U+20AC, as the expected line shows.
        QTest::newRow("encoded surrogate is not UTF-8")
            << QByteArray("\xED\xA0\x80") << QStringList{u"\u00ED\u00A0\u20AC"_qs} << W;
        // A multi-byte sequence is never joined across a line break: E2 and 82 AC stay separate,
        // and the file is read as 8-bit.
        QTest::newRow("sequence cut by a line break") << QByteArray("\xE2\n\x82\xAC")
                                                      << QStringList{u"\u00E2"_qs, u"\u201A\u00AC"_qs} << W;
        // After the mark only the single byte 0x61 is left. The half unit is kept and comes out as
        // "a" rather than being dropped.
        QTest::newRow("UTF-16 LE with mark cut in its last unit keeps it")
            << QByteArray("\xFF\xFE" "a", 3) << QStringList{"a"} << LE;
        // chopped(1) removes the low byte of the last unit '1', so in big-endian order only its
        // zero high byte is left. The expected last line "T-" shows this cut unit is dropped,
        // while the surrogate pair of U+1F600 stays whole.
        QTest::newRow("UTF-16 BE with mark cut in its last unit")
            << Utf16(u"PCaf\u00E9 \u6771\u4EAC \U0001F600\r\nT-1"_qs, false).chopped(1)
            << QStringList{u"PCaf\u00E9 \u6771\u4EAC \U0001F600"_qs, "T-"} << BE;
        // The bytes 00 D8 in little-endian order form an unpaired high surrogate. It is kept as
        // the single QChar 0xD800 and not rejected.
        QTest::newRow("UTF-16 lone surrogate is kept") << QByteArray("\xFF\xFE\x00\xD8", 4)
                                                      << QStringList{QString(QChar(0xD800))} << LE;
        QTest::newRow("old Mac line ends") << QByteArray("a\rb\rc\r") << QStringList{"a", "b", "c"} << A;
        QTest::newRow("mixed line ends") << QByteArray("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"} << A;
        // A break at the very end does not start a further empty line. Here "a" is followed by two
        // CRLFs and gives "a" and one empty line, and the two leading LFs give two empty lines.
        QTest::newRow("empty lines kept, last break gives none")
            << QByteArray("\n\na\r\n\r\n") << QStringList{"", "", "a", ""} << A;
        // Only CR followed by LF counts as one break. LF followed by CR is two breaks, so an empty
        // line sits between "a" and "b".
        QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QStringList{"a", "", "b"} << A;
        QTest::newRow("empty file gives no lines") << QByteArray() << QStringList{} << A;
        // A file made of nothing but the three mark bytes is not read as an empty UTF-8 file. It
        // is read as Windows-1252 and gives one line of three characters.
        QTest::newRow("only a mark is read whole as 8-bit")
            << QByteArray("\xEF\xBB\xBF") << QStringList{u"\u00EF\u00BB\u00BF"_qs} << W;
        // The length is given explicitly because the literal holds a NUL, and QByteArray built
        // from a bare char pointer would stop there. The NUL is removed from inside the line.
        QTest::newRow("stray NUL is dropped") << QByteArray("PCorner\0 Bakery\r\nT-1.00", 23)
                                              << QStringList{"PCorner Bakery", "T-1.00"} << A;
        // The 600 trailing NULs make no lines. The 0xE9 bytes then decide on Windows-1252.
        QTest::newRow("NUL padding at the end is dropped")
            << QByteArray("P\xE9t\xE9\r\n^\r\n") + QByteArray(600, '\0') << QStringList{u"P\u00E9t\u00E9"_qs, "^"} << W;
        // Without a mark, the UTF-16 unit order has to be found from the content alone.
        QTest::newRow("UTF-16 LE without mark") << Utf16Bytes(u"Z\u00FCrich\r\n\u0391\r\n"_qs, true)
                                                << QStringList{u"Z\u00FCrich"_qs, u"\u0391"_qs} << LE;
        QTest::newRow("UTF-16 BE without mark") << Utf16Bytes(u"PCaf\u00E9\rT-1"_qs, false)
                                                << QStringList{u"PCaf\u00E9"_qs, "T-1"} << BE;
        QTest::newRow("UTF-16 without mark cut in its last unit keeps it")
            << Utf16Bytes(u"^\r\nT-1"_qs, true).chopped(1) << QStringList{"^", "T-1"} << LE;
        // Control characters other than NUL, here ESC and 0x01, are kept in the line.
        QTest::newRow("QIF with an escape and a 0x01 in a record")
            << QByteArray("!Type:Bank\nP\x1B" "A\x01\n^\n") << QStringList{"!Type:Bank", u"P\u001BA\u0001"_qs, "^"} << A;
        // The NUL block inside the "<OFX>" line is removed without breaking the line, while the 50
        // trailing 0x1A bytes are kept as one last line.
        QTest::newRow("OFX with a NUL block and end-of-file marks")
            << QByteArray("OFXHEADER:100\n<OFX>") + QByteArray(100, '\0') + "\n</OFX>\n" + QByteArray(50, '\x1A')
            << QStringList{"OFXHEADER:100", "<OFX>", "</OFX>", QString(50, QChar(0x1A))} << A;
        QTest::newRow("UTF-16 BE statement without mark, with escapes")
            << Utf16Bytes(u"!Type:Bank\r\nP\u001B\u001B\u001B\u001B\u6771\u4EAC\r\n"_qs, false)
            << QStringList{"!Type:Bank", u"P\u001B\u001B\u001B\u001B\u6771\u4EAC"_qs} << BE;
        // The explicit length 29 keeps the embedded NULs. Binary content gives NotText and an
        // empty list, yet ReadStatementFile still returns true, as readings checks.
        QTest::newRow("picture is no text") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x04\0\0\0\x04\x08\x02\0\0\0", 29)
                                            << QStringList{} << N;
        QTest::newRow("random bytes are no text") << RandomBytes(100'000) << QStringList{} << N;
        QTest::newRow("only NUL bytes are no text") << QByteArray(64, '\0') << QStringList{} << N;
        // A UTF-8 mark followed by random bytes is still NotText, so a mark alone does not make a
        // file text.
        QTest::newRow("no text after a UTF-8 mark") << "\xEF\xBB\xBF" + RandomBytes(1000) << QStringList{} << N;
    }
    // Every output starts out filled with a stale value, so the comparisons prove that the reader
    // replaces the lines and clears why on success. Because used starts as NotText, the NotText
    // rows cannot show that it was written.
    void readings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QFETCH(rtl::TTextEncoding, encoding);
        QTemporaryDir dir;
        const QString path = WriteFile(dir, QStringLiteral("statement.qif"), bytes);
        QVERIFY(!path.isEmpty());

        // The line list is built holding "stale" so that the comparison shows it was replaced and
        // not appended to.
        TStatementLines got(QStringList{QStringLiteral("stale")});
        rtl::TTextEncoding used = rtl::TTextEncoding::NotText;
        QString why = QStringLiteral("stale");
        QVERIFY(ReadStatementFile(path, got, &used, &why));
        QCOMPARE(got.Lines(), lines);
        QCOMPARE(used, encoding);
        QCOMPARE(why, QString());
    }

    // The expected reasons are the system's error texts, except "Not a regular file", which covers
    // things that can be opened but are not plain files.
    void unreadable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "missing" << "No such file or directory";
        QTest::newRow("missing folder") << "missing folder" << "No such file or directory";
        QTest::newRow("a file taken for a folder") << "file as folder" << "Not a directory";
        QTest::newRow("folder") << "folder" << "Is a directory";
        // Opening a FIFO for reading waits for a writer, so this row passes only if the reader
        // refuses the pipe before it opens it.
        QTest::newRow("named pipe must not block") << "fifo" << "Not a regular file";
        QTest::newRow("character device") << "device" << "Not a regular file";
        QTest::newRow("no read permission") << "unreadable" << "Permission denied";
    }
    // The reason is the system's, as the message after "Could not load
    // file" gives it.
    void unreadable()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("statement.ofx"));
        if (kind == u"folder") {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("statement.ofx")));
        } else if (kind == u"fifo") {
            // Creates a named pipe at the path with owner read and write rights; the comparison
            // with 0 fails the row if creation fails.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == u"device") {
            // /dev/zero is a character device that can be read without end, so it must be refused
            // rather than read.
            path = QStringLiteral("/dev/zero");
        } else if (kind == u"missing folder") {
            path = dir.filePath(QStringLiteral("gone/statement.ofx"));
        } else if (kind == u"file as folder") {
            QVERIFY(!WriteFile(dir, QStringLiteral("plain"), "x").isEmpty());
            path = dir.filePath(QStringLiteral("plain/statement.ofx"));
        } else if (kind == u"unreadable") {
            QVERIFY(!WriteFile(dir, QStringLiteral("statement.ofx"), "<OFX>").isEmpty());
            // Leaves only owner write permission, so an ordinary user cannot open the file for
            // reading.
            QFile::setPermissions(path, QFileDevice::WriteOwner);
            QFile probe(path);
            // A user who can read any file, such as root, opens it anyway, so the row is skipped
            // rather than failed.
            if (probe.open(QIODevice::ReadOnly)) QSKIP("running with rights that read any file");
        }
        TStatementLines lines(QStringList{QStringLiteral("stale")});
        QString why = QStringLiteral("stale");
        // The encoding pointer is nullptr here, so the reader must accept a missing encoding
        // output. On failure it must also empty the lines and set why to the reason.
        QVERIFY(!ReadStatementFile(path, lines, nullptr, &why));
        QCOMPARE(lines.Lines(), QStringList());
        QCOMPARE(why, reason);
    }

    // Every real statement file of the corpus and every fixture but the
    // wrong files made for the tests is text, read as the readers' tests
    // read it.
    void realFilesAreText_data()
    {
        // Adds one row per file found under the corpus and fixture roots, named by its path
        // relative to that root.
        QTest::addColumn<QString>("path");
        // These relative paths are files made not to be text, so they are left out of the check.
        const QStringList notText{"loading/picture-renamed.ofx", "loading/picture-renamed.qif",
                                  "loading/archive-renamed.qfx"};
        for (const QString &root : {CorpusPath(QString()), FixturePath(QString())}) {
            // QDir::Hidden includes dot-files, and Subdirectories walks the whole tree.
            QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QString relative = QDir(root).relativeFilePath(path);
                // Markdown notes and .gitattributes files are not statement files, so they are
                // skipped by their ending.
                if (path.endsWith(u".md") || path.endsWith(u".gitattributes") || notText.contains(relative)) continue;
                QTest::newRow(qPrintable(relative)) << path;
            }
        }
    }
    void realFilesAreText()
    {
        QFETCH(QString, path);
        TStatementLines lines;
        rtl::TTextEncoding used = rtl::TTextEncoding::NotText;
        // Called without why; the read must succeed with a text encoding and give exactly the
        // lines that ReadStatementLines gives for the same path.
        QVERIFY(ReadStatementFile(path, lines, &used));
        QVERIFY(used != rtl::TTextEncoding::NotText);
        QCOMPARE(lines.Lines(), ReadStatementLines(path));
    }

    // A large file with CR-only line ends: the line search must not go back
    // to the start of the rest of the file for every line.
    void crOnlyLinesStayLinear()
    {
        // Two million "x\r" pairs make four million bytes and two million CR-only lines. The test
        // has no timing check, so a search that goes back to the start for each line shows up only
        // as a very long run.
        const QByteArray bytes = QByteArray("x\r").repeated(2'000'000);
        QCOMPARE(TStatementLines::Split(rtl::DecodeStatementText(bytes).Text).size(), qsizetype(2'000'000));
        // The leading 0xE9 byte joins the first line and does not add one, so the count stays
        // 2,000,000 for this second decoding of the text.
        QCOMPARE(TStatementLines::Split(rtl::DecodeStatementText("\xE9" + bytes).Text).size(), qsizetype(2'000'000));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestStatementFile)
#include "test_statement_file.moc"
