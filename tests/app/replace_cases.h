#pragma once
// Shared by the tests of both ways a report is saved (File > Save, the
// preview's PDF button): what the save dialog hands back while a file already
// lies under the completed name, and what became of that file.
#include <QFile>
#include <QtTest>

// Columns: typed (the dialog's answer), existing (the file already there),
// answer (to a replace question), asked (whether one is due).
inline void AddReplaceRows()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::newRow("ends in a dot, No") << "exists." << "exists.pdf" << false << true;
    QTest::newRow("ends in a dot, Yes") << "exists." << "exists.pdf" << true << true;
    QTest::newRow("hidden-style name, No") << ".a" << ".a.pdf" << false << true;
    QTest::newRow("completed by the dialog, which asked") << "exists.pdf" << "exists.pdf" << false << false;
}

// One row of those columns, fetched inside the test function.
struct TReplaceCase {
    QString Typed, Existing;
    bool Answer = false, Asked = false;
    // No question due, or Yes to it.
    bool Replaced() const { return Answer || !Asked; }
};

inline TReplaceCase FetchReplaceCase()
{
    QFETCH(QString, typed);
    QFETCH(QString, existing);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    return {typed, existing, answer, asked};
}

inline QByteArray ExistingBytes() { return QByteArrayLiteral("not a report"); }

inline bool PutExisting(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::WriteOnly) && f.write(ExistingBytes()) == ExistingBytes().size();
}

// "kept" when the file holds exactly its old bytes, "replaced" when it holds
// a PDF, else what it holds.
inline QByteArray ExistingOutcome(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) return "missing";
    const QByteArray bytes = f.readAll();
    if (bytes == ExistingBytes()) return "kept";
    return bytes.startsWith("%PDF-") ? "replaced" : bytes.left(40);
}
