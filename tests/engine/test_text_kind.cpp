// Telling what kind of text a buffer without a byte-order mark holds: UTF-16
// by its zero bytes, content that is no text at all, and the odd bytes real
// text files carry.
#include "engine_scope.h"
#include "made_bytes.h"
#include "rtl/encoding.h"
#include "rtl/statement_text.h"
#include "rtl/text_kind.h"

#include <QtTest>
#include <algorithm>

Q_DECLARE_METATYPE(rtl::TTextKind)

namespace {
// A literal's bytes, NULs included.
template <size_t N>
QByteArray Literal(const char (&text)[N])
{
    // The length N counts the terminating NUL of the literal, so N - 1 keeps every written byte.
    // Embedded NULs are kept too, whereas building from a plain char pointer would stop at the
    // first NUL.
    return QByteArray(text, qsizetype(N - 1));
}

// The accented payee fits in Latin-1, so the same statement can be encoded as one-byte Latin-1,
// multi-byte UTF-8 or two-byte UTF-16 by the rows below.
const QString kQif = QStringLiteral(u"!Type:Bank\r\nD03/07/2024\r\nPZ\u00FCrich Caf\u00E9\r\nT-7.25\r\n^\r\n");
// Payee and memo in Chinese: half the characters are not ASCII, and some
// (U+4E00) have a zero low byte.
const QString kChineseQif =
    QStringLiteral(u"!Type:Bank\r\nD2024/03/07\r\nP\u5317\u4EAC\u8D85\u5E02\u4E00\u53F7\u5E97\r\nM")
    + QStringLiteral(u"\u6708\u5EA6\u670D\u52A1\u8D39\u4E00\u6B21\u6027\u652F\u4ED8\uFF0C").repeated(4)
    + QStringLiteral(u"\r\nT-7.25\r\n^\r\n");

// Little-endian 16-bit samples of a quiet sound: high bytes 0x00 or 0xFF.
QByteArray QuietSamples()
{
    // Each random byte becomes one sample, so 4096 bytes give 4096 samples and 8192 output bytes.
    const QByteArray noise = RandomBytes(4096);
    QByteArray out;
    for (qsizetype i = 0; i < noise.size(); ++i) {
        // The byte taken modulo 200 lies in 0..199, and subtracting 20 moves it to -20..179. For
        // example, byte 5 gives -15, written as 0xF1 then 0xFF, while byte 100 gives 80, written
        // as 0x50 then 0x00. That is why every high byte is 0x00 or 0xFF, a zero-byte pattern much
        // like UTF-16 text.
        const int sample = (static_cast<unsigned char>(noise[i]) % 200) - 20;
        out.append(char(sample & 0xFF));
        out.append(char((sample >> 8) & 0xFF));
    }
    return out;
}

QByteArray Fixture(const QString &name)
{
    QFile f(FixturePath(name));
    // A file that cannot be opened yields an empty array rather than an error.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The same code units in the other byte order.
QByteArray Swapped(QByteArray bytes)
{
    // The loop stops while i + 1 is still inside the buffer, so an odd trailing byte stays where
    // it is.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
    return bytes;
}

// Control bytes far above the share that makes a buffer no text.
QByteArray WithControls(const QByteArray &text) { return text + QByteArray("\x1B\x01\x02\x1A").repeated(100); }

QByteArray LittleEndian32(quint32 v)
{
    QByteArray out;
    // The lowest byte comes first; for example, 13 becomes 0D 00 00 00.
    for (int shift = 0; shift < 32; shift += 8) out.append(char((v >> shift) & 0xFF));
    return out;
}

// A ZIP archive that stores one file as it is (method 0), as archivers do
// for small files: local header, the data, central directory, end record.
QByteArray StoredZip(const QByteArray &name, const QByteArray &data)
{
    // The three fields are a fixed 32-bit value followed by the data length twice, once for the
    // stored length and once for the full length, which are equal because nothing is compressed.
    const QByteArray sizes = LittleEndian32(0x1234ABCD) + LittleEndian32(quint32(data.size()))
                             + LittleEndian32(quint32(data.size()));
    // Only the low two bytes of the little-endian name length are kept, padded to four with zeros.
    // For "statement.qif" (13 bytes) this is 0D 00 00 00. The local header takes all four bytes,
    // the central entry only the first two.
    const QByteArray nameLength = QByteArray("\0\0\0\0", 4).replace(0, 2, LittleEndian32(quint32(name.size())).first(2));
    const QByteArray local = Literal("PK\x03\x04\x0A\0\0\0\0\0\x21\x6E\x8D\x58") + sizes + nameLength + name;
    const QByteArray central = Literal("PK\x01\x02\x1E\x03\x0A\0\0\0\0\0\x21\x6E\x8D\x58") + sizes
                               + nameLength.first(2) + QByteArray(12, '\0') + LittleEndian32(0x81A40000)
                               + LittleEndian32(0) + name;
    // The end record carries the central directory's size and its offset. That offset equals the
    // local header's size plus the data, because the directory follows them directly.
    const QByteArray end = Literal("PK\x05\x06\0\0\0\0\x01\0\x01\0") + LittleEndian32(quint32(central.size()))
                           + LittleEndian32(quint32(local.size() + data.size())) + QByteArray(2, '\0');
    // The data sits between the headers unchanged, so the statement's own bytes appear in plain
    // form inside the archive.
    return local + data + central + end;
}

// A small PNG picture with a text chunk ("Comment") holding the text, then
// compressed pixels (random bytes stand in for them).
QByteArray PictureWithText(const QByteArray &text)
{
    const QByteArray chunk = Literal("Comment\0") + text;
    // PNG chunk lengths are big-endian, so the little-endian bytes are reversed. With "<OFX>" the
    // chunk is 8 + 5 = 13 bytes, giving 00 00 00 0D.
    QByteArray length = LittleEndian32(quint32(chunk.size()));
    std::reverse(length.begin(), length.end());
    // The text chunk is placed before 4096 random bytes and the closing chunk, so the statement
    // words lie near the start of a buffer that is mostly not text.
    return Literal("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x20\0\0\0\x20\x08\x02\0\0\0\xFC\x18\xED\xA3")
           + length + "tEXt" + chunk + Literal("\x5A\x1F\x03\x9C") + Literal("\0\0\x10\0IDAT")
           + RandomBytes(4096, 11) + Literal("\0\0\0\0IEND\xAE\x42\x60\x82");
}

QByteArray Utf32LE(const QString &text)
{
    QByteArray out;
    // Each code point takes four bytes, low byte first, so every ASCII character brings three zero
    // bytes. This zero pattern differs from UTF-16's and must not be taken for it.
    for (const char32_t c : text.toUcs4())
        for (int shift = 0; shift < 32; shift += 8) out.append(char((c >> shift) & 0xFF));
    return out;
}
} // namespace

class TestTextKind : public QObject {
    Q_OBJECT
private slots:
    void kinds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<rtl::TTextKind>("kind");
        // These short names keep the long table of rows readable; the two UTF-16 kinds are spelled
        // out in full.
        const auto T = rtl::TTextKind::Text;
        const auto N = rtl::TTextKind::NotText;
        // Latin-1 keeps each accented character as a single byte, and the byte offsets used below
        // refer to this form.
        const QByteArray ascii = kQif.toLatin1();

        QTest::newRow("empty") << QByteArray() << T;
        QTest::newRow("UTF-8 accents") << kQif.toUtf8() << T;
        QTest::newRow("Windows-1252 accents and en dash") << QByteArray("PCr\xE8me \x96 T\x96" "5\r\n") << T;
        QTest::newRow("old Mac line ends, tabs, form feed")
            << QByteArray("!Type:Bank\rD1/2/24\tx\r\x0C\rT-1\r^\r") << T;
        // The NUL is inserted at byte 30, inside the text. One NUL in a few dozen bytes must not
        // make the buffer binary.
        QTest::newRow("stray NUL in a payee") << QByteArray(ascii).insert(30, '\0') << T;
        QTest::newRow("DOS end-of-file mark") << ascii + "\x1A" << T;
        // 4096 trailing zero bytes outnumber the text by far, yet padding at the end still leaves
        // the buffer as text.
        QTest::newRow("NUL padding at the end") << ascii + QByteArray(4096, '\0') << T;
        // In a four-byte buffer three control bytes are most of it. The row pins that so few odd
        // bytes do not mark a short file as not text.
        QTest::newRow("three odd bytes in a short file") << QByteArray("a\x01\x02\x1B", 4) << T;
        QTest::newRow("UTF-16LE") << Utf16Bytes(kQif, true) << rtl::TTextKind::Utf16LE;
        QTest::newRow("UTF-16BE") << Utf16Bytes(kQif, false) << rtl::TTextKind::Utf16BE;
        QTest::newRow("UTF-16LE, mostly Chinese") << Utf16Bytes(kChineseQif, true) << rtl::TTextKind::Utf16LE;
        QTest::newRow("UTF-16BE, mostly Chinese") << Utf16Bytes(kChineseQif, false) << rtl::TTextKind::Utf16BE;
        // Dropping the last byte leaves an odd length, and detection must still pair the remaining
        // bytes as UTF-16 units.
        QTest::newRow("UTF-16LE cut in its last unit") << Utf16Bytes(kQif, true).chopped(1) << rtl::TTextKind::Utf16LE;
        // The 1001 padding bytes are odd in number, unlike the 1000 in the big-endian row, so
        // padding need not end on a unit boundary.
        QTest::newRow("UTF-16LE with NUL padding") << Utf16Bytes(kQif, true) + QByteArray(1001, '\0')
                                                   << rtl::TTextKind::Utf16LE;
        QTest::newRow("UTF-16BE with NUL padding") << Utf16Bytes(kQif, false) + QByteArray(1000, '\0')
                                                   << rtl::TTextKind::Utf16BE;
        // A statement is one however many odd bytes follow its start.
        QTest::newRow("statement with DOS end-of-file marks") << Fixture(QStringLiteral("loading/eof-marks.ofx")) << T;
        QTest::newRow("NUL block inside a statement") << Fixture(QStringLiteral("loading/nul-block.ofx")) << T;
        QTest::newRow("escapes in a memo") << Fixture(QStringLiteral("loading/escapes-in-memo.ofx")) << T;
        QTest::newRow("escape and 0x01 in every QIF record")
            << Fixture(QStringLiteral("loading/controls-in-records.qif")) << T;
        QTest::newRow("random bytes after the last QIF record")
            << Fixture(QStringLiteral("loading/junk-after-records.qif")) << T;
        QTest::newRow("OFX 2 after its XML declaration")
            << WithControls("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<?OFX OFXHEADER=\"200\"?><OFX>") << T;
        QTest::newRow("OFX element alone") << WithControls("<OFX><SIGNONMSGSRSV1>") << T;
        // SGML names are not case-sensitive: an OFX 1 root or header in any case.
        QTest::newRow("OFX 1 root in lower case") << WithControls("<ofx><signonmsgsrsv1>") << T;
        QTest::newRow("OFX 1 root in mixed case") << WithControls("<Ofx>\r\n<SignOnMsgSRsV1>") << T;
        QTest::newRow("OFX 1 header in lower case")
            << WithControls("ofxheader:100\r\ndata:ofxsgml\r\n\r\n<ofx>\r\n") << T;
        QTest::newRow("OFX 1 root in lower case, UTF-16LE")
            << Utf16Bytes(u"<ofx><signonmsgsrsv1>"_qs + QString(200, QChar(0x1B)), true) << rtl::TTextKind::Utf16LE;
        QTest::newRow("OFC root") << WithControls("<OFC><ACCTSTMT>") << T;
        QTest::newRow("OFC root in lower case") << WithControls("\r\n<ofc>\r\n<acctstmt>") << T;
        QTest::newRow("OFC root after random bytes") << RandomBytes(2000) + "<ofc>\r\n<ACCTSTMT>\r\n<ACCTFROM>" << T;
        QTest::newRow("QIF header after a UTF-8 mark and blank lines")
            << WithControls("\xEF\xBB\xBF\r\n\r\n  !Account\r\nNChecking\r\n^\r\n") << T;
        QTest::newRow("QIF header in lower case") << WithControls("!type:bank\n") << T;
        QTest::newRow("QIF options line") << WithControls("!Option:AutoSwitch\r\n") << T;
        QTest::newRow("QIF clear line") << WithControls("!Clear:AutoSwitch\r\n") << T;
        QTest::newRow("UTF-16LE statement with a NUL block")
            << Utf16Bytes(kQif, true) + QByteArray(4000, '\0') + Utf16Bytes(kQif, true) << rtl::TTextKind::Utf16LE;
        QTest::newRow("UTF-16BE statement with escapes")
            << Utf16Bytes(kQif + QString(200, QChar(0x1B)) + kQif, false) << rtl::TTextKind::Utf16BE;
        QTest::newRow("UTF-16LE, 42 Chinese characters a payee and memo")
            << Fixture(QStringLiteral("loading/utf16le-no-bom-chinese.qif")) << rtl::TTextKind::Utf16LE;
        QTest::newRow("UTF-16BE, 42 Chinese characters a payee and memo")
            << Swapped(Fixture(QStringLiteral("loading/utf16le-no-bom-chinese.qif"))) << rtl::TTextKind::Utf16BE;
        // Told by its zero bytes alone: a quarter of the characters are ASCII.
        QTest::newRow("UTF-16LE Chinese records without a header")
            << Fixture(QStringLiteral("loading/utf16le-no-bom-chinese.qif")).sliced(24) << rtl::TTextKind::Utf16LE;
        // All-zero content carries no text at all, unlike zero bytes that follow text.
        QTest::newRow("only NUL bytes") << QByteArray(100, '\0') << N;
        QTest::newRow("picture") << Fixture(QStringLiteral("loading/picture-renamed.qif")) << N;
        QTest::newRow("gzip archive") << Fixture(QStringLiteral("loading/archive-renamed.qfx")) << N;
        // 1 << 20 is one MiB of random bytes.
        QTest::newRow("random bytes") << RandomBytes(1 << 20) << N;
        QTest::newRow("random bytes, short") << RandomBytes(200) << N;
        QTest::newRow("16-bit sound samples") << QuietSamples() << N;
        // Plain UTF-32 has no kind of its own here and is expected as NotText rather than UTF-16.
        QTest::newRow("UTF-32LE") << Utf32LE(kQif) << N;
        QTest::newRow("UTF-32LE with escapes") << Utf32LE(kQif + QString(200, QChar(0x1B))) << N;
        // A preamble of odd bytes before the header: the markers still count.
        QTest::newRow("QIF header line after random bytes")
            << RandomBytes(3000) + "\r\n!Type:Bank\r\nD1/2/24\r\n^\r\n" + RandomBytes(3000, 7) << T;
        QTest::newRow("OFX after a web server's header lines and a run of escapes")
            << "HTTP/1.1 200 OK\r\nContent-Type: application/x-ofx\r\n" + QByteArray(100, '\x1B')
                   + "\r\nOFXHEADER:100\r\nDATA:OFXSGML\r\n<OFX>" << T;
        QTest::newRow("OFX element after random bytes") << RandomBytes(2000) + "<ofx><SIGNONMSGSRSV1>" << T;
        // The two leading zero bytes form one NUL unit, so the statement's units still start on an
        // even offset.
        QTest::newRow("QIF statement in UTF-16 after a NUL")
            << QByteArray(2, '\0') + Utf16Bytes(u"\r\n!Type:Bank\r\nD1/2/24\r\nT-1\r\n^\r\n"_qs, true) + RandomBytes(2000)
            << rtl::TTextKind::Utf16LE;
        // Further on, markers count only where a statement follows them.
        QTest::newRow("QIF header words inside a line of random bytes")
            << RandomBytes(3000) + "x!Type:Bank" + RandomBytes(3000, 7) << N;
        QTest::newRow("OFX header words right after a picture's header")
            << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) + "OFXHEADER:100\r\n" + RandomBytes(2000) << N;
        // With 25000 random bytes on each side the header line lies far from the start, where a
        // marker alone no longer makes the buffer text.
        QTest::newRow("QIF header line in the middle of random bytes")
            << RandomBytes(25000) + "\n!Account\n" + RandomBytes(25000, 7) << N;
        // A header line followed by one short record and then random bytes is not enough of a
        // statement to count.
        QTest::newRow("QIF header line with a short record of random bytes")
            << RandomBytes(300) + "\r\n!Type:Bank\r\nD1/2/24\r\n" + RandomBytes(3000, 7) << N;
        QTest::newRow("QIF header line in UTF-16 among random bytes")
            << RandomBytes(3000) + Utf16Bytes(u"\r\n!Type:Bank\r\n"_qs, true) + RandomBytes(3000, 7) << N;
        // The same picture builder with a QIF statement gives Text further down. Here a bare
        // element in the chunk is not enough.
        QTest::newRow("picture whose text chunk holds an OFX element") << PictureWithText("<OFX>") << N;
        QTest::newRow("object file holding a statement's words")
            << QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0", 16) + RandomBytes(3000)
                   + Literal("\0<OFX>\0<SIGNONMSGSRSV1>\0!Type:Bank\0OFXHEADER:\0") + RandomBytes(3000, 7)
            << N;
        // A statement stored as it is, inside an archive or a picture.
        QTest::newRow("QIF stored uncompressed in a ZIP archive") << StoredZip("statement.qif", kQif.toUtf8()) << T;
        QTest::newRow("OFX stored uncompressed in a ZIP archive")
            << StoredZip("statement.ofx", QByteArray("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\n"
                                                     "ENCODING:USASCII\r\nCHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\n"
                                                     "NEWFILEUID:NONE\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n"))
            << T;
        QTest::newRow("picture whose text chunk holds a QIF statement") << PictureWithText(kQif.toUtf8()) << T;
        QTest::newRow("XML declaration without OFX") << WithControls("<?xml version=\"1.0\"?>\r\n<svg>") << N;
    }
    void kinds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(rtl::TTextKind, kind);
        QCOMPARE(rtl::SniffTextKind(bytes), kind);
    }

    // Only the start is looked at, so a large file costs no more than a
    // small one; text after 64 KiB of random bytes does not make them text.
    void onlyTheStartIsLookedAt()
    {
        const QByteArray start = RandomBytes(64 * 1024);
        // The first 64 KiB (65536 bytes) are random, and the text after them is never reached, so
        // the whole buffer is NotText.
        QCOMPARE(rtl::SniffTextKind(start + kQif.toLatin1().repeated(10000)), rtl::TTextKind::NotText);
        // Here the text comes first and the mebibyte of random bytes follows, so the start decides
        // Text.
        QCOMPARE(rtl::SniffTextKind(kQif.toLatin1().repeated(2000) + RandomBytes(1 << 20)), rtl::TTextKind::Text);
    }

    // Buffers that are no text, of many sizes and seeds, bare and behind the
    // first bytes of pictures, archives and documents, and with a
    // statement's markers among the bytes: none is taken for text.
    void binaryContentIsNotText()
    {
        // Seven leading byte runs are used: none, then the starts of pictures, archives, a
        // document and an object file.
        const QList<QByteArray> heads{
            QByteArray(),
            QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
            QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11),
            Literal("PK\x03\x04\x14\0\0\0\x08\0") + "statement.qif",
            QByteArray("\x1F\x8B\x08\0\0\0\0\0\0\x03", 10),
            QByteArray("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Filter /FlateDecode >>\nstream\n"),
            QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0", 16),
        };
        // Twelve inserts are used, from none to statement markers in upper and lower case,
        // one-byte and UTF-16 forms.
        const QList<QByteArray> inside{QByteArray(), "x!Type:Bank\n", "=OFXHEADER:100\r\n", "<OFX\n",
                                       Utf16Bytes(u"x!Type:Bank\r\n"_qs, true), "\n!Account\n", "\r\n!Type:Bank\r\n",
                                       "<OFX>", "\n<OFX>\n<SIGNONMSGSRSV1>\n", Utf16Bytes(u"\r\n!Type:Bank\r\n"_qs, false),
                                       "<ofc>", "\n<ofx>\n"};
        // Every failing case is collected, not only the first, so one run lists all combinations
        // taken for text.
        QStringList taken;
        // Five sizes, 40 seeds, seven heads and twelve inserts make 16800 buffers checked.
        for (const qsizetype size : {300, 1000, 4096, 65536, 300000})
            for (unsigned seed = 1; seed <= 40; ++seed) {
                const QByteArray random = RandomBytes(size, seed);
                for (const QByteArray &head : heads)
                    for (const QByteArray &words : inside) {
                        QByteArray bytes = head + random;
                        // The words go into the middle of the whole buffer, head included, so they
                        // sit among random bytes rather than at the start.
                        bytes.insert(bytes.size() / 2, words);
                        const rtl::TTextKind kind = rtl::SniffTextKind(bytes);
                        if (kind != rtl::TTextKind::NotText)
                            taken << QStringLiteral("%1 bytes, seed %2, head %3, words %4: %5")
                                         .arg(size).arg(seed).arg(QString::fromLatin1(head.left(4).toHex()))
                                         .arg(QString::fromLatin1(words.toHex())).arg(int(kind));
                    }
            }
        // Comparing the joined list with an empty string prints every failing case in the failure
        // message.
        QCOMPARE(taken.join(u'\n'), QString());
    }

    void unmarkedUtf16Decodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("little-endian") << Utf16Bytes(kChineseQif, true) << kChineseQif;
        QTest::newRow("big-endian") << Utf16Bytes(kChineseQif, false) << kChineseQif;
        // Chopping the last byte removes the zero high byte of '5'. Decoding completes the unit,
        // so "T-7.25" stays whole.
        QTest::newRow("cut after the low byte keeps the character") << Utf16Bytes(u"T-7.25"_qs, true).chopped(1)
                                                                   << u"T-7.25"_qs;
        // Seven zero bytes are three NUL units plus one odd byte; none of them appears in the
        // decoded text.
        QTest::newRow("NUL padding is dropped") << Utf16Bytes(u"^\r\n"_qs, true) + QByteArray(7, '\0') << u"^\r\n"_qs;
    }
    void unmarkedUtf16Decodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const rtl::TStatementText read = rtl::DecodeStatementText(bytes);
        QCOMPARE(read.Text, text);
        // The expected encoding comes from the sniffer's own verdict, so detection and decoding
        // must agree on the byte order.
        QCOMPARE(read.Encoding, rtl::SniffTextKind(bytes) == rtl::TTextKind::Utf16LE ? rtl::TTextEncoding::Utf16LE
                                                                              : rtl::TTextEncoding::Utf16BE);
    }

    void nulCharactersAreDropped_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("stray NUL in UTF-8") << QByteArray("Caf\xC3\xA9\0 Bar", 10) << u"Caf\u00E9 Bar"_qs;
        QTest::newRow("stray NUL in Windows-1252") << QByteArray("Caf\xE9\0 Bar", 9) << u"Caf\u00E9 Bar"_qs;
        // After the mark the units are 'a', NUL and 'b', and the middle NUL unit is dropped to
        // give "ab".
        QTest::newRow("NUL unit after a UTF-16 mark") << QByteArray("\xFF\xFE" "a\0\0\0b\0", 8) << u"ab"_qs;
    }
    void nulCharactersAreDropped()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(rtl::DecodeStatementText(bytes).Text, text);
    }

    // A file with a UTF-16 mark cut short by one byte is still read as
    // UTF-16, its cut last unit completed with a zero byte.
    void cutMarkedUtf16KeepsItsReading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Chopping removes the high byte 00 of the final '\n' (0A 00). Completing it with zero
        // restores 0A 00, so the newline stays.
        QTest::newRow("UTF-16LE with mark cut in its last unit")
            << QByteArray("\xFF\xFE") + Utf16Bytes(u"Caf\u00E9 \u6771\u4EAC \U0001F600\n"_qs, true).chopped(1)
            << u"Caf\u00E9 \u6771\u4EAC \U0001F600\n"_qs;
        QTest::newRow("UTF-16BE with mark cut in its last unit")
            << QByteArray("\xFE\xFF") + Utf16Bytes(u"Caf\u00E9\n"_qs, false).chopped(1) << u"Caf\u00E9"_qs;
    }
    void cutMarkedUtf16KeepsItsReading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(rtl::DecodeStatementText(bytes).Text, text);
    }
};

// This macro supplies main with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestTextKind)
#include "test_text_kind.moc"
