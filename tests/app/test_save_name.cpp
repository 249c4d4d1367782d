// The name a save writes after its dialog confirmed one: ".pdf" added where
// the name has no extension, and a second question whenever that completed
// name is not the one the dialog asked about and something lies under it.
#include "ui/save_name.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Makes each entry inside dir: "name/" a folder, "name@" a link to a file
// that does not exist, anything else a small file.
bool MakeEntries(const QTemporaryDir &dir, const QStringList &entries)
{
    for (const QString &entry : entries) {
        const QString path = dir.filePath(entry);
        QDir().mkpath(QFileInfo(path).path());
        if (entry.endsWith(u'/')) {
            if (!QDir().mkpath(path)) return false;
        } else if (entry.endsWith(u'@')) {
            if (!QFile::link(dir.filePath("missing-target"), path.chopped(1))) return false;
        } else {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write("kept") != 4) return false;
        }
    }
    return true;
}
} // namespace

class TestSaveName : public QObject {
    Q_OBJECT
private slots:
    void nameToWrite_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("asked");   // the full name asked about, relative; empty: no question
        QTest::addColumn<QString>("written"); // relative; "-" when nothing is to be written

        QTest::newRow("ends in a dot onto an existing file, No") << "exists." << QStringList{"exists.pdf"} << false
                                                                 << "exists.pdf" << "-";
        QTest::newRow("ends in a dot onto an existing file, Yes") << "exists." << QStringList{"exists.pdf"} << true
                                                                  << "exists.pdf" << "exists.pdf";
        QTest::newRow("ends in a dot, nothing there") << "new." << QStringList{} << false << ""
                                                      << "new.pdf";
        QTest::newRow("hidden-style name onto an existing file") << ".a" << QStringList{".a.pdf"} << false
                                                                 << ".a.pdf" << "-";
        QTest::newRow("hidden-style name, nothing there") << ".a" << QStringList{} << false << "" << ".a.pdf";
        QTest::newRow("completed by the dialog: asked there, not twice")
            << "exists.pdf" << QStringList{"exists.pdf"} << false << "" << "exists.pdf";
        QTest::newRow("no extension from another dialog onto an existing file")
            << "exists" << QStringList{"exists.pdf"} << false << "exists.pdf" << "-";
        QTest::newRow("upper-case extension kept, the dialog asked")
            << "exists.PDF" << QStringList{"exists.PDF"} << false << "" << "exists.PDF";
        QTest::newRow("upper-case extension is another file than lower case")
            << "name.PDF" << QStringList{"name.pdf"} << false << "" << "name.PDF";
        QTest::newRow("folder part ending in a dot") << "my./exists." << QStringList{"my./exists.pdf"} << false
                                                     << "my./exists.pdf" << "-";
        QTest::newRow("only the folder part has a dot") << "my./report" << QStringList{"my./"} << false << ""
                                                        << "my./report.pdf";
        QTest::newRow("completed name is a folder: not offered for replacing")
            << "sub." << QStringList{"sub.pdf/"} << true << "" << "sub.pdf";
        QTest::newRow("completed name is a broken link") << "link." << QStringList{"link.pdf@"} << false
                                                         << "link.pdf" << "-";
        QTest::newRow("a folder name stays") << "folder/" << QStringList{"folder/", "folder/.pdf"} << false << ""
                                             << "folder/";
    }
    void nameToWrite()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, existing);
        QFETCH(bool, answer);
        QFETCH(QString, asked);
        QFETCH(QString, written);
        QTemporaryDir dir;
        QVERIFY(MakeEntries(dir, existing));
        QStringList questions;
        const std::optional<QString> result =
            NameToWrite(dir.filePath(typed), ".pdf", [&](const QString &name) {
                questions << name;
                return answer;
            });
        QCOMPARE(questions, asked.isEmpty() ? QStringList() : QStringList{dir.filePath(asked)});
        QCOMPARE(result.value_or("-"), written == "-" ? written : dir.filePath(written));
        // Nothing is touched on disk: the caller writes.
        for (const QString &entry : existing) {
            QFile f(dir.filePath(entry));
            if (!entry.endsWith(u'/') && !entry.endsWith(u'@') && f.open(QIODevice::ReadOnly))
                QCOMPARE(f.readAll(), QByteArray("kept"));
        }
    }

    // With no way to ask, a file the dialog was not asked about is kept.
    void withoutAQuestionTheFileIsKept()
    {
        QTemporaryDir dir;
        QVERIFY(MakeEntries(dir, {"exists.pdf"}));
        QCOMPARE(NameToWrite(dir.filePath("exists."), ".pdf", {}).value_or("-"), QString("-"));
        QCOMPARE(NameToWrite(dir.filePath("new."), ".pdf", {}).value_or("-"), dir.filePath("new.pdf"));
    }

    void questionNamesTheFileWritten()
    {
        QCOMPARE(ReplaceQuestionText("/some/folder/exists.pdf"),
                 QString("exists.pdf already exists.\nDo you want to replace it?"));
        QCOMPARE(ReplaceQuestionText("/f/.a.pdf"), QString(".a.pdf already exists.\nDo you want to replace it?"));
    }
};

QTEST_GUILESS_MAIN(TestSaveName)
#include "test_save_name.moc"
