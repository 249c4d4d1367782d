// The settings store: value forms, the file format, reading rules, string
// lists, failures to write, and the choice of the settings folder.
#include "engine_scope.h"
#include "platform/storage.h"
#include "rtl/datetime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Every file the store writes begins with this UTF-8 mark. A store with no values writes only
// these three bytes, as assignCreatesFileAtOnce shows.
const QByteArray kBom("\xEF\xBB\xBF");

// Returns "<unreadable>" when the file cannot be opened, so a missing file never matches an
// expected empty content.
QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// QVERIFY inside a void helper returns only from the helper on failure, so the calling test keeps
// running. Truncate makes any earlier content go away.
void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Builds format settings from LocaleScope::Settings with the given decimal separator and 2024,
// then replaces the short date format and the date separator. Rows in readForms expect a date
// without a year to read as 2024.
rtl::TFormatSettings Locale(QChar decimal, const QString &shortDate = QStringLiteral("M/d/yyyy"), QChar dateSep = u'/')
{
    rtl::TFormatSettings s = LocaleScope::Settings(decimal, 2024);
    s.ShortDateFormat = shortDate;
    s.DateSeparator = dateSep;
    return s;
}
} // namespace

// All tests share one temporary folder, FDir. init empties it before each test function, and Path
// names files inside it, with "s.ini" as the default.
class TestStorage : public QObject {
    Q_OBJECT

    QTemporaryDir FDir;
    QString Path(const QString &name = QStringLiteral("s.ini")) const { return FDir.filePath(name); }

private slots:
    // Runs before each test function. Removing and recreating the folder makes sure no file from
    // an earlier test is found or linked.
    void init() { QVERIFY(FDir.isValid()); QDir(FDir.path()).removeRecursively(); QDir().mkpath(FDir.path()); }

    // Without AssignFile, writes, deletes and Flush are accepted but keep nothing. Every read
    // returns its default, and both names are empty.
    void storeWithoutFile()
    {
        TStorage s;
        s.WriteString("k", "v");
        s.WriteInteger("i", 5);
        s.DeleteValue("k");
        s.Flush();
        QCOMPARE(s.ReadString("k", "def"), QString("def"));
        QCOMPARE(s.ReadInteger("i", 7), 7);
        QCOMPARE(s.ReadBoolean("b", true), true);
        QCOMPARE(s.ReadFloat("f", 2.5), 2.5);
        QCOMPARE(s.ReadDate("d", 42.0), 42.0);
        QCOMPARE(s.ValueStored("k"), false);
        QStringList untouched{"keep"};
        // With no stored key, ReadStringList leaves the caller's list as it was rather than
        // clearing it.
        s.ReadStringList("l", untouched);
        QCOMPARE(untouched, QStringList{"keep"});
        QCOMPARE(s.FileName(), QString());
        QCOMPARE(s.StorageFolder(), QString());
    }

    void assignCreatesFileAtOnce()
    {
        TStorage s;
        // AssignFile writes the file at once, even though no value has been written yet.
        s.AssignFile(Path());
        QCOMPARE(ReadBytes(Path()), kBom);
        QCOMPARE(s.FileName(), Path());
        // The storage folder is the file's folder with a trailing '/'.
        QCOMPARE(s.StorageFolder(), FDir.path() + "/");
    }

    // How each typed value is written after "=".
    void writtenForms_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QString>("written");
        QTest::newRow("string unchanged, blanks kept") << "string" << "  a b  " << QChar('.') << "  a b  ";
        QTest::newRow("negative integer") << "integer" << "-42" << QChar('.') << "-42";
        QTest::newRow("boolean true is 1") << "boolean" << "1" << QChar('.') << "1";
        QTest::newRow("boolean false is 0") << "boolean" << "0" << QChar('.') << "0";
        QTest::newRow("float with point") << "float" << "1.5" << QChar('.') << "1.5";
        QTest::newRow("float with decimal comma") << "float" << "-1.25" << QChar(',') << "-1,25";
        // Floats are written with 15 significant digits in their shortest form, so
        // 0.30000000000000004 rounds to 0.3.
        QTest::newRow("float shortest of 15 digits") << "float" << "0.30000000000000004" << QChar('.') << "0.3";
        QTest::newRow("whole float has no separator") << "float" << "12" << QChar('.') << "12";
        // Negative zero is written as "0", without a sign.
        QTest::newRow("zero") << "float" << "-0" << QChar('.') << "0";
        QTest::newRow("small value still fixed") << "float" << "0.00001" << QChar('.') << "0.00001";
        // 0.00001 stays in fixed form while 0.00000015 switches to exponent form, and the exponent
        // form uses the locale's decimal comma: "1,5E-7".
        QTest::newRow("smaller value in exponent form") << "float" << "0.00000015" << QChar(',') << "1,5E-7";
        QTest::newRow("large value in exponent form") << "float" << "1e20" << QChar('.') << "1E20";
        QTest::newRow("15 digits stay fixed") << "float" << "123456789012345" << QChar('.') << "123456789012345";
        // 1234567890123456789 has 19 digits. It is rounded to 15 significant digits and shown in
        // exponent form, as 1.23456789012346E18.
        QTest::newRow("rounded to 15 digits") << "float" << "1234567890123456789" << QChar('.') << "1.23456789012346E18";
    }
    void writtenForms()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QChar, decimal);
        QFETCH(QString, written);
        LocaleScope locale(Locale(decimal));
        TStorage s;
        s.AssignFile(Path());
        // Each kind is sent to its own typed write under the key "k". Any kind other than the
        // three named ones is treated as a float.
        if (kind == "string") s.WriteString("k", value);
        else if (kind == "integer") s.WriteInteger("k", value.toInt());
        else if (kind == "boolean") s.WriteBoolean("k", value == "1");
        else s.WriteFloat("k", value.toDouble());
        // Each write rewrites the whole file: the mark, the [main] section, the one key, and a
        // blank line that ends the section.
        QCOMPARE(QString::fromUtf8(ReadBytes(Path())), QString::fromUtf8(kBom) + "[main]\nk=" + written + "\n\n");
    }

    void dateForms_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("written");
        QTest::newRow("month first") << "M/d/yyyy" << QChar('/') << "3/5/2024";
        QTest::newRow("day first with dots, padded") << "dd.MM.yyyy" << QChar('.') << "05.03.2024";
        QTest::newRow("year first with dashes") << "yyyy-MM-dd" << QChar('-') << "2024-03-05";
        QTest::newRow("two-digit year") << "d/M/yy" << QChar('/') << "5/3/24";
        // The month name and the blanks come from the format itself; the '/' separator is used
        // only where the format has a separator.
        QTest::newRow("blanks and a month name") << "d MMM yyyy" << QChar('/') << "5 Mar 2024";
    }
    void dateForms()
    {
        QFETCH(QString, format);
        QFETCH(QChar, separator);
        QFETCH(QString, written);
        LocaleScope locale(Locale('.', format, separator));
        TStorage s;
        s.AssignFile(Path());
        s.WriteDate("d", rtl::EncodeDate(2024, 3, 5));
        QCOMPARE(QString::fromUtf8(ReadBytes(Path())), QString::fromUtf8(kBom) + "[main]\nd=" + written + "\n\n");
        // Reading back with the same format must give the same date, so writing and parsing agree
        // for each format.
        QCOMPARE(s.ReadDate("d", 0), rtl::EncodeDate(2024, 3, 5));
    }

    // How stored text reads back as each type.
    void readForms_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("result");
        // An empty stored value reads as an empty string, not as the fallback.
        QTest::newRow("empty value is an empty string") << "string" << "" << "def" << "";
        QTest::newRow("integer with sign") << "integer" << "-12" << "99" << "-12";
        QTest::newRow("0x hexadecimal") << "integer" << "0x1F" << "99" << "31";
        QTest::newRow("0X hexadecimal") << "integer" << "0X1f" << "99" << "31";
        QTest::newRow("dollar hexadecimal") << "integer" << "$1F" << "99" << "31";
        // Hexadecimal needs a 0x, 0X or $ prefix; "1F" without one is not a number and gives the
        // fallback.
        QTest::newRow("hex digits without prefix") << "integer" << "1F" << "99" << "99";
        QTest::newRow("bare 0x") << "integer" << "0x" << "99" << "99";
        QTest::newRow("empty integer") << "integer" << "" << "99" << "99";
        QTest::newRow("trailing text") << "integer" << "12abc" << "99" << "99";
        // A value outside the 32-bit range gives the fallback rather than being cut down.
        QTest::newRow("beyond 32 bits") << "integer" << "99999999999" << "99" << "99";
        // Booleans are read as integers: any non-zero number is true and 0 is false. Words such as
        // "yes" or "true", and the empty value, give the default.
        QTest::newRow("2 is true") << "boolean" << "2" << "0" << "1";
        QTest::newRow("0 is false whatever the default") << "boolean" << "0" << "1" << "0";
        QTest::newRow("yes gives the default") << "boolean" << "yes" << "1" << "1";
        QTest::newRow("true gives the default") << "boolean" << "true" << "0" << "0";
        QTest::newRow("empty boolean gives the default") << "boolean" << "" << "1" << "1";
        QTest::newRow("float with comma locale") << "float," << "1,5" << "9" << "1.5";
        // Only the locale's decimal separator is accepted. Under a comma locale "1.5" fails, and
        // grouping and NAN are rejected too.
        QTest::newRow("point under comma locale") << "float," << "1.5" << "9" << "9";
        QTest::newRow("float exponent") << "float" << "1.5E-7" << "9" << "1.5e-07";
        QTest::newRow("float with grouping") << "float" << "1,000.5" << "9" << "9";
        QTest::newRow("float nan") << "float" << "NAN" << "9" << "9";
        QTest::newRow("date month first") << "date" << "3/5/2024" << "0" << "2024-03-05";
        QTest::newRow("date without year takes the current year") << "date" << "12/25" << "0" << "2024-12-25";
        // Two-digit years are placed near the current year 2024: "75" reads as 1975 and "30" as
        // 2030.
        QTest::newRow("two-digit year near the current year") << "date" << "1/2/75" << "0" << "1975-01-02";
        QTest::newRow("two-digit year after the current year") << "date" << "1/2/30" << "0" << "2030-01-02";
        QTest::newRow("date out of the calendar") << "date" << "2/30/2024" << "0" << "default";
        QTest::newRow("date with trailing text") << "date" << "3/5/2024x" << "0" << "default";
        QTest::newRow("date of wrong separator") << "date" << "3-5-2024" << "0" << "default";
    }
    void readForms()
    {
        QFETCH(QString, kind);
        QFETCH(QString, stored);
        QFETCH(QString, fallback);
        QFETCH(QString, result);
        // A kind that ends in ',' chooses a comma locale. Every other kind uses a point.
        LocaleScope locale(Locale(kind.endsWith(',') ? QChar(',') : QChar('.')));
        // The file holds a mark, a [main] section and the one key with the stored text.
        WriteBytes(Path(), kBom + "[main]\nk=" + stored.toUtf8() + "\n");
        TStorage s;
        s.AssignFile(Path());
        // ValueStored must be true even for an empty stored value.
        QVERIFY(s.ValueStored("k"));
        if (kind == "string") {
            QCOMPARE(s.ReadString("k", fallback), result);
        } else if (kind == "integer") {
            QCOMPARE(s.ReadInteger("k", fallback.toInt()), result.toInt());
        } else if (kind == "boolean") {
            QCOMPARE(s.ReadBoolean("k", fallback == "1"), result == "1");
        } else if (kind.startsWith("float")) {
            QCOMPARE(s.ReadFloat("k", fallback.toDouble()), result.toDouble());
        } else {
            const double d = s.ReadDate("k", -1);
            // The date fallback -1 is shown as "default"; any other result is turned into a QDate
            // and compared in ISO form.
            QCOMPARE(d == -1 ? QString("default") : rtl::ToQDate(d).toString(Qt::ISODate), result);
        }
    }

    void fileFormat()
    {
        TStorage s;
        s.AssignFile(Path());
        s.WriteString("first", "1");
        s.WriteStringList("list", {"a"});
        s.WriteInteger("second", 2);
        // Keys are matched without regard to case. The later write replaces the value in the same
        // place and takes the new spelling of the key.
        s.WriteString("FIRST", "one"); // same key: replaced in place, spelled as written last
        // The [main] entry of a list holds its count. The items go in a [main_list] section after
        // [main], numbered from 0.
        QCOMPARE(ReadBytes(Path()), kBom + "[main]\nFIRST=one\nlist=1\nsecond=2\n\n[main_list]\n0=a\n\n");
        QCOMPARE(s.ReadString("First", ""), QString("one"));
    }

    void readingRules()
    {
        // The file mixes CRLF, a lone CR and LF line ends, and has a key before any section, a
        // comment, a section name padded inside and outside its brackets, and a value that holds
        // '='.
        WriteBytes(Path(), "orphan=before any section\r\n"
                           "; a comment\r\n"
                           "  [ Main ]  \r\n"
                           "\r\n"
                           "  spaced   =   both sides   \r"
                           "bare line\n"
                           "eq=a=b\n"
                           "[other]\n"
                           "x=1\n");
        TStorage s;
        s.AssignFile(Path());
        // Blanks around the key and the value are trimmed, and a lone CR ends a line.
        QCOMPARE(s.ReadString("spaced", "?"), QString("both sides"));
        // Only the first '=' divides key from value.
        QCOMPARE(s.ReadString("eq", "?"), QString("a=b"));
        // A key that appears before any section is ignored.
        QCOMPARE(s.ReadString("orphan", "?"), QString("?"));
        // A line without "=" is a key without value.
        QCOMPARE(s.ValueStored("bare line"), true);
        QCOMPARE(s.ReadString("bare line", "?"), QString());
        // Rewritten in the store's own format.
        QCOMPARE(ReadBytes(Path()), kBom + "[Main]\nspaced=both sides\nbare line=\neq=a=b\n\n[other]\nx=1\n\n");
    }

    // The file holds an FF FE mark followed by the QString's UTF-16 units. After AssignFile, it is
    // rewritten as UTF-8 with the UTF-8 mark.
    void utf16FileIsRead()
    {
        QByteArray bytes("\xFF\xFE");
        const QString text = QStringLiteral("[main]\nname=Zoë\n");
        // text.size() counts 16-bit units, so multiplying by two gives the byte length.
        bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        WriteBytes(Path(), bytes);
        TStorage s;
        s.AssignFile(Path());
        QCOMPARE(s.ReadString("name", ""), QStringLiteral("Zoë"));
        QCOMPARE(ReadBytes(Path()), kBom + QStringLiteral("[main]\nname=Zoë\n\n").toUtf8());
    }

    // In memory the blanks are kept. Assigning the file again rereads it, and the reading rules
    // trim them.
    void blanksAroundValuesGoOnReopen()
    {
        TStorage s;
        s.AssignFile(Path());
        s.WriteString("k", "  padded  ");
        QCOMPARE(s.ReadString("k", ""), QString("  padded  "));
        s.AssignFile(Path());
        QCOMPARE(s.ReadString("k", ""), QString("padded"));
    }

    // Line breaks in keys, values and list names are written as blanks: LF becomes one blank and
    // CRLF two. So a value can never start a line of its own that would read back as another key
    // or section.
    void lineBreaksCannotForgeKeys()
    {
        TStorage s;
        s.AssignFile(Path());
        s.WriteString("k", "a\nforged=1\r\nb");
        s.WriteString("key\nforged2", "x");
        // The list's section name is made from the key, so the blank replacement applies to the
        // section header as well.
        s.WriteStringList("list]\n[main", {"y"});
        QCOMPARE(ReadBytes(Path()),
                 kBom + "[main]\nk=a forged=1  b\nkey forged2=x\nlist] [main=1\n\n[main_list] [main]\n0=y\n\n");
        s.AssignFile(Path());
        QCOMPARE(s.ValueStored("forged"), false);
        QCOMPARE(s.ValueStored("forged2"), false);
    }

    void deleteAndValueStored()
    {
        TStorage s;
        s.AssignFile(Path());
        s.WriteString("empty", "");
        s.WriteString("gone", "x");
        // Lookups ignore case. An empty value counts as stored, yet ReadInteger still falls back
        // to 3 because the empty text is not a number.
        QVERIFY(s.ValueStored("EMPTY"));
        QCOMPARE(s.ReadInteger("empty", 3), 3);
        // DeleteValue also ignores case, and it removes the line from the file.
        s.DeleteValue("Gone");
        QCOMPARE(s.ValueStored("gone"), false);
        QCOMPARE(ReadBytes(Path()), kBom + "[main]\nempty=\n\n");
    }

    void stringLists()
    {
        TStorage s;
        s.AssignFile(Path());
        s.WriteString("before", "1");
        s.WriteStringList("K", {"a", "b", "c"});
        QCOMPARE(ReadBytes(Path()), kBom + "[main]\nbefore=1\nK=3\n\n[main_K]\n0=a\n1=b\n2=c\n\n");
        // Writing a shorter list removes the items beyond the new count, not just the count
        // itself.
        s.WriteStringList("K", {"d"});
        QCOMPARE(ReadBytes(Path()), kBom + "[main]\nbefore=1\nK=1\n\n[main_K]\n0=d\n\n");
        QStringList read{"old"};
        // The list key is also found without regard to case, and the result replaces the list's
        // old content.
        s.ReadStringList("k", read);
        QCOMPARE(read, QStringList{"d"});
        // An empty list removes both the count and the list's section. Reading it afterwards gives
        // an empty list, not the old content.
        s.WriteStringList("K", {});
        QCOMPARE(ReadBytes(Path()), kBom + "[main]\nbefore=1\n\n");
        s.ReadStringList("K", read);
        QCOMPARE(read, QStringList{});
    }

    // Lists as stored by hand or damaged: the count decides the length.
    void storedStringLists_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("start");
        QTest::addColumn<int>("size");
        QTest::newRow("missing item reads empty") << QByteArray("[main]\nK=3\n[main_K]\n0=x\n2=z\n")
                                                   << QStringList{"x", "", "z"} << 3;
        QTest::newRow("negative count reads nothing") << QByteArray("[main]\nK=-2\n[main_K]\n0=x\n")
                                                      << QStringList{} << 0;
        // A count of 2147483647 is limited to 1 << 20, which is 1,048,576 entries, and the items
        // missing from the file read as empty.
        QTest::newRow("huge count stays bounded") << QByteArray("[main]\nK=2147483647\n[main_K]\n0=x\n")
                                                  << QStringList{"x", ""} << (1 << 20);
    }
    void storedStringLists()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, start);
        QFETCH(int, size);
        WriteBytes(Path(), file);
        TStorage s;
        s.AssignFile(Path());
        QStringList read{"old"};
        s.ReadStringList("K", read);
        QCOMPARE(read.size(), size);
        QCOMPARE(read.mid(0, start.size()), start);
    }

    void reassignWritesTheOldFileFirst()
    {
        WriteBytes(Path("b.ini"), "[main]\nonly=b\n");
        TStorage s;
        s.AssignFile(Path("a.ini"));
        s.WriteString("only", "a");
        // Assigning another file first writes the pending values of the old one, and then reads
        // the values of the new one.
        s.AssignFile(Path("b.ini"));
        QCOMPARE(s.ReadString("only", ""), QString("b"));
        QCOMPARE(ReadBytes(Path("a.ini")), kBom + "[main]\nonly=a\n\n");
    }

    // A file that cannot be written: the value stays in memory and the
    // failure is reported once.
    void writeFailures_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("folder missing") << "missing";
        QTest::newRow("a file in the way of the folder") << "file";
        QTest::newRow("read-only folder") << "readonly";
    }
    void writeFailures()
    {
        // Each situation gives a path whose file cannot be created: its folder is missing, a plain
        // file stands where the folder should be, or the folder has no write permission.
        QFETCH(QString, situation);
        QString path;
        if (situation == "missing") {
            path = Path("no/such/folder/s.ini");
        } else if (situation == "file") {
            WriteBytes(Path("blocker"), "x");
            path = Path("blocker/s.ini");
        } else {
            QDir().mkpath(Path("ro"));
            // The owner keeps read and search rights but loses write. The probe skips the row for
            // a user who can write anyway.
            QFile::setPermissions(Path("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            path = Path("ro/s.ini");
            QFile probe(Path("ro/probe"));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QSKIP("running with rights that write into any folder");
            }
        }
        QStringList reports;
        TStorage s;
        // The handler collects every failure message. Two writes and a Flush must give exactly one
        // report.
        s.SetFailureHandler([&](const QString &m) { reports << m; });
        s.AssignFile(path);
        s.WriteString("k", "kept");
        s.WriteInteger("n", 4);
        s.Flush();
        QCOMPARE(reports.size(), 1);
        QVERIFY2(reports[0].startsWith("Cannot create file \"" + path + "\". "), qPrintable(reports[0]));
        QVERIFY(reports[0].size() > path.size() + 22); // the system's reason follows
        // The values stay readable from memory even though the file was never created.
        QCOMPARE(s.ReadString("k", ""), QString("kept"));
        QCOMPARE(s.ReadInteger("n", 0), 4);
        QVERIFY(!QFileInfo::exists(path));
        // Gives back owner write permission so the folder can be removed. In the other two
        // situations the "ro" folder does not exist.
        QFile::setPermissions(Path("ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void fileIsReplacedNeverRewrittenInPlace()
    {
        TStorage s;
        s.AssignFile(Path());
        s.WriteString("k", "old");
        const QByteArray before = ReadBytes(Path());
        // A second name for the same file still shows the old bytes afterwards
        // only when the store wrote a new file and renamed it into place.
        QCOMPARE(::link(QFile::encodeName(Path()).constData(), QFile::encodeName(Path("link.ini")).constData()), 0);
        s.WriteString("k", "new");
        QCOMPARE(ReadBytes(Path("link.ini")), before);
        QCOMPARE(ReadBytes(Path()), kBom + "[main]\nk=new\n\n");
    }

    // InitStorage: a settings file directly in the configuration folder is
    // used there; otherwise the maker's subfolder is used and created.
    void initStorageFolder_data()
    {
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("expected");
        // The expected path is relative to the configuration folder; the subfolder part is the
        // maker's folder.
        QTest::newRow("fresh start uses the maker folder") << "" << "Quillmarsh/Corvanet.ini";
        QTest::newRow("file in the configuration folder is used in place") << "Corvanet.ini" << "Corvanet.ini";
        QTest::newRow("file already in the maker folder") << "Quillmarsh/Corvanet.ini" << "Quillmarsh/Corvanet.ini";
        // A folder that has the file's name is not a settings file, so the maker's subfolder is
        // used instead.
        QTest::newRow("a folder named like the file does not count") << "Corvanet.ini/" << "Quillmarsh/Corvanet.ini";
    }
    void initStorageFolder()
    {
        QFETCH(QString, present);
        QFETCH(QString, expected);
        const QString config = Path("config");
        QDir().mkpath(config);
        // Points the configuration folder at the temporary one; each row expects the settings file
        // under that folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        if (present.endsWith('/')) {
            QDir().mkpath(config + "/" + present);
        } else if (!present.isEmpty()) {
            // Creates the subfolder that the present file needs. Its marker key shows which file
            // was loaded.
            QDir().mkpath(QFileInfo(config + "/" + present).path());
            WriteBytes(config + "/" + present, "[main]\nmarker=1\n");
        }
        InitStorage("Corvanet");
        QCOMPARE(Storage().FileName(), config + "/" + expected);
        QVERIFY(QFileInfo(config + "/" + expected).isFile());
        // The marker reads as "1" only when an existing file was taken; otherwise a new file was
        // created without it.
        QCOMPARE(Storage().ReadString("marker", "0"), present.isEmpty() || present.endsWith('/') ? "0" : "1");
        // Ends the shared store, so the next row starts InitStorage afresh.
        StorageShutdown();
    }
};

// The tests run under a QCoreApplication without a display.
QTEST_GUILESS_MAIN(TestStorage)
#include "test_storage.moc"
