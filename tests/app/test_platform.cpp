// The browser and folder services.
#include "platform/browser.h"
#include "platform/folders.h"

#include <QDesktopServices>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Stands in for the browser: once registered with QDesktopServices as the handler for a scheme,
// each URL opened with that scheme is delivered here instead of to a real browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL received, in arrival order, so a test can check both how many were opened and what
    // each one was.
    QList<QUrl> Opened;
public slots:
    // Must stay a slot, because setUrlHandler invokes it by the name "open".
    void open(const QUrl &url) { Opened.append(url); }
};

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    // The address is handed over as a URL; shell syntax in it stays text.
    void browseUrlUsesNoShell_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("help page") << "https://www.quillmarsh.example/corvanet/help";
        // Each %1 becomes a temporary file path in the test, so if a shell ever ran this text,
        // touch would create that file.
        QTest::newRow("quotes and command separators") << "https://h.example/\"; touch %1; \"";
        QTest::newRow("command substitution") << "https://h.example/$(touch %1)`touch %1`";
    }
    void browseUrlUsesNoShell()
    {
        QFETCH(QString, address);
        QTemporaryDir dir;
        const QString victim = dir.filePath("created");
        // QString::arg fills every %1 with the same path, including the one inside the backquotes.
        if (address.contains("%1")) address = address.arg(victim);
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        const bool opened = BrowseURL(address);
        // The handler is removed before any check, so a failing check, which returns early, does
        // not leave QDesktopServices pointing at the destroyed catcher.
        QDesktopServices::unsetUrlHandler("https");
        QVERIFY(opened);
        QCOMPARE(catcher.Opened.size(), 1);
        QCOMPARE(catcher.Opened.first(), QUrl(address));
        QVERIFY(!QFileInfo::exists(victim));
    }

    // An address that is no URL reaches no browser, and says so.
    void browseUrlReportsAnAddressItCannotOpen()
    {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        // The unclosed bracket makes the host invalid, so no URL may reach the handler and the
        // call must return false.
        const bool opened = BrowseURL("https://[not a host/");
        QDesktopServices::unsetUrlHandler("https");
        QVERIFY(!opened);
        QCOMPARE(catcher.Opened.size(), 0);
    }

    void downloadsFolderHasNoTrailingSlash()
    {
        const QString folder = GetDownloadsFolder();
        QVERIFY(!folder.isEmpty());
        QVERIFY2(!folder.endsWith('/'), qPrintable(folder));
        QCOMPARE(folder, QDir::homePath() + "/Downloads");
    }

    void configurationFolderFollowsXdg()
    {
        QTemporaryDir dir;
        // The trailing slash is set on purpose: the expected folder is the same path without it.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + "/"));
        QCOMPARE(GetApplicationSupportFolder(), dir.path());
    }
};

QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
