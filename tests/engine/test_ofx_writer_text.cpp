/*
 * Checks how the OFX writer turns dates and text into OFX output. ClockScope fixes the current
 * time and UTC offset for its lifetime, and SelectOfxTarget picks the target by its list name;
 * OFXDateToStr's format and its bracketed zone suffix depend on both. The text checks cover
 * NormalizeASCII under the chosen encoding, EscapeOFXString, and AddOFXTag, which trims, escapes
 * and flattens a value into one tag line. Each test starts from a fresh EngineScope, so the
 * target, encoding and CloseAllTags settings made here do not carry over.
 */
#include "clock_scope.h"
#include "engine_scope.h"
#include "ofx/writer/ofx_writer.h"
#include "ofx/writer/ofx_writer_options.h"
#include "writer_support.h"

#include <QtTest>
#include <memory>

namespace {
// 5 March 2024 14:07:09 local time.
rtl::TDateTime Sample() { return DateTimeOf(2024, 3, 5, 14, 7, 9); }
} // namespace

class TestOfxWriterText : public QObject {
    Q_OBJECT
    std::unique_ptr<EngineScope> FEngine;
private slots:
    void init() { FEngine = std::make_unique<EngineScope>(); }
    void cleanup() { FEngine.reset(); }

    // The suffix is the offset in whole hours, cut toward zero and capped at 12. For example,
    // 5*3600+1800 = 19800 s is 5.5 h and writes [5], -12600 s is -3.5 h and writes [-3], and 14 h
    // writes [12].
    void zoneSuffix_data()
    {
        QTest::addColumn<int>("offsetSeconds");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("UTC+1") << 3600 << "[1]";
        QTest::newRow("UTC itself") << 0 << "[0]";
        QTest::newRow("half hour east is cut") << 5 * 3600 + 1800 << "[5]";
        QTest::newRow("half hour west is cut toward zero") << -(3 * 3600 + 1800) << "[-3]";
        QTest::newRow("west of UTC") << -5 * 3600 << "[-5]";
        QTest::newRow("beyond 12 hours east") << 13 * 3600 << "[12]";
        QTest::newRow("UTC+14 also 12") << 14 * 3600 << "[12]";
        // Half an hour west is cut to zero, and the suffix reads [0].
        QTest::newRow("under an hour west") << -1800 << "[0]";
    }
    void zoneSuffix()
    {
        QFETCH(int, offsetSeconds);
        QFETCH(QString, suffix);
        ClockScope clock(Sample(), offsetSeconds);
        QCOMPARE(TOFXWriter::OFXDateToStr(Sample(), QString()), QStringLiteral("20240305140709.000") + suffix);
    }

    void offsetUnknownCountsZero()
    {
        // With the offset flagged as unknown, the writer writes [0] rather than the 7200 s it was
        // given.
        ClockScope clock(Sample(), 7200, false);
        QCOMPARE(TOFXWriter::OFXDateToStr(Sample(), QString()), QStringLiteral("20240305140709.000[0]"));
    }

    // Regular OFX, Dominio and Xero append the zone suffix, while MS Money 99 and PeachTree do
    // not. PeachTree always writes the date alone, whereas Regular OFX honours a caller's format
    // such as YYYYMMDD.
    void targetFormats_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("callerFormat");
        QTest::addColumn<QString>("text");
        QTest::newRow("regular") << "Regular OFX" << "" << "20240305140709.000[1]";
        QTest::newRow("regular keeps the caller's format") << "Regular OFX" << "YYYYMMDD" << "20240305[1]";
        QTest::newRow("PeachTree date only") << "PeachTree" << "" << "20240305";
        QTest::newRow("PeachTree overrides the caller") << "PeachTree" << "YYYYMMDDHHNNSS" << "20240305";
        QTest::newRow("MS Money 99 without suffix") << "MS Money 99" << "" << "20240305140709";
        QTest::newRow("Dominio with suffix") << QStringLiteral(u"Domínio Contábil") << "" << "20240305140709[1]";
        QTest::newRow("Xero like regular") << "Xero" << "" << "20240305140709.000[1]";
    }
    void targetFormats()
    {
        QFETCH(QString, target);
        QFETCH(QString, callerFormat);
        QFETCH(QString, text);
        ClockScope clock(Sample(), 3600);
        SelectOfxTarget(target);
        QCOMPARE(TOFXWriter::OFXDateToStr(Sample(), callerFormat), text);
    }

    void zeroDate()
    {
        ClockScope clock(DateTimeOf(2024, 7, 1, 8, 30, 0), 7200);
        // A zero date under Regular OFX is replaced by the clock's now, 1 July 2024 08:30, with
        // the 7200 s offset giving [2].
        QCOMPARE(TOFXWriter::OFXDateToStr(0, QString()), QStringLiteral("20240701083000.000[2]"));
        // Without the suffix the date is written as it stands.
        SelectOfxTarget(QStringLiteral("PeachTree"));
        QCOMPARE(TOFXWriter::OFXDateToStr(0, QString()), QStringLiteral("18991230"));
    }

    // Now, in the default format whatever the caller or the target asks for,
    // with the suffix the target writes.
    void unformattableDateGivesNow_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("callerFormat");
        QTest::addColumn<double>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("default format") << "Regular OFX" << "" << 1e9 << "20240701083000.000[2]";
        QTest::newRow("date-only format") << "Regular OFX" << "YYYYMMDD" << 1e9 << "20240701083000.000[2]";
        QTest::newRow("before year 1") << "Regular OFX" << "YYYYMMDD" << -7e5 << "20240701083000.000[2]";
        // PeachTree and MS Money 99 still drop the suffix here, but keep the .000 milliseconds
        // they otherwise omit.
        QTest::newRow("PeachTree, no suffix") << "PeachTree" << "" << 1e9 << "20240701083000.000";
        QTest::newRow("MS Money 99, no suffix") << "MS Money 99" << "" << 1e9 << "20240701083000.000";
        QTest::newRow("Dominio") << QStringLiteral(u"Domínio Contábil") << "" << 1e9 << "20240701083000.000[2]";
    }
    void unformattableDateGivesNow()
    {
        QFETCH(QString, target);
        QFETCH(QString, callerFormat);
        QFETCH(double, date);
        QFETCH(QString, text);
        ClockScope clock(DateTimeOf(2024, 7, 1, 8, 30, 0), 7200);
        SelectOfxTarget(target);
        QCOMPARE(TOFXWriter::OFXDateToStr(date, callerFormat), text);
    }

    void shortForm()
    {
        ClockScope clock(Sample(), -4 * 3600);
        QCOMPARE(TOFXWriter::OFXDateToStrShort(Sample()), QStringLiteral("20240305[-4]"));
        // The short form writes the date and suffix only; an unformattable 1e9 still falls back to
        // the full now stamp.
        QCOMPARE(TOFXWriter::OFXDateToStrShort(1e9), QStringLiteral("20240305140709.000[-4]"));
    }

    // Western replaces each non-ASCII character by '?', counting the emoji's surrogate pair as
    // one. It turns tab, CR and LF each into a blank, so "\r\n" becomes two blanks. UTF8 leaves
    // text alone, and so does "utf8", since the encoding name must match exactly.
    void normalizeAscii_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("Western folds accents") << "Western" << u"Café Müller"_qs << "Caf? M?ller";
        QTest::newRow("Western blanks tabs and breaks") << "Western" << "a\tb\r\nc" << "a b  c";
        QTest::newRow("Western one mark per emoji") << "Western" << u"x\U0001F600y"_qs << "x?y";
        QTest::newRow("UTF8 unchanged") << "UTF8" << u"Café\tx"_qs << u"Café\tx"_qs;
        QTest::newRow("lower-case utf8 is no known encoding") << "utf8" << u"Café"_qs << u"Café"_qs;
    }
    void normalizeAscii()
    {
        QFETCH(QString, encoding);
        QFETCH(QString, in);
        QFETCH(QString, out);
        TOFXWriter::SetEncoding(encoding);
        QCOMPARE(TOFXWriter::NormalizeASCII(in), out);
    }

    void escaping_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("ampersand") << "Smith & Co" << "Smith &amp; Co";
        QTest::newRow("angle brackets") << "<b>x</b>" << "&lt;b&gt;x&lt;/b&gt;";
        // The ampersand is escaped without looking for an existing entity, so "&amp;" becomes
        // "&amp;amp;".
        QTest::newRow("entity escaped once more") << "&amp;" << "&amp;amp;";
        QTest::newRow("plain") << "ACME" << "ACME";
    }
    void escaping()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(EscapeOFXString(in), out);
    }

    // AddOFXTag trims the value, writes nothing for empty or blank text, escapes markup, and turns
    // each CR and LF into a blank, as in "1\r\n2" giving "1  2". CloseAllTags adds the closing
    // tag.
    void elementLines_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("closeAll");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("value trimmed") << "  12 \t" << false << QStringList{"<CHECKNUM>12"};
        QTest::newRow("empty writes nothing") << "" << false << QStringList{};
        QTest::newRow("blank writes nothing") << " \r\n " << false << QStringList{};
        QTest::newRow("closing tag") << "12" << true << QStringList{"<CHECKNUM>12</CHECKNUM>"};
        QTest::newRow("markup in a value is escaped") << "A<1>&B" << false << QStringList{"<CHECKNUM>A&lt;1&gt;&amp;B"};
        QTest::newRow("line break inside becomes a blank") << "1\r\n2" << false << QStringList{"<CHECKNUM>1  2"};
    }
    void elementLines()
    {
        QFETCH(QString, value);
        QFETCH(bool, closeAll);
        QFETCH(QStringList, lines);
        TOFXWriter::SetCloseAllTags(closeAll);
        QStringList out;
        TOFXWriter::AddOFXTag(out, QStringLiteral("<CHECKNUM>"), value, false);
        QCOMPARE(out, lines);
    }

    void closeThisTag()
    {
        QStringList out;
        // The last argument closes this one tag even with CloseAllTags off; TransactionItemToOFX
        // trims its value and, with that flag off, adds no closing tag.
        TOFXWriter::AddOFXTag(out, QStringLiteral("<NAME>"), QStringLiteral("x"), true);
        TOFXWriter::TransactionItemToOFX(out, QStringLiteral("<MEMO>"), QStringLiteral(" y "));
        QCOMPARE(out, (QStringList{"<NAME>x</NAME>", "<MEMO>y"}));
    }

    void rowCounterCountsUp()
    {
        // The counter restarts with the engine: the first call in a fresh scope gives 1, and each
        // call adds one.
        const int first = RowCounter();
        QCOMPARE(first, 1);
        QCOMPARE(RowCounter(), 2);
    }
};

QTEST_GUILESS_MAIN(TestOfxWriterText)
#include "test_ofx_writer_text.moc"
