// Windows fitted to the part of a screen that windows may use.
#include "ui/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

// Each case hands the fit functions a made-up available area and frame margins, so only the last
// test depends on the screens of the machine running it.
class TestScreenFit : public QObject {
    Q_OBJECT
private slots:
    void sizeFitsTheArea_data()
    {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QSize>("expected");
        // The wanted size shrinks only in a direction where the area, less the frame's margins,
        // lacks room; it is never grown.
        QTest::newRow("large screen keeps the wanted size")
            << QSize(900, 1000) << QRect(0, 0, 1920, 1200) << QMargins() << QSize(900, 1000);
        QTest::newRow("1280 x 900 screen takes its height")
            << QSize(900, 1000) << QRect(0, 0, 1280, 900) << QMargins() << QSize(900, 900);
        // Worked: 900 - 28 - 1 = 871 high, while 900 wide still fits inside 1280 - 1 - 1.
        QTest::newRow("title bar and borders take their room")
            << QSize(900, 1000) << QRect(0, 0, 1280, 900) << QMargins(1, 28, 1, 1) << QSize(900, 871);
        // The limit is the area's own height, 868, not the 900 of the screen under the panel.
        QTest::newRow("panel along the top")
            << QSize(900, 1000) << QRect(0, 32, 1280, 868) << QMargins() << QSize(900, 868);
        // Both directions shrink: 800 - 2 - 2 = 796 wide and 600 - 2 - 2 = 596 high.
        QTest::newRow("small screen in both directions")
            << QSize(900, 1000) << QRect(0, 0, 800, 600) << QMargins(2, 2, 2, 2) << QSize(796, 596);
    }
    void sizeFitsTheArea()
    {
        QFETCH(QSize, wanted);
        QFETCH(QRect, area);
        QFETCH(QMargins, frame);
        QFETCH(QSize, expected);
        QCOMPARE(FitSizeToArea(wanted, area, frame), expected);
    }

    void boundsFitTheArea_data()
    {
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("inside the area stays")
            << QRect(40, 50, 500, 300) << QRect(0, 0, 1280, 900) << QMargins() << QRect(40, 50, 500, 300);
        QTest::newRow("maximised bounds of a taller screen")
            << QRect(0, 0, 1280, 1024) << QRect(0, 0, 1280, 900) << QMargins() << QRect(0, 0, 1280, 900);
        QTest::newRow("full height with a title bar")
            << QRect(0, 0, 1280, 881) << QRect(0, 0, 1280, 900) << QMargins(0, 30, 0, 0) << QRect(0, 0, 1280, 870);
        // The size is kept and the rectangle moves so its right edge meets the area's: 1280 - 500
        // = 780.
        QTest::newRow("past the right edge moves left")
            << QRect(1000, 100, 500, 300) << QRect(0, 0, 1280, 900) << QMargins() << QRect(780, 100, 500, 300);
        // Only y changes, raised to the area's top at 32; the size stays.
        QTest::newRow("under a top panel moves down")
            << QRect(100, 0, 500, 300) << QRect(0, 32, 1280, 868) << QMargins() << QRect(100, 32, 500, 300);
        // Too large both ways: cut to 1024 - 1 - 1 = 1022 wide and 768 - 20 - 5 = 743 high.
        QTest::newRow("screen-sized bounds leave room for the title bar and borders")
            << QRect(0, 0, 1270, 880) << QRect(0, 0, 1024, 768) << QMargins(1, 20, 1, 5) << QRect(0, 0, 1022, 743);
        QTest::newRow("past the bottom right with a frame moves up and left")
            << QRect(300, 200, 900, 700) << QRect(0, 0, 1024, 768) << QMargins(1, 20, 1, 5) << QRect(122, 43, 900, 700);
        // The result of the screen-sized case already fits, so fitting it again changes nothing.
        QTest::newRow("frame fits exactly and stays")
            << QRect(0, 0, 1022, 743) << QRect(0, 0, 1024, 768) << QMargins(1, 20, 1, 5) << QRect(0, 0, 1022, 743);
        // The area starts at x = 1280, so bounds and area share one desktop-wide coordinate space.
        QTest::newRow("second screen to the right")
            << QRect(1300, 10, 500, 300) << QRect(1280, 0, 1920, 1080) << QMargins() << QRect(1300, 10, 500, 300);
    }
    void boundsFitTheArea()
    {
        QFETCH(QRect, bounds);
        QFETCH(QRect, area);
        QFETCH(QMargins, frame);
        QFETCH(QRect, expected);
        QCOMPARE(FitBoundsToArea(bounds, area, frame), expected);
    }

    void areaOfTheScreenHoldingTheRectangle()
    {
        // Needs a screen from the platform, which is why this file runs under a full application
        // rather than a GUI-less one.
        const QScreen *screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        const QRect g = screen->geometry();
        // A rectangle 10 px inside the primary screen gets that screen's available geometry; one
        // 5000 px past its right edge is expected to lie on no screen and gets an empty QRect.
        QCOMPARE(AvailableAreaFor(QRect(g.topLeft() + QPoint(10, 10), QSize(100, 100))), screen->availableGeometry());
        QCOMPARE(AvailableAreaFor(QRect(g.right() + 5000, 0, 100, 100)), QRect());
    }
};

QTEST_MAIN(TestScreenFit)
#include "test_screen_fit.moc"
