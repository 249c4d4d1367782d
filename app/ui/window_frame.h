#pragma once
// The frame a window manager draws around a top-level window, read where the
// toolkit's own figure can be out of date. Under X11 the toolkit takes the
// frame in again only when the window is configured, so after a window
// manager redraws the frame (as it does between a maximised window and a
// normal one) it may go on reporting the old frame; the frame extents the
// window manager publishes on the window are read instead, and a watch tells
// when they change. Elsewhere, and where the window manager publishes none,
// the toolkit's figure is the frame.
#include <QMargins>
#include <functional>
#include <memory>

class QWidget;

// The frame around a shown top-level window; none before it is shown.
QMargins CurrentWindowFrame(const QWidget &window);

// Whether a top-level window is maximised, full screen or minimised. Under
// X11 the window manager's own state of the window is read: the toolkit may
// take in a new frame and geometry before it hears of the new state.
bool ShownOtherThanNormal(const QWidget &window);

// Calls `changed` whenever the window manager publishes a new frame or a new
// state for `window`, for as long as the returned watch lives; does nothing
// where neither is published.
class TWindowFrameWatch {
public:
    virtual ~TWindowFrameWatch() = default;
};
std::unique_ptr<TWindowFrameWatch> WatchWindowFrame(const QWidget &window, std::function<void()> changed);
