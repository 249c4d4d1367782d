// What a run of the program leaves in the configuration folder: a start, a
// Browse and a Save through the real file dialogs (answered by a queued
// timer, as a user would), and a close. The program's own configuration is
// the settings file alone.
#include "window_fixture.h"
#include "window_wait.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

namespace {
// Answers the next file dialog that opens: types the file's full name and
// confirms.
void ConfirmNextDialog(const QString &file)
{
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, file] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name) return;
        timer->deleteLater();
        name->setText(file); // as typed into the file-name box
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog keeps its accept() protected
    });
    timer->start(20);
}

QStringList FolderContent(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) entries << QDir(folder).relativeFilePath(it.next());
    entries.sort();
    return entries;
}
} // namespace

class TestConfigurationFolder : public QObject {
    Q_OBJECT
private slots:
    void runLeavesOnlyTheSettingsFile()
    {
        WindowScope scope;
        scope.Preset("installed=45292\n"); // the install notice counts as sent
        QTemporaryDir out;
        const QString statement = FixturePath(QStringLiteral("loading/five.qif"));
        const QString saved = out.filePath(QStringLiteral("statement.PDF"));
        {
            TDesktopServices services;
            auto w = std::make_unique<TfmMain>(services);
            services.SetParentWindow(w.get());
            ConfirmNextDialog(statement);
            w->show(); // the first idle pass opens the dialog
            QTRY_COMPARE_WITH_TIMEOUT(w->edFileName->text(), statement, kWindowWaitMs);
            ConfirmNextDialog(saved);
            w->MenuItem6->trigger();
            QVERIFY(QFileInfo(saved).isFile());
            CloseAndDestroy(w);
        }
        QCOMPARE(scope.Value(QStringLiteral("loadpath")), statement);
        QCOMPARE(scope.Value(QStringLiteral("savepath")), saved);

        QStringList content = FolderContent(scope.ConfigFolder());
        const QStringList own{QStringLiteral("Quillmarsh"), QStringLiteral("Quillmarsh/Corvanet.ini")};
        // Qt's file dialog writes its own state into QtProject.conf when it is
        // destroyed, whatever its options; Qt offers no way to turn that off.
        QEXPECT_FAIL("", "Qt's file dialog keeps its state in QtProject.conf", Continue);
        QCOMPARE(content, own);
        content.removeAll(QStringLiteral("QtProject.conf"));
        QCOMPARE(content, own);
    }
};

QTEST_MAIN(TestConfigurationFolder)
#include "test_configuration_folder.moc"
