// Steps the end-to-end drivers share: waiting for a state, finding the
// dialog in front, typing into a file dialog, photographing a window.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>

namespace e2e {

// How long a driver's whole run may take before it fails as unfinished: long
// enough for a machine busy with other work, and below the test's own time
// limit (tests/e2e/CMakeLists.txt), so that the run still says why it ended.
inline constexpr int kRunDeadlineMs = 150000;

// How long one awaited state (a dialog, a filled grid) may take on a busy
// machine.
inline constexpr int kStepDeadlineMs = 60000;

// Calls step every 100 ms until it returns true; the timer is owner's.
// The timer stops at once: its deletion waits for the event loop that was
// running when step succeeded, and a modal dialog's loop can end first.
inline void Poll(QObject *owner, const std::function<bool()> &step)
{
    auto *timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, owner, [timer, step] {
        if (!step()) return;
        timer->stop();
        timer->deleteLater();
    });
    timer->start(100);
}

// The modal dialog in front when it is of the kind asked for and shown.
template <typename Dialog>
Dialog *VisibleModal()
{
    auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// Types text into the dialog's file-name box, then Return, once the dialog's
// own event loop runs. False when the dialog has no such box.
inline bool TypeFileName(QFileDialog *dialog, const QString &text)
{
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!name) return false;
    QTimer::singleShot(0, name, [name, text] {
        name->setFocus();
        name->clear();
        QTest::keyClicks(name, text);
        QTest::keyClick(name, Qt::Key_Return);
    });
    return true;
}

// Once the open dialog is shown: types file into it (quoted, so a name with
// blanks stays one file), then polls next. For use as a Poll step.
inline bool AnswerOpenDialog(QObject *owner, const QString &file, const std::function<bool()> &next)
{
    auto *dialog = VisibleModal<QFileDialog>();
    if (!dialog) return false;
    TypeFileName(dialog, u'"' + file + u'"');
    Poll(owner, next);
    return true;
}

// Ends the run as failed, saying why; a dialog still open is closed first.
inline void Fail(const QString &why)
{
    std::fprintf(stderr, "e2e: %s\n", qPrintable(why));
    if (QWidget *modal = QApplication::activeModalWidget()) modal->close();
    QApplication::exit(1);
}

// Saves what the screen shows of window as folder/name; a picture that
// cannot be saved fails the run.
inline bool SavePicture(QWidget *window, const QString &folder, const QString &name)
{
    QScreen *screen = window->screen();
    const QImage image = screen ? screen->grabWindow(window->winId()).toImage() : QImage();
    const QString path = folder + u'/' + name;
    if (image.isNull() || !image.save(path)) {
        Fail(QStringLiteral("could not save ") + path);
        return false;
    }
    return true;
}

} // namespace e2e
