// Saves a picture of the whole X screen once something is drawn on it and
// the picture has stopped changing. Usage: grab_screen OUTPUT.png
// Exit status 0 when a settled, non-blank picture was saved, 1 when none
// came within a minute (a deadline for a busy machine).
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

namespace {
bool Blank(const QImage &image)
{
    if (image.isNull()) return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            if (image.pixel(x, y) != first) return false;
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) return 2;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) return 1;
    QImage previous;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        QThread::msleep(200);
        const QImage image = screen->grabWindow(0).toImage();
        if (!Blank(image) && image == previous) return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
        previous = image;
    }
    previous.save(QString::fromLocal8Bit(argv[1]));
    return 1;
}
