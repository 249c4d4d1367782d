// The version text from the version file beside the program.
#include "version.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestVersion : public QObject {
    Q_OBJECT
private slots:
    void versionFromFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("version");
        // "<missing>" is a marker: versionFromFile writes no file for it, so the path names
        // nothing.
        QTest::newRow("missing file") << QByteArray("<missing>") << "3.0.0.1";
        QTest::newRow("empty file") << QByteArray() << "3.0.0.1";
        QTest::newRow("first line only") << QByteArray("beta\nsecond\n") << "3.0.0.1-beta";
        QTest::newRow("trimmed of blanks and controls") << QByteArray(" \t rc2\x01 \r\nx") << "3.0.0.1-rc2";
        QTest::newRow("blank first line adds nothing") << QByteArray("   \nlater") << "3.0.0.1";
        // 45 blanks then "abcdefghij" make 55 characters; cutting to 50 keeps the blanks and
        // "abcde", and trimming leaves "abcde".
        QTest::newRow("cut to 50 characters before trimming")
            << QByteArray(" ").repeated(45) + QByteArray("abcdefghij") << "3.0.0.1-abcde";
        QTest::newRow("60 characters give the first 50")
            << QByteArray("x").repeated(50) + QByteArray("y").repeated(10) << "3.0.0.1-" + QString(50, 'x');
        QTest::newRow("byte-order mark is not text") << QByteArray("\xEF\xBB\xBFmac") << "3.0.0.1-mac";
        QTest::newRow("line ends with CR alone") << QByteArray("store\rnext") << "3.0.0.1-store";
    }
    void versionFromFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, version);
        // A fresh temporary folder per row, so no earlier row's file is read.
        QTemporaryDir dir;
        const QString path = dir.filePath("origin.txt");
        if (content != "<missing>") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        QCOMPARE(VersionFromFile(path), version);
    }

    void versionIsCachedForTheProcess()
    {
        // Expects the bare base, so no version file with text may sit beside the test program; a
        // second call must return the same text.
        const QString first = CachedVersion();
        QCOMPARE(first, QString("3.0.0.1"));
        QCOMPARE(CachedVersion(), first);
    }
};

QTEST_GUILESS_MAIN(TestVersion)
#include "test_version.moc"
