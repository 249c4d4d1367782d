// Drawing prepared pages: a text that would leave its box on the device is
// clipped to the box, checked on the pixels of a drawn page.
#include "report/measure.h"
#include "report/renderer.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {
constexpr double kDpi = 200;
constexpr double kPxPerMm = kDpi / 25.4;

// One page of 100 by 50 mm holding the given texts in one 10 pt font.
TPreparedReport OnePage(std::vector<TPreparedText> items)
{
    TTextMeasurer measurer;
    TReportFont font;
    font.Size = 10;
    measurer.FontIndex(font);
    TPreparedReport r;
    r.Page.PaperWidth = 100;
    r.Page.PaperHeight = 50;
    r.GapX = 0.5;
    r.GapY = 0.25;
    r.Fonts = measurer.Fonts();
    r.Pages.resize(1);
    r.Pages[0].Items = std::move(items);
    return r;
}

QImage Drawn(const TPreparedReport &r)
{
    QImage image(int(r.Page.PaperWidth * kPxPerMm), int(r.Page.PaperHeight * kPxPerMm), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(kDpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(kDpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    QPainter painter(&image);
    RenderPage(painter, r, 0);
    return image;
}

// The smallest rectangle, in millimetres, holding every inked pixel.
QRectF InkMm(const QImage &image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return QRectF();
    return QRectF(left / kPxPerMm, top / kPxPerMm, (right + 1 - left) / kPxPerMm, (bottom + 1 - top) / kPxPerMm);
}

TPreparedText Text(const QRectF &box, const QString &text, THAlign align)
{
    TPreparedText t;
    t.Rect = box;
    t.Text = text;
    t.Align = align;
    return t;
}
} // namespace

class TestReportRenderer : public QObject {
    Q_OBJECT
private slots:
    void textLeavingItsBoxIsClipped_data()
    {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("align");
        QTest::newRow("box lower than its one line") << QRectF(10, 10, 60, 2) << "Hgjy tall line" << int(THAlign::Left);
        QTest::newRow("right-aligned text wider than its box")
            << QRectF(40, 10, 20, 6) << "1234567890123456789012345" << int(THAlign::Right);
        QTest::newRow("centred text wider than its box")
            << QRectF(40, 10, 20, 6) << "1234567890123456789012345" << int(THAlign::Center);
    }
    void textLeavingItsBoxIsClipped()
    {
        QFETCH(QRectF, box);
        QFETCH(QString, text);
        QFETCH(int, align);
        const QRectF ink = InkMm(Drawn(OnePage({Text(box, text, THAlign(align))})));
        QVERIFY(!ink.isEmpty());
        const double pixel = 1 / kPxPerMm; // antialiasing may touch the box's edge pixels
        QVERIFY2(box.adjusted(-pixel, -pixel, pixel, pixel).contains(ink),
                 qPrintable(QStringLiteral("ink %1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    }

    void textInsideItsBoxIsDrawnWhole()
    {
        // A fitting text is not clipped: its ink reaches where its glyphs end.
        const QRectF box(10, 10, 60, 6);
        const QRectF ink = InkMm(Drawn(OnePage({Text(box, "1234", THAlign::Right)})));
        QVERIFY(ink.right() > box.right() - 0.5 - 0.3);
        QVERIFY(ink.left() > box.left() + 40);
    }
};

QTEST_MAIN(TestReportRenderer)
#include "test_report_renderer.moc"
