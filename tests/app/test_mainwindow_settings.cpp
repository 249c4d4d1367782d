// The main window's persistence: the first-start marker and notice, options
// and geometry read at creation and written at close, and a settings file
// that cannot be written.
#include "platform/folders.h"
#include "platform/site_config.h"
#include "rtl/datetime.h"
#include "rules/date_helper.h"
#include "ui/screen_fit.h"
#include "window_fixture.h"
#include "window_wait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>
#include <cmath>

namespace {
// The window at its design size (812 x 539 below the menu bar, see
// test_mainwindow), centred on the screen.
QRect CentredAtDesignSize(const TfmMain &w)
{
    // Takes the primary screen's available area and places a rectangle of the design window size
    // so that its centre matches the area's centre, halving with integer division. For example, an
    // area of 1920 x 1040 at 0,0 has its centre at 959,519, because QRect's right and bottom edges
    // are 1919 and 1039. A size of 812 x 560 then gives a top-left corner of 553,239.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = w.DesignWindowSize();
    return QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size);
}

// Maps the radio buttons to a name by testing Canada first, then the other-country button. It
// returns "rbUS" whenever neither of those is checked, so it never looks at rbUS itself.
QString CountryShown(const TfmMain &w)
{
    return w.rbCanada->isChecked() ? "rbCanada" : w.rbOtherCountry->isChecked() ? "rbOtherCountry" : "rbUS";
}
} // namespace

// Each slot builds its own WindowScope, which gives the window a settings file to read. Most slots
// preset "installed=1" so that the start is not treated as the first one.
class TestMainWindowSettings : public QObject {
    Q_OBJECT
private slots:
    // With no settings preset, the first window is a first start. A second window built with the
    // same FakeServices must add no notice, because Notices keeps accumulating across both
    // windows.
    void firstStartSendsTheNoticeOnce()
    {
        WindowScope scope;
        // A day-first preferred format with no stored qifdateformat makes the combo show "D/M/Y"
        // on this first start.
        TDateHelper::SetPreferredDateFormat("dd.MM.yyyy");
        FakeServices services;
        auto w = std::make_unique<TfmMain>(services);
        // Exactly one notice goes out, carrying the install-notice URL followed by the program's
        // name and its version.
        QCOMPARE(services.Notices, (QList<QStringList>{{siteconfig::kInstallNoticeURL, "Corvanet", "3.0.0.1"}}));
        // The marker is on disk before the notice goes out.
        const QString today = QString::number(qint64(std::floor(rtl::Today())));
        // The marker holds the whole-day count from rtl::Today(); the floor drops any fraction of
        // the day.
        QCOMPARE(scope.Value("installed"), today);
        // No loadpath is stored yet, so the open dialog starts in the Downloads folder.
        QCOMPARE(w->OpenDialog1->InitialDir, GetDownloadsFolder());
        QCOMPARE(w->geometry(), CentredAtDesignSize(*w));
        QCOMPARE(w->cbQIFDateFormat->currentText(), QString("D/M/Y"));
        CloseAndDestroy(w);

        // Same services object, so a second notice would make the list two long.
        w = std::make_unique<TfmMain>(services);
        QCOMPARE(services.Notices.size(), 1);
        CloseAndDestroy(w);
        // The second start and close leave the marker as the first start wrote it.
        QCOMPARE(scope.Value("installed"), today);
        // Neither start reported anything to the user.
        QCOMPARE(services.Messages, QStringList());
    }

    // With nothing preset, the close writes these fifteen keys in exactly this order, under a
    // single section header.
    void closeWritesEverySettingInOrder()
    {
        WindowScope scope;
        FakeServices services;
        auto w = std::make_unique<TfmMain>(services);
        // Captured before the close, because the close writes the window's position and a fresh
        // window sits at its design size.
        const QPoint pos = w->pos();
        // The window's own size: the design client size and the menu bar.
        const QSize size = w->DesignWindowSize();
        CloseAndDestroy(w);
        QCOMPARE(scope.Keys(), (QStringList{"installed", "loadpath", "savepath", "qifdateformat", "formleft", "formtop",
                                            "formwidth", "formheight", "Maximized", "firstrowheader", "OpenAfterSave",
                                            "generateuniquereferences", "switchpayeedescription", "nobodydetection",
                                            "country"}));
        QStringList values;
        // mid(1) skips "installed", whose value is a day count that is checked elsewhere. The
        // remaining values are collected in key order.
        for (const QString &key : scope.Keys().mid(1)) values << scope.Value(key);
        // Defaults on a first close: empty load and save paths, date-order index 0, normal state,
        // first row as header, open after save, unique references on, and payee switch and body
        // detection off.
        QCOMPARE(values, (QStringList{"", "", "0", QString::number(pos.x()),
                                      QString::number(pos.y()), QString::number(size.width()),
                                      QString::number(size.height()), "0", "1", "1", "1", "0", "0", "USA"}));
        // The file starts with the given fixed bytes, immediately followed by the "[main]" section
        // line.
        QVERIFY(scope.SettingsBytes().startsWith("\xEF\xBB\xBF[main]\n"));
    }

    void qifDateFormat_data()
    {
        // Each row pairs the stored qifdateformat line with the combo index expected after the
        // window starts.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("index");
        QTest::newRow("1 selects D/M/Y") << QByteArray("qifdateformat=1\n") << 1;
        QTest::newRow("2 selects Y/M/D") << QByteArray("qifdateformat=2\n") << 2;
        // Whole numbers outside the list fall to the first entry, while -1 is treated like an
        // absent key and gives the preferred order.
        QTest::newRow("7 selects the first entry") << QByteArray("qifdateformat=7\n") << 0;
        QTest::newRow("-5 selects the first entry") << QByteArray("qifdateformat=-5\n") << 0;
        // Under the Y/M/D preference set in the test, the preferred order is index 2.
        QTest::newRow("abc selects the preferred order") << QByteArray("qifdateformat=abc\n") << 2;
        QTest::newRow("-1 selects the preferred order") << QByteArray("qifdateformat=-1\n") << 2;
        QTest::newRow("absent selects the preferred order") << QByteArray() << 2;
        // "$1" is read as the integer 1, so a "$" hexadecimal prefix is accepted.
        QTest::newRow("hexadecimal text is an integer") << QByteArray("qifdateformat=$1\n") << 1;
    }
    void qifDateFormat()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, index);
        WindowScope scope;
        // Makes the preferred-order entry index 2 for the rows that fall back to it.
        TDateHelper::SetPreferredDateFormat("Y/M/D");
        // "installed=1" keeps this from being a first start, so no marker is written and no notice
        // is sent.
        scope.Preset("installed=1\n" + stored);
        FakeServices services;
        auto w = std::make_unique<TfmMain>(services);
        QCOMPARE(w->cbQIFDateFormat->currentIndex(), index);
        CloseAndDestroy(w);
        // The close writes the resolved index, not the stored text. For example, "abc" is
        // rewritten as "2" and "7" as "0".
        QCOMPARE(scope.Value("qifdateformat"), QString::number(index));
    }

    void country_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("written");
        // Only the exact texts "Canada", "Other" and "USA" are matched. Anything else, including a
        // different letter case or no key, selects rbUS and is written back as "USA".
        QTest::newRow("Canada") << QByteArray("country=Canada\n") << "rbCanada" << "Canada";
        QTest::newRow("Other") << QByteArray("country=Other\n") << "rbOtherCountry" << "Other";
        QTest::newRow("USA") << QByteArray("country=USA\n") << "rbUS" << "USA";
        QTest::newRow("letter case counts") << QByteArray("country=canada\n") << "rbUS" << "USA";
        QTest::newRow("unknown text") << QByteArray("country=Mexico\n") << "rbUS" << "USA";
        QTest::newRow("absent") << QByteArray() << "rbUS" << "USA";
    }
    void country()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, selected);
        QFETCH(QString, written);
        WindowScope scope;
        scope.Preset("installed=1\n" + stored);
        FakeServices services;
        auto w = std::make_unique<TfmMain>(services);
        QCOMPARE(CountryShown(*w), selected);
        CloseAndDestroy(w);
        QCOMPARE(scope.Value("country"), written);
    }

    void checkBoxesKeepTheirStateWhenAbsent()
    {
        WindowScope scope;
        // OpenAfterSave is absent, nobodydetection is 1, and two keys hold the non-binary values
        // "yes" and "2".
        scope.Preset("installed=1\nfirstrowheader=0\nnobodydetection=1\ngenerateuniquereferences=yes\n"
                     "switchpayeedescription=2\n");
        FakeServices services;
        auto w = std::make_unique<TfmMain>(services);
        // The stored 0 clears a box that is checked by default.
        QCOMPARE(w->ckFirstRowColumnNames->isChecked(), false);
        // With no key, the box keeps its initial checked state.
        QCOMPARE(w->ckOpenAfterSave->isChecked(), true);
        // ckProcessAsIs follows the stored nobodydetection=1.
        QCOMPARE(w->ckProcessAsIs->isChecked(), true);
        QCOMPARE(w->ckGenerateUniqueReferences->isChecked(), true);
        // The payee switch defaults to off, so checking it here shows that "2" is read as on.
        QCOMPARE(w->ckSwitchPayeeMemo->isChecked(), true);
        CloseAndDestroy(w);
        // Written back as plain 0 or 1. The stored "2" becomes "1", giving "01111".
        QCOMPARE(scope.Value("firstrowheader") + scope.Value("OpenAfterSave") + scope.Value("nobodydetection") +
                     scope.Value("generateuniquereferences") + scope.Value("switchpayeedescription"),
                 QString("01111"));
    }

    void geometry_data()
    {
        // Each row gives the stored geometry keys, the expected bounds encoded as the sentinels
        // below, and whether the window should start maximised.
        QTest::addColumn<QByteArray>("stored");
        // null: centred at the design size; height -1: the design height;
        // 0, 0, -2 x -2: the screen's available area
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("stored geometry restored")
            << QByteArray("formwidth=500\nformheight=300\nformleft=40\nformtop=50\n") << QRect(40, 50, 500, 300) << false;
        // Width 0 counts as no stored geometry, so the window is centred even though the other
        // keys are valid.
        QTest::newRow("width 0 ignores the other keys")
            << QByteArray("formwidth=0\nformheight=300\nformleft=40\nformtop=50\n") << QRect() << false;
        // A position far off every screen, or a negative width, also falls back to centring at the
        // design size.
        QTest::newRow("off every screen is centred")
            << QByteArray("formwidth=500\nformheight=300\nformleft=9000\nformtop=9000\n") << QRect() << false;
        QTest::newRow("negative size is centred")
            << QByteArray("formwidth=-500\nformheight=300\nformleft=40\nformtop=50\n") << QRect() << false;
        // The keys that are present are applied, and only the height keeps its design value.
        QTest::newRow("missing height keeps the current one")
            << QByteArray("formwidth=600\nformleft=10\nformtop=20\n") << QRect(10, 20, 600, -1) << false;
        QTest::newRow("maximized") << QByteArray("Maximized=1\n") << QRect() << true;
        // A window larger than the screen is fitted exactly to the available area at this point,
        // before it has any frame.
        QTest::newRow("larger than the screen is fitted to it")
            << QByteArray("formwidth=5000\nformheight=4000\nformleft=-20\nformtop=10\n") << QRect(0, 0, -2, -2) << false;
    }
    void geometry()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QRect, expected);
        QFETCH(bool, maximized);
        WindowScope scope;
        scope.Preset("installed=1\n" + stored);
        FakeServices services;
        // Built on the stack and never shown, so its position and size are exactly what creation
        // set.
        TfmMain w(services);
        QCOMPARE(w.isMaximized(), maximized);
        // A maximised window has no normal bounds to compare here.
        if (maximized) return;
        // The sentinels are resolved in this order. QRect(0, 0, -2, -2) has a negative height, so
        // it must become the available area before the negative-height rule can act on it.
        if (expected == QRect(0, 0, -2, -2)) expected = QGuiApplication::primaryScreen()->availableGeometry();
        // The default QRect() is null, with width and height both 0, so it stands for the centred
        // design rectangle.
        if (expected.isNull()) expected = CentredAtDesignSize(w);
        // For example, QRect(10, 20, 600, -1) becomes 600 wide with the design height.
        if (expected.height() < 0) expected.setHeight(w.DesignWindowSize().height());
        QCOMPARE(QRect(w.pos(), w.size()), expected);
    }

    // Bounds read at start are fitted before the window has a frame; once
    // shown, the window with its frame lies within the screen's available
    // area, and the close stores the fitted bounds, so the next start is the
    // same.
    void shownWindowFitsTheScreenWithItsFrame_data()
    {
        // The two "-1" rows become the screen's own size once the available area is known at run
        // time.
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("larger than the screen")
            << QByteArray("formwidth=5000\nformheight=4000\nformleft=-20\nformtop=10\n");
        QTest::newRow("the screen's own size")
            << QByteArray("formwidth=-1\nformheight=-1\nformleft=0\nformtop=0\n");
        // A window of the screen's size placed at 300,200 reaches past the bottom-right corner, so
        // it has to be moved back.
        QTest::newRow("past the bottom right corner")
            << QByteArray("formwidth=-1\nformheight=-1\nformleft=300\nformtop=200\n");
    }
    void shownWindowFitsTheScreenWithItsFrame()
    {
        QFETCH(QByteArray, stored);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        stored.replace("formwidth=-1", "formwidth=" + QByteArray::number(area.width()));
        stored.replace("formheight=-1", "formheight=" + QByteArray::number(area.height()));
        WindowScope scope;
        scope.Preset("installed=1\n" + stored);
        FakeServices services;
        auto w = std::make_unique<TfmMain>(services);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get(), kWindowWaitMs));
        const QMargins frame = WindowFrame(*w);
        // A window without a frame could not show the fitting, so the test fails with this message
        // rather than pass trivially.
        QVERIFY2(!frame.isNull(), "the platform gives windows no frame");
        // Retried until the timeout, because the placement may settle only after the window is
        // exposed. On failure, the message reports the frame found.
        QTRY_VERIFY2_WITH_TIMEOUT(area.contains(w->frameGeometry()),
                                  qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                                 .arg(w->frameGeometry().x())
                                                 .arg(w->frameGeometry().y())
                                                 .arg(w->frameGeometry().width())
                                                 .arg(w->frameGeometry().height())),
                                  kWindowWaitMs);
        // Only as much smaller as the frame needs.
        QVERIFY(w->frameGeometry().width() == area.width() || w->frameGeometry().height() == area.height());
        // Client position and size are captured after fitting; they are what the close is expected
        // to write.
        const QRect shown(w->pos(), w->size());
        CloseAndDestroy(w);
        const QStringList written{scope.Value("formleft"), scope.Value("formtop"), scope.Value("formwidth"),
                                  scope.Value("formheight")};
        QCOMPARE(written, (QStringList{QString::number(shown.x()), QString::number(shown.y()),
                                       QString::number(shown.width()), QString::number(shown.height())}));

        // A second start from the written bounds must land on the same rectangle, without
        // shrinking or moving again.
        w = std::make_unique<TfmMain>(services);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get(), kWindowWaitMs));
        // Lets pending moves and resizes apply before the comparison.
        QCoreApplication::processEvents();
        QCOMPARE(QRect(w->pos(), w->size()), shown);
        CloseAndDestroy(w);
    }

    // A maximised window stores the bounds it returns to, not the screen's:
    // after a restart it opens maximised and comes back to its own size.
    void maximisedWindowStoresItsNormalBounds_data()
    {
        // Each row gives whether the window starts maximised, the maximise and restore steps taken
        // while running, and whether it ends maximised at close.
        QTest::addColumn<bool>("startMaximised");
        QTest::addColumn<QString>("steps"); // m: maximise, n: back to normal
        QTest::addColumn<bool>("closedMaximised");
        QTest::newRow("maximised while running") << false << "m" << true;
        QTest::newRow("started maximised") << true << "" << true;
        QTest::newRow("started maximised, then normal") << true << "n" << false;
        QTest::newRow("started maximised, normal, maximised again") << true << "nm" << true;
    }
    void maximisedWindowStoresItsNormalBounds()
    {
        QFETCH(bool, startMaximised);
        QFETCH(QString, steps);
        QFETCH(bool, closedMaximised);
        // Matches the preset bounds, which every row expects to find stored unchanged.
        const QRect normal(40, 50, 500, 300);
        // Reads the four bound keys and the maximised flag, in a fixed order for comparison.
        const auto stored = [](const WindowScope &scope) {
            return QStringList{scope.Value("formleft"), scope.Value("formtop"), scope.Value("formwidth"),
                               scope.Value("formheight"), scope.Value("Maximized")};
        };
        // Ten passes of the event loop, so that state changes from show, maximise and restore have
        // been applied before they are checked.
        const auto settle = [] {
            for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
        };
        WindowScope scope;
        scope.Preset(QByteArray("installed=1\nformwidth=500\nformheight=300\nformleft=40\nformtop=50\n")
                     + (startMaximised ? "Maximized=1\n" : ""));
        FakeServices services;
        auto w = std::make_unique<TfmMain>(services);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get(), kWindowWaitMs));
        settle();
        QCOMPARE(w->isMaximized(), startMaximised);
        // Started maximised, the window must not still have its normal size.
        if (startMaximised) QVERIFY(w->size() != normal.size());
        for (const QChar step : steps) {
            // 'm' maximises the window; any other step restores it.
            if (step == u'm') w->showMaximized(); else w->showNormal();
            settle();
            QCOMPARE(w->isMaximized(), step == u'm');
        }
        CloseAndDestroy(w);
        // The stored bounds are the normal 40,50 500 x 300 in every row; only the flag follows the
        // state at close.
        const QStringList expected{"40", "50", "500", "300", closedMaximised ? "1" : "0"};
        QCOMPARE(stored(scope), expected);

        // Twice more: what is stored comes back unchanged, maximised as it
        // was closed, and its normal bounds are the window's own.
        for (int run = 0; run < 2; ++run) {
            // Each further start must open maximised exactly as it was closed, and its close must
            // write the same five values.
            w = std::make_unique<TfmMain>(services);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get(), kWindowWaitMs));
            settle();
            QCOMPARE(w->isMaximized(), closedMaximised);
            CloseAndDestroy(w);
            QCOMPARE(stored(scope), expected);
        }
        w = std::make_unique<TfmMain>(services);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get(), kWindowWaitMs));
        // Restoring from the state the window started in must return exactly to the stored normal
        // rectangle.
        w->showNormal();
        settle();
        QCOMPARE(QRect(w->pos(), w->size()), normal);
        CloseAndDestroy(w);
    }

    // Sessions of the program: the stored "loadpath" and "savepath" before,
    // what the user does with the dialogs, the stored values after, and
    // where the open dialog starts (folder|proposed name) at this start and
    // at the next. "@" is a folder holding in/ and out/ (out/exists.pdf in
    // it); "<downloads>" is the Downloads folder; "<absent>" is no key.
    void dialogSessions_data()
    {
        // Paths use "@", "<downloads>" and "<absent>", which real() and the preset code resolve.
        // openAt and nextOpenAt are folder|name pairs, with the folder ending in a slash.
        QTest::addColumn<QString>("loadBefore");
        QTest::addColumn<QString>("saveBefore");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("openAt");
        QTest::addColumn<QString>("loadAfter");
        QTest::addColumn<QString>("saveAfter");
        QTest::addColumn<QString>("nextOpenAt");
        QTest::newRow("cancelled open keeps the stored file whole")
            << "@/in/stmt.qfx" << "@/out/old.PDF" << "cancel" << "@/in/|stmt.qfx" << "@/in/stmt.qfx"
            << "@/out/old.PDF" << "@/in/|stmt.qfx";
        QTest::newRow("first start: Downloads, and still empty after a cancel")
            << "<absent>" << "<absent>" << "cancel" << "<downloads>|" << "" << "" << "<downloads>|";
        QTest::newRow("empty stored name starts in Downloads")
            << "" << "" << "cancel" << "<downloads>|" << "" << "" << "<downloads>|";
        // The open returns two files, and only the first, out/a.qfx, is stored. The next start
        // opens in out/ with that name.
        QTest::newRow("confirmed open stores the first chosen file")
            << "@/in/stmt.qfx" << "" << "open" << "@/in/|stmt.qfx" << "@/out/a.qfx" << "" << "@/out/|a.qfx";
        QTest::newRow("open, then a cancelled open, keeps the choice")
            << "<absent>" << "" << "open, cancel" << "<downloads>|" << "@/out/a.qfx" << "" << "@/out/|a.qfx";
        // A missing folder, a bare name or a relative path sends the dialog to Downloads. The
        // stored text is still written back unchanged.
        QTest::newRow("folder gone: Downloads, the stored name kept")
            << "@/gone/stmt.qfx" << "" << "cancel" << "<downloads>|" << "@/gone/stmt.qfx" << ""
            << "<downloads>|";
        QTest::newRow("bare name of an older version: Downloads, name kept")
            << "stmt.qfx" << "old.PDF" << "cancel" << "<downloads>|" << "stmt.qfx" << "old.PDF" << "<downloads>|";
        QTest::newRow("relative folder: Downloads, name kept")
            << "in/stmt.qfx" << "" << "cancel" << "<downloads>|" << "in/stmt.qfx" << "" << "<downloads>|";
        QTest::newRow("cancelled save keeps the stored save name")
            << "@/in/stmt.qfx" << "@/out/old.PDF" << "cancel save" << "@/in/|stmt.qfx" << "@/in/stmt.qfx"
            << "@/out/old.PDF" << "@/in/|stmt.qfx";
        QTest::newRow("cancelled save with nothing stored stays empty")
            << "" << "<absent>" << "cancel save" << "<downloads>|" << "" << "" << "<downloads>|";
        // The chosen name is stored with its ".PDF" case. A name typed without an extension is
        // stored with ".pdf" appended.
        QTest::newRow("confirmed save stores the full name")
            << "" << "@/out/old.PDF" << "save" << "<downloads>|" << "" << "@/out/chosen.PDF" << "<downloads>|";
        QTest::newRow("completed name stored as written")
            << "" << "" << "save chosen" << "<downloads>|" << "" << "@/out/chosen.pdf" << "<downloads>|";
        // With ReplaceAnswer false, choosing the existing file is declined and the old save name
        // stays stored.
        QTest::newRow("declined replace keeps the stored save name")
            << "" << "@/out/old.PDF" << "decline replace" << "<downloads>|" << "" << "@/out/old.PDF"
            << "<downloads>|";
    }
    void dialogSessions()
    {
        QFETCH(QString, loadBefore);
        QFETCH(QString, saveBefore);
        QFETCH(QString, action);
        QFETCH(QString, openAt);
        QFETCH(QString, loadAfter);
        QFETCH(QString, saveAfter);
        QFETCH(QString, nextOpenAt);
        // A fresh folder for each row, so the in/ and out/ layout and exists.pdf are rebuilt every
        // time.
        QTemporaryDir files;
        QVERIFY(QDir(files.path()).mkpath("in") && QDir(files.path()).mkpath("out"));
        QFile exists(files.filePath("out/exists.pdf"));
        // "kept" is 4 bytes; the final size check shows the file was never written over.
        QVERIFY(exists.open(QIODevice::WriteOnly) && exists.write("kept") == 4);
        exists.close();
        // Turns the row's placeholder text into real paths.
        const auto real = [&](QString text) {
            return text.replace("<downloads>", GetDownloadsFolder()).replace("@", files.path());
        };
        const auto startsAt = [](const TfmMain &w) { return w.OpenDialog1->InitialDir + u'|' + w.OpenDialog1->FileName; };

        WindowScope scope;
        QByteArray stored = "installed=1\n";
        if (loadBefore != "<absent>") stored += "loadpath=" + real(loadBefore).toUtf8() + '\n';
        if (saveBefore != "<absent>") stored += "savepath=" + real(saveBefore).toUtf8() + '\n';
        scope.Preset(stored);
        FakeServices services;
        // Any question about replacing an existing file is answered no.
        services.ReplaceAnswer = false;
        QString proposed;
        // Stands in for the file dialogs. A save records the folder|name it was offered, then
        // cancels or picks a name by action. An open is cancelled unless the action starts with
        // "open", and otherwise returns two files with the first as FileName.
        services.Answer = [&](TFileDialog &d) {
            if (d.Kind == TFileDialog::TKind::Save) {
                proposed = d.InitialDir + u'|' + d.FileName;
                if (action == "cancel save") return false;
                // "save" picks an upper-case extension and "save chosen" picks none. Any other
                // save action picks a name in out/ that leads to the existing exists.pdf and its
                // replace question.
                d.FileName = files.filePath(action == "save"           ? "out/chosen.PDF"
                                            : action == "save chosen" ? "out/chosen"
                                                                      : "out/exists.");
                return true;
            }
            if (!action.startsWith("open")) return false;
            d.Files = {files.filePath("out/a.qfx"), files.filePath("in/b.qfx")};
            d.FileName = d.Files.first();
            return true;
        };
        auto w = std::make_unique<TfmMain>(services);
        // Checked right after construction, before the idle step runs.
        QCOMPARE(startsAt(*w), real(openAt));
        // The start-up dialog's outcome shows only after this call, so each row's open or cancel
        // happens here.
        w->AppIdle(w.get());
        // After the open, a second browse is cancelled. The dialog now starts at the chosen file's
        // folder and name, and the choice survives.
        if (action == "open, cancel") {
            action = "cancel";
            w->btBrowse->click();
            QCOMPARE(startsAt(*w), real("@/out/|a.qfx"));
        }
        if (action.contains("save") || action.contains("replace")) {
            // The proposed save name comes from this loaded file, with the extension swapped to
            // ".PDF".
            w->edFileName->setText(files.filePath("in/statement.qfx"));
            w->btSaveClick(w->btSave);
            // Save proposes the loaded file's name, whatever was stored.
            QCOMPARE(proposed, real("@/in/|statement.PDF"));
        }
        CloseAndDestroy(w);
        QCOMPARE(scope.Value("loadpath"), real(loadAfter));
        QCOMPARE(scope.Value("savepath"), real(saveAfter));

        // The next start, cancelled too, changes nothing.
        action = "cancel";
        w = std::make_unique<TfmMain>(services);
        QCOMPARE(startsAt(*w), real(nextOpenAt));
        w->AppIdle(w.get());
        CloseAndDestroy(w);
        QCOMPARE(scope.Value("loadpath"), real(loadAfter));
        QCOMPARE(scope.Value("savepath"), real(saveAfter));
        // exists.pdf still holds its 4 bytes.
        QCOMPARE(QFile(files.filePath("out/exists.pdf")).size(), qint64(4));
    }

    void savePathPresetsTheSaveDialog()
    {
        WindowScope scope;
        scope.Preset("installed=1\nsavepath=/out/old.PDF\n");
        FakeServices services;
        TfmMain w(services);
        // The stored save path is split at its last slash; the folder keeps the slash and the name
        // keeps its letter case.
        QCOMPARE(w.SaveDialog1->InitialDir, QString("/out/"));
        QCOMPARE(w.SaveDialog1->FileName, QString("old.PDF"));
    }

    // A settings file that cannot be written does not stop the window from
    // starting or closing; the user hears of it once.
    void unwritableSettingsFile()
    {
        WindowScope scope;
        {
            // A plain file at the path the settings need as a folder, so the settings file cannot
            // be created.
            QFile blocker(scope.ConfigFolder() + "/Quillmarsh");
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        FakeServices services;
        auto w = std::make_unique<TfmMain>(services);
        // The failure is reported once at start, naming the settings file.
        QCOMPARE(services.Messages.size(), 1);
        QVERIFY2(services.Messages[0].startsWith("Cannot create file \"" + scope.SettingsFile() + "\". "),
                 qPrintable(services.Messages[0]));
        // Start-up still sends its notice and sets the title.
        QCOMPARE(services.Notices.size(), 1);
        QCOMPARE(w->windowTitle(), QString("Corvanet (3.0.0.1)"));
        w->rbCanada->setChecked(true);
        CloseAndDestroy(w);
        // The close reports nothing further.
        QCOMPARE(services.Messages.size(), 1);
        // The storage still returns the country chosen before the close, even though the file
        // could not be written.
        QCOMPARE(Storage().ReadString("country", ""), QString("Canada"));
    }
};

// Generates main(), which runs every private slot, each _data slot feeding its test, in
// declaration order.
QTEST_MAIN(TestMainWindowSettings)
#include "test_mainwindow_settings.moc"
