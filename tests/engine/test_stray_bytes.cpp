// UTF-8 text with stray bytes against 8-bit text: which reading a file gets,
// what its characters become, and that no file of the corpus or the
// fixtures reads differently from the strict rule it replaces.
#include "engine_scope.h"
#include "made_bytes.h"
#include "rtl/encoding.h"
#include "rtl/statement_text.h"
#include "rtl/stray_bytes.h"
#include "rtl/text_kind.h"

#include <QDirIterator>
#include <QFile>
#include <QStringDecoder>
#include <QtTest>
#include <random>

// Registers the encoding enum with Qt's type system so it can serve as a data column and be read
// with QFETCH.
Q_DECLARE_METATYPE(rtl::TTextEncoding)

namespace {

QByteArray Utf8(const QString &text) { return text.toUtf8(); }

// The reading before stray bytes were told apart: a mark decides, then
// UTF-16 by its pattern, then strict UTF-8, and otherwise the whole text as
// Windows-1252.
QString StrictReading(const QByteArray &bytes)
{
    QString text;
    rtl::TTextEncoding encoding;
    // The UTF-8 byte order mark is removed, and the rest is decoded without any fallback, so
    // invalid bytes become replacement characters rather than 8-bit letters.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = decoder(QByteArrayView(bytes).sliced(3));
    } else if (rtl::TryDecodeWithBom(bytes, text, encoding)) {
    } else if (const auto kind = rtl::SniffTextKind(bytes);
               kind == rtl::TTextKind::Utf16LE || kind == rtl::TTextKind::Utf16BE) {
        text = rtl::DecodeUtf16Text(bytes, kind);
    } else {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = decoder(bytes);
        // One error anywhere sends the whole file to Windows-1252, including its valid UTF-8
        // sequences.
        if (decoder.hasError()) text = rtl::DecodeWindows1252(bytes);
    }
    // Runs on the result of every branch above.
    rtl::DropNulCharacters(text, bytes);
    return text;
}

// Each character found by Qt's own strict decoder on the shortest run of
// bytes it accepts as one character; a byte that starts none is its
// Windows-1252 character.
QString BytewiseReading(const QByteArray &bytes)
{
    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        qsizetype taken = 0;
        // Bytes below 0x80 are never tried as the start of a sequence. They go straight to the
        // one-byte case.
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
            // Tries lengths 2, 3 and 4 in that order, stops at the first accepted length, and
            // never reads past the end.
            for (qsizetype n = 2; n <= 4 && i + n <= bytes.size() && taken == 0; ++n) {
                const QByteArray chunk = bytes.mid(i, n);
                // A mark is a character here, not a mark.
                QStringDecoder decoder(QStringDecoder::Utf8,
                                       QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
                const QString one = decoder(chunk);
                // A chunk is accepted only if Qt finds no error, yields exactly one code point,
                // and re-encodes to the very same bytes. Anything Qt decodes differently from its
                // input is rejected.
                if (!decoder.hasError() && one.toUcs4().size() == 1 && one.toUtf8() == chunk) {
                    text += one;
                    taken = n;
                }
            }
        }
        if (taken == 0) {
            // A byte that starts no accepted sequence, including every ASCII byte, becomes its
            // single Windows-1252 character.
            text += rtl::Windows1252Char(static_cast<unsigned char>(bytes[i]));
            taken = 1;
        }
        i += taken;
    }
    return text;
}

// A one-record bank statement in valid UTF-8 with two accented letters, which junkTailKeepsUtf8
// puts in front of its random tails.
const QString kUtf8Head = u"!Type:Bank\nD01/02/2024\nT1.00\nPCaf\u00E9 M\u00FCller\n^\n"_qs;

} // namespace

class TestStrayBytes : public QObject {
    Q_OBJECT
private slots:
    void readings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<rtl::TTextEncoding>("encoding");
        // Short names keep the rows on one line: U for plain UTF-8, S for UTF-8 with stray bytes,
        // W for Windows-1252, and M for a UTF-8 mark.
        const auto U = rtl::TTextEncoding::Utf8;
        const auto S = rtl::TTextEncoding::Utf8WithStrayBytes;
        const auto W = rtl::TTextEncoding::Windows1252;
        const auto M = rtl::TTextEncoding::Utf8Bom;
        const QString record = u"!Type:Bank\nD01/02/2024\nT1.00\nPCaf\u00E9\n^\n"_qs;

        // One byte that fits no sequence is enough for S. It is read as its 8-bit character, and
        // the valid UTF-8 before it is kept.
        QTest::newRow("valid UTF-8 with one FF byte at the end")
            << Utf8(record) + "\xFF" << record + u"\u00FF"_qs << S;
        QTest::newRow("valid UTF-8 with an end-of-file mark and FF")
            << Utf8(record) + "\x1A\xFF" << record + u"\u001A\u00FF"_qs << S;
        // The replace turns the UTF-8 en dash into its single 8-bit byte, and the row expects that
        // byte to read back as the same dash.
        QTest::newRow("one stray byte inside a UTF-8 line")
            << Utf8(u"PCaf\u00E9 \u2013 Bar\nPM\u00FCller"_qs).replace("\xE2\x80\x93", "\x96")
            << u"PCaf\u00E9 \u2013 Bar\nPM\u00FCller"_qs << S;
        QTest::newRow("a line pasted from an 8-bit file into UTF-8")
            << Utf8(u"PCaf\u00E9\nPZ\u00FCrich\n"_qs) + "PCaf\xE9\n" << u"PCaf\u00E9\nPZ\u00FCrich\nPCaf\u00E9\n"_qs << S;
        // Each byte of a sequence cut off by the end of the file is read as its own 8-bit
        // character: the two bytes give U+00E2 and U+201A.
        QTest::newRow("sequence cut by the end of the file")
            << Utf8(u"PCaf\u00E9\nPM"_qs) + "\xC3" << u"PCaf\u00E9\nPM\u00C3"_qs << S;
        QTest::newRow("three-byte sequence cut by the end of the file")
            << Utf8(u"PCaf\u00E9\nT"_qs) + "\xE2\x82" << u"PCaf\u00E9\nT\u00E2\u201A"_qs << S;
        // The overlong pair is not accepted as one character, so each of its two bytes is read
        // separately.
        QTest::newRow("overlong form beside UTF-8 is two stray bytes")
            << Utf8(u"PCaf\u00E9\n"_qs) + "P\xC0\xAF\n" << u"PCaf\u00E9\nP\u00C0\u00AF\n"_qs << S;
        QTest::newRow("encoded surrogate beside UTF-8 is three stray bytes")
            << Utf8(u"PCaf\u00E9\n"_qs) + "P\xED\xA0\x80\n" << u"PCaf\u00E9\nP\u00ED\u00A0\u20AC\n"_qs << S;
        QTest::newRow("code point above U+10FFFF is stray bytes")
            << Utf8(u"P\U0001F600 ok\n"_qs) + "\xF4\x90\x80\x80\n" << u"P\U0001F600 ok\n\u00F4\u0090\u20AC\u20AC\n"_qs
            << S;
        QTest::newRow("four-byte character beside a stray byte")
            << Utf8(u"P\U0001F600 ok\n"_qs) + "\xFF\n" << u"P\U0001F600 ok\n\u00FF\n"_qs << S;

        // Text with no valid multi-byte sequence at all reads as Windows-1252 throughout.
        QTest::newRow("Windows-1252 accents")
            << QByteArray("PCaf\xE9 M\xFCller\n") << u"PCaf\u00E9 M\u00FCller\n"_qs << W;
        QTest::newRow("Latin-1 accents") << QByteArray("PStra\xDF" "e \xE0 Z\xFCrich") << u"PStra\u00DFe \u00E0 Z\u00FCrich"_qs
                                         << W;
        QTest::newRow("Windows-1252 en dash and accents") << QByteArray("Cr\xE8me \x96 T\x96" "5")
                                                          << u"Cr\u00E8me \u2013 T\u2013" "5"_qs << W;
        QTest::newRow("random bytes that look like accented capitals after a UTF-8 word")
            << Utf8(u"PCaf\u00E9\n^\n"_qs) + "\x3F\xC9\x53\xD8\xD2\x78\x37\xF4"
            << u"PCaf\u00E9\n^\n?\u00C9S\u00D8\u00D2x7\u00F4"_qs << S;
        QTest::newRow("8-bit pair that looks like UTF-8 stays 8-bit beside three accented words")
            << QByteArray("PCAF\xC9\x96" "BAR\nPM\xFCller Z\xFCrich\nPCaf\xE9\n")
            << u"PCAF\u00C9\u2013BAR\nPM\u00FCller Z\u00FCrich\nPCaf\u00E9\n"_qs << W;
        QTest::newRow("8-bit pair that looks like UTF-8 stays 8-bit beside two accented words")
            << QByteArray("PCAF\xC9\x96" "BAR\nPM\xFCller Z\xFCrich\n") << u"PCAF\u00C9\u2013BAR\nPM\u00FCller Z\u00FCrich\n"_qs
            << W;
        // One UTF-8 character against two 8-bit letters still gives S.
        QTest::newRow("twice as many 8-bit letters as UTF-8 characters is UTF-8")
            << QByteArray("PCaf\xC3\xA9\nPM\xFCller\nPZ\xFCrich\n") << u"PCaf\u00E9\nPM\u00FCller\nPZ\u00FCrich\n"_qs
            << S;
        // With three 8-bit letters against one UTF-8 character, the file is W, and the valid pair
        // itself is read as two 8-bit characters.
        QTest::newRow("8-bit lines outnumber the UTF-8 one more than twice")
            << QByteArray("PCaf\xC3\xA9\nPM\xFCller\nPZ\xFCrich\nPCr\xE8me\n")
            << u"PCaf\u00C3\u00A9\nPM\u00FCller\nPZ\u00FCrich\nPCr\u00E8me\n"_qs << W;
        // Stray bytes with no valid UTF-8 character beside them are plain 8-bit text.
        QTest::newRow("only stray bytes and no UTF-8 character")
            << QByteArray("P\xC0\xAF\n\xFF") << u"P\u00C0\u00AF\n\u00FF"_qs << W;
        QTest::newRow("cut sequence alone") << QByteArray("PM\xC3") << u"PM\u00C3"_qs << W;

        // Valid UTF-8 is read as UTF-8 even under a header that names the 1252 charset.
        QTest::newRow("UTF-8 under a CHARSET:1252 header")
            << Utf8(u"OFXHEADER:100\nCHARSET:1252\n<NAME>Caf\u00E9\n"_qs) << u"OFXHEADER:100\nCHARSET:1252\n<NAME>Caf\u00E9\n"_qs
            << U;
        QTest::newRow("8-bit text under a CHARSET:1252 header")
            << QByteArray("OFXHEADER:100\nCHARSET:1252\n<NAME>CAF\xC9\x96" "BAR\n<MEMO>M\xFCller Caf\xE9 Cr\xE8me\n")
            << u"OFXHEADER:100\nCHARSET:1252\n<NAME>CAF\u00C9\u2013BAR\n<MEMO>M\u00FCller Caf\u00E9 Cr\u00E8me\n"_qs << W;

        // The mark decides the encoding even when the bytes after it are 8-bit or contain a stray
        // byte. The rows expect the mark removed and each stray byte read as its 8-bit character.
        QTest::newRow("UTF-8 mark with a stray byte") << "\xEF\xBB\xBF" + Utf8(u"PCaf\u00E9\n"_qs) + "\xFF"
                                                      << u"PCaf\u00E9\n\u00FF"_qs << M;
        QTest::newRow("UTF-8 mark over 8-bit text") << QByteArray("\xEF\xBB\xBFPCaf\xE9 M\xFCller")
                                                    << u"PCaf\u00E9 M\u00FCller"_qs << M;
        // CRLF line ends do not change how the stray byte on its own line is read.
        QTest::newRow("CRLF lines with a stray byte")
            << Utf8(u"PCaf\u00E9\r\n^\r\n"_qs) + "\xFF\r\n" << u"PCaf\u00E9\r\n^\r\n\u00FF\r\n"_qs << S;
    }
    void readings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(rtl::TTextEncoding, encoding);
        // DecodeStatementText returns both the text and the encoding it chose, and each row checks
        // both.
        const rtl::TStatementText read = rtl::DecodeStatementText(bytes);
        QCOMPARE(read.Text, text);
        QCOMPARE(read.Encoding, encoding);
    }

    // The UTF-8 and the 8-bit reading of the same bytes, told apart by what
    // each would show: an accented capital before a quote, a dash or an
    // ellipsis is 8-bit text, not a letter of IPA or Latin Extended-B; a
    // stray byte on the line of a file's only UTF-8 characters leaves them
    // UTF-8.
    void readingsToldApartByWhatTheyShow_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<rtl::TTextEncoding>("encoding");
        const auto U = rtl::TTextEncoding::Utf8;
        const auto S = rtl::TTextEncoding::Utf8WithStrayBytes;
        const auto W = rtl::TTextEncoding::Windows1252;
        // The prefix is pure ASCII, so its Latin-1 reading is also the expected text.
        const QByteArray qif("!Type:Bank\nD01/02/2024\nT-3.99\n");
        const QString qifText = QString::fromLatin1(qif);

        // Windows-1252 files whose capitals before marks make valid pairs.
        QTest::newRow("accented capital before a closing quote, one accented word")
            << qif + "PCAF\xC9\x92S\n^\nD01/03/2024\nT-2.50\nPCr\xE8me\n^\n"
            << qifText + u"PCAF\u00C9\u2019S\n^\nD01/03/2024\nT-2.50\nPCr\u00E8me\n^\n"_qs << W;
        QTest::newRow("accented capital before an en dash, one accented word")
            << qif + "PCAF\xC9\x96" "BAR\n^\nPCr\xE8me\n^\n" << qifText + u"PCAF\u00C9\u2013BAR\n^\nPCr\u00E8me\n^\n"_qs << W;
        QTest::newRow("accented capital before an ellipsis beside a look-alike line")
            << qif + "PL\x92\xC9T\xC9\x85\nMCAF\xC9\x96" "BAR\n^\n"
            << qifText + u"PL\u2019\u00C9T\u00C9\u2026\nMCAF\u00C9\u2013BAR\n^\n"_qs << W;
        QTest::newRow("look-alike pairs outnumber the accented words")
            << qif + "PCAF\xC9\x92S\nMCAF\xC9\x96" "BAR\nMN\xC9\xB0 5 ET\xC9\xAE\nPCr\xE8me\n"
            << qifText + u"PCAF\u00C9\u2019S\nMCAF\u00C9\u2013BAR\nMN\u00C9\u00B0 5 ET\u00C9\u00AE\nPCr\u00E8me\n"_qs << W;
        QTest::newRow("sharp s before a no-break space")
            << qif + "PSTRA\xDF\xA0" "12\nPM\xFCller\n" << qifText + u"PSTRA\u00DF\u00A0" "12\nPM\u00FCller\n"_qs << W;
        QTest::newRow("Spanish capital before an ellipsis")
            << qif + "PPAG\xD3\x85\nPCami\xF3n\n" << qifText + u"PPAG\u00D3\u2026\nPCami\u00F3n\n"_qs << W;
        QTest::newRow("accent beside a dash on a line of its own words")
            << qif + "PCAF\xC9\x96" "BAR \x96 Cr\xE8me Br\xFBl\xE9" "e\n"
            << qifText + u"PCAF\u00C9\u2013BAR \u2013 Cr\u00E8me Br\u00FBl\u00E9e\n"_qs << W;
        // Even a file that is valid UTF-8 reads as W when its only multi-byte pair is a capital
        // before a closing quote.
        QTest::newRow("valid UTF-8 whose only pair is a capital before a quote")
            << qif + "PCAF\xC9\x92S\n^\n" << qifText + u"PCAF\u00C9\u2019S\n^\n"_qs << W;
        // The same kind of look-alike next to a character that only UTF-8 explains stays U.
        QTest::newRow("valid UTF-8 look-alike beside real UTF-8 stays UTF-8")
            << qif + Utf8(u"PCAF\u0256BAR L\u2019\u00C9T\u00C9\n"_qs) << qifText + u"PCAF\u0256BAR L\u2019\u00C9T\u00C9\n"_qs << U;
        QTest::newRow("valid UTF-8 Romanian capitals stay UTF-8")
            << qif + Utf8(u"PBUCURE\u0218TI \u021AARA\n"_qs) << qifText + u"PBUCURE\u0218TI \u021AARA\n"_qs << U;
        QTest::newRow("Latin-1 accents only") << qif + "PCaf\xE9 M\xFCller\n" << qifText + u"PCaf\u00E9 M\u00FCller\n"_qs << W;

        // UTF-8 files whose only accented words share a line with a stray byte.
        QTest::newRow("FF after the only accented payee, no line end")
            << qif + Utf8(u"PCaf\u00E9 M\u00FCller"_qs) + "\xFF" << qifText + u"PCaf\u00E9 M\u00FCller\u00FF"_qs << S;
        QTest::newRow("8-bit en dash inside the only accented payee")
            << qif + Utf8(u"PCaf\u00E9 "_qs) + "\x96 Bar\n^\n" << qifText + u"PCaf\u00E9 \u2013 Bar\n^\n"_qs << S;
        QTest::newRow("OFX 2 in UTF-8 with FF inside a name")
            << Utf8(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OFX><NAME>Caf\u00E9 M\u00FCller"_qs) + "\xFF</NAME></OFX>\n"
            << u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OFX><NAME>Caf\u00E9 M\u00FCller\u00FF</NAME></OFX>\n"_qs << S;
        // The NUL block splits the é between its two bytes. The row expects the NULs dropped and
        // the two bytes joined again, and the file counted as plain UTF-8.
        QTest::newRow("NUL block cutting the only accented character")
            << qif + "PCaf\xC3" + QByteArray(40, '\0') + "\xA9 M\xC3\xBCller\n^\n"
            << qifText + u"PCaf\u00E9 M\u00FCller\n^\n"_qs << U;
        QTest::newRow("NUL block and a stray byte in the only accented payee")
            << qif + "PCaf\xC3" + QByteArray(40, '\0') + "\xA9 M\xC3\xBCller \x96 x\n^\n"
            << qifText + u"PCaf\u00E9 M\u00FCller \u2013 x\n^\n"_qs << S;
        QTest::newRow("UTF-8 capitals before marks with a stray byte")
            << qif + Utf8(u"PCAF\u00C9\u2019S L\u2019\u00C9T\u00C9\u2026"_qs) + "\x96\n"
            << qifText + u"PCAF\u00C9\u2019S L\u2019\u00C9T\u00C9\u2026\u2013\n"_qs << S;
        QTest::newRow("Turkish dotted capital with a stray byte on another line")
            << qif + Utf8(u"P\u0130stanbul\n^\n"_qs) + "\xFF" << qifText + u"P\u0130stanbul\n^\n\u00FF"_qs << S;
        QTest::newRow("Polish capitals before a stray byte")
            << qif + Utf8(u"PZA\u0141\u00D3\u017B \u015ALE"_qs) + "\x96\n"
            << qifText + u"PZA\u0141\u00D3\u017B \u015ALE\u2013\n"_qs << S;
        // Each script gets two rows: one with a 0x92 byte after its words, expected to read as a
        // right quote, and one ending with a lone FF.
        const std::pair<const char *, QString> scripts[] = {
            {"Polish", u"Za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105 \u0141\u00F3d\u017A"_qs},
            {"Greek", u"\u0391\u03B8\u03AE\u03BD\u03B1"_qs},
            {"Cyrillic", u"\u0412\u043A\u0443\u0441\u0432\u0438\u043B\u043B"_qs},
            {"Chinese", u"\u6771\u4EAC"_qs},
            {"Romanian", u"Bucure\u0219ti"_qs},
            {"Vietnamese", u"Ng\u01B0\u1EDDi Vi\u1EC7t"_qs}};
        for (const auto &[script, words] : scripts) {
            QTest::newRow(qPrintable(QStringLiteral("%1 payee with a stray byte on its line").arg(QLatin1String(script))))
                << qif + Utf8(u'P' + words) + "\x92s\n^\n" << qifText + u'P' + words + u"\u2019s\n^\n"_qs << S;
            QTest::newRow(qPrintable(QStringLiteral("%1 payee before FF").arg(QLatin1String(script))))
                << qif + Utf8(u'P' + words) + "\xFF" << qifText + u'P' + words + u"\u00FF"_qs << S;
        }
    }
    // QFETCH reads the current row of whichever data function belongs to the running slot, so the
    // same body checks this table, whose columns match readings_data.
    void readingsToldApartByWhatTheyShow() { readings(); } // the same check on its own table

    // A statement with a long junk tail: the records before it
    // keep their accents, whatever the tail.
    void junkTailKeepsUtf8_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<unsigned>("seed");
        // Five sizes times forty seeds gives 200 rows.
        for (const qsizetype size : {1, 7, 100, 1000, 5000})
            for (unsigned seed = 1; seed <= 40; ++seed)
                QTest::newRow(qPrintable(QStringLiteral("%1 random bytes, seed %2").arg(size).arg(seed)))
                    << size << seed;
    }
    void junkTailKeepsUtf8()
    {
        QFETCH(qsizetype, size);
        QFETCH(unsigned, seed);
        // RandomBytes receives the row's size and seed, so a failing row can be rerun on its own.
        const QByteArray bytes = Utf8(kUtf8Head) + RandomBytes(size, seed);
        const QString text = rtl::DecodeStatementText(bytes).Text;
        // Only the prefix is checked, since the tail may be read either way. The message shows the
        // start of the decoded text.
        QVERIFY2(text.startsWith(kUtf8Head), qPrintable(text.left(kUtf8Head.size())));
    }

    // Valid sequences read as UTF-8 and every other byte as its Windows-1252
    // character, checked against Qt's decoder one character at a time.
    void strayBytesReadOneByOne_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("random bytes") << RandomBytes(20'000, 7);
        QTest::newRow("high bytes only") << [] {
            QByteArray b = RandomBytes(20'000, 8);
            // Setting the top bit of every byte leaves no ASCII, so every byte is either part of a
            // sequence or a stray.
            for (char &c : b) c = char(c | 0x80);
            return b;
        }();
        QTest::newRow("every lead byte with every second byte") << [] {
            QByteArray b;
            for (int lead = 0x80; lead <= 0xFF; ++lead)
                for (int next = 0x70; next <= 0xFF; ++next) b += char(lead), b += char(next), b += "\xBF\xBF" "a";
            return b;
        }();
    }
    void strayBytesReadOneByOne()
    {
        QFETCH(QByteArray, bytes);
        const QString got = rtl::DecodeUtf8WithStrayBytes(bytes), expected = BytewiseReading(bytes);
        qsizetype at = 0;
        while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
        QCOMPARE(got.mid(at, 8), expected.mid(at, 8));
        QCOMPARE(got.size(), expected.size());
        const QString valid = u"Caf\u00E9 \u20AC \U0001F600 \u6771"_qs;
        // Bytes that are valid UTF-8 throughout must decode exactly as written.
        QCOMPARE(rtl::DecodeUtf8WithStrayBytes(valid.toUtf8()), valid);
    }

    // Statements made of random records, in UTF-8 with stray bytes or in
    // Windows-1252 with pairs that look like UTF-8, each read the way it was
    // written.
    void randomMixes()
    {
        const QStringList words{u"Caf\u00E9"_qs, u"M\u00FCller"_qs, u"Z\u00FCrich"_qs, u"cr\u00E8me"_qs,
                                u"Stra\u00DFe"_qs, u"Espa\u00F1a"_qs, u"na\u00EFve"_qs, u"Bj\u00F6rk"_qs};
        // The fixed seed makes every run build the same 400 statements, so a failing round number
        // can be reproduced.
        std::mt19937 random(20240615);
        // Answers a value from 0 to n − 1.
        const auto pick = [&](qsizetype n) { return qsizetype(random() % quint32(n)); };
        for (int round = 0; round < 400; ++round) {
            QString statement = QStringLiteral("!Type:Bank\n");
            // Each statement has 1 to 12 records.
            const qsizetype records = 1 + pick(12);
            for (qsizetype r = 0; r < records; ++r)
                statement += QStringLiteral("D01/02/2024\nT-1.00\nP%1 %2\n^\n").arg(words.at(pick(words.size())),
                                                                                   words.at(pick(words.size())));
            // UTF-8 with stray bytes: a junk tail, a stray byte, 8-bit lines
            // fewer than the records, a character cut by the end.
            QByteArray utf8 = Utf8(statement);
            QString expected = statement;
            // Appends from 0 to records − 1 lines of 8-bit text, so there are always fewer of them
            // than UTF-8 payee lines.
            for (qsizetype k = pick(records); k > 0; --k) {
                const QString pasted = QStringLiteral("M%1\n").arg(words.at(pick(words.size())));
                utf8 += pasted.toLatin1();
                expected += pasted;
            }
            // A stray byte on the line of an accented payee.
            if (pick(2) == 0) {
                // indexOf("\nP") finds the start of the first payee line, and the next newline
                // after it marks where that line ends. The stray byte goes just before that
                // newline.
                const qsizetype at = utf8.indexOf('\n', utf8.indexOf("\nP") + 1);
                const char stray[] = {'\x96', '\x92', '\xFF', '\xA0'};
                const char one = stray[pick(4)];
                utf8.insert(at, one);
                // The byte offset is mapped to a UTF-16 offset by decoding the valid UTF-8 before
                // it. Accented letters take two bytes but one code unit, so the byte offset alone
                // would insert at the wrong place.
                expected.insert(QString::fromUtf8(utf8.left(at)).size(), rtl::Windows1252Char(static_cast<unsigned char>(one)));
            }
            // The tail is one of four things: random bytes, a lone FF, a cut three-byte sequence,
            // or a run of 0x1A bytes.
            switch (pick(4)) {
            case 0: utf8 += RandomBytes(1 + pick(3000), unsigned(round)); break;
            case 1: utf8 += "\xFF"; break;
            case 2: utf8 += "\xE2\x82"; break;
            default: utf8 += QByteArray(1 + pick(40), '\x1A');
            }
            // Only the prefix must match, since the reading of a random tail is not fixed.
            QVERIFY2(rtl::DecodeStatementText(utf8).Text.startsWith(expected), qPrintable(QString::number(round)));

            // The same statement in Windows-1252, with lines whose accented
            // capital before a dash or a quote looks like UTF-8, up to twice
            // as many as the records.
            QByteArray eightBit = statement.toLatin1();
            const char *lookAlikes[] = {"PCAF\xC9\x96" "BAR\n", "PSTRA\xDF\xA0" "1\n", "MRU\xC9\x92S\n",
                                        "PL\x92\xC9T\xC9\x85\n", "MN\xC9\xB0 5\n", "PPAG\xD3\x85\n", "MCAF\xC9\xAE\n"};
            // Adds from 0 to 2 × records look-alike lines, at most twice the number of accented
            // payee lines.
            for (qsizetype k = pick(2 * records + 1); k > 0; --k) eightBit += lookAlikes[pick(7)];
            // However many look-alikes there are, the whole statement must read as Windows-1252.
            QCOMPARE(rtl::DecodeStatementText(eightBit).Text, rtl::DecodeWindows1252(eightBit));
        }
    }

    // Every file of the corpus and the fixtures reads as the strict rule read
    // it, but for the fixtures made to show UTF-8 with stray bytes and the
    // files made to hold no text.
    void corpusAndFixturesReadAsBefore()
    {
        // These fixtures must read as the one-character-at-a-time rule reads them once their NUL
        // bytes are removed.
        const QStringList strayFixtures{QStringLiteral("utf8-stray-byte-at-end.qif"),
                                        QStringLiteral("utf8-junk-tail.qif"),
                                        QStringLiteral("utf8-stray-byte-beside-accents.qif"),
                                        QStringLiteral("utf8-stray-byte-in-name.ofx"),
                                        QStringLiteral("utf8-nul-block-in-payee.qif")};
        // These files must be reported as NotText instead of being decoded.
        const QStringList notText{QStringLiteral("picture-renamed.ofx"), QStringLiteral("picture-renamed.qif"),
                                  QStringLiteral("archive-renamed.qfx")};
        int files = 0, strayFiles = 0;
        // Called with an empty name, the path helpers give the two roots that the walk covers,
        // subdirectories included.
        for (const QString &root : {CorpusPath(QString()), FixturePath(QString())}) {
            QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                QFile f(path);
                QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
                const QByteArray bytes = f.readAll();
                ++files;
                // Matching is by file name only, so a listed name counts in any subdirectory.
                if (notText.contains(it.fileName())) {
                    QCOMPARE(rtl::DecodeStatementText(bytes).Encoding, rtl::TTextEncoding::NotText);
                    continue;
                }
                if (strayFixtures.contains(it.fileName())) {
                    // NUL bytes are removed before the bytewise reading, because
                    // DecodeStatementText drops NUL characters.
                    QCOMPARE(rtl::DecodeStatementText(bytes).Text, BytewiseReading(QByteArray(bytes).replace('\0', "")));
                    ++strayFiles;
                    continue;
                }
                // Every other file must come out character for character as the strict rule read
                // it.
                QVERIFY2(rtl::DecodeStatementText(bytes).Text == StrictReading(bytes), qPrintable(path));
            }
        }
        // The file count guards against a wrong or empty root that would let the loop pass with
        // nothing checked.
        QVERIFY(files > 150);
        // Each listed stray fixture must be met exactly once. A missing or duplicated one changes
        // the count.
        QCOMPARE(strayFiles, strayFixtures.size());
    }
};

// Builds main with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestStrayBytes)
#include "test_stray_bytes.moc"
