/*
 * Reads a top-level window's frame, and whether it is maximised, full screen, hidden or minimised.
 * Under the xcb platform it prefers the properties an X11 window manager publishes over Qt's own
 * figures. Each query interns its atoms afresh, fetches one property synchronously and frees the
 * reply, caching nothing. WatchWindowFrame installs a native event filter that calls back when
 * those properties change, or returns an inert watch. Without X11, Qt's window state and
 * WindowFrame decide.
 */
#include "ui/window_frame.h"

#include "ui/screen_fit.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <optional>

#ifdef CORVANET_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace {
#ifdef CORVANET_HAVE_XCB
xcb_connection_t *X11Connection()
{
    // Only the xcb platform plugin has an X11 connection; on any other platform nothing is read
    // from X and callers fall back to Qt.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    const auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t AtomOf(xcb_connection_t *c, xcb_intern_atom_cookie_t cookie)
{
    // A failed request gives a null reply and XCB_ATOM_NONE; freeing a null pointer does nothing,
    // so the reply is freed on every path.
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

// The names the window manager publishes a window's frame and state under.
// All six are asked for before the first answer is read: one round trip to
// the server, and nothing kept between checks.
struct TWindowManagerAtoms {
    xcb_atom_t FrameExtents = XCB_ATOM_NONE;
    xcb_atom_t State = XCB_ATOM_NONE;
    xcb_atom_t OtherThanNormal[4] = {XCB_ATOM_NONE, XCB_ATOM_NONE, XCB_ATOM_NONE, XCB_ATOM_NONE};
};

TWindowManagerAtoms Atoms(xcb_connection_t *c)
{
    const char *const names[] = {"_NET_FRAME_EXTENTS", "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT",
                                 "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_HIDDEN"};
    xcb_intern_atom_cookie_t cookies[6];
    // All six requests go out before any reply is awaited, so the reads below wait on the server
    // once. only_if_exists is 0, so a missing atom is created rather than reported as none.
    for (int i = 0; i < 6; ++i) cookies[i] = xcb_intern_atom(c, 0, uint16_t(std::strlen(names[i])), names[i]);
    TWindowManagerAtoms atoms;
    atoms.FrameExtents = AtomOf(c, cookies[0]);
    atoms.State = AtomOf(c, cookies[1]);
    for (int i = 0; i < 4; ++i) atoms.OtherThanNormal[i] = AtomOf(c, cookies[2 + i]);
    return atoms;
}

// _NET_WM_STATE holds a maximised, full-screen or hidden state; nothing when
// the window manager has not set the property.
std::optional<bool> PublishedOtherThanNormal(const QWidget &window)
{
    xcb_connection_t *c = X11Connection();
    // WA_WState_Created means the native window already exists; winId() below would otherwise
    // create one.
    if (!c || !window.testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    const TWindowManagerAtoms atoms = Atoms(c);
    if (atoms.State == XCB_ATOM_NONE) return std::nullopt;
    const auto id = xcb_window_t(window.winId());
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, atoms.State, XCB_ATOM_ATOM, 0, 64), nullptr);
    std::optional<bool> other;
    if (r && r->type == XCB_ATOM_ATOM && r->format == 32) {
        other = false;
        const auto *v = static_cast<const xcb_atom_t *>(xcb_get_property_value(r));
        // The value length is in bytes, so 12 bytes hold three atoms.
        const int count = xcb_get_property_value_length(r) / 4;
        for (int i = 0; i < count; ++i)
            for (const xcb_atom_t a : atoms.OtherThanNormal)
                if (a != XCB_ATOM_NONE && v[i] == a) other = true;
    }
    std::free(r);
    return other;
}

// _NET_FRAME_EXTENTS: left, right, top, bottom; nothing when the window
// manager has not set it.
std::optional<QMargins> PublishedFrame(const QWidget &window)
{
    xcb_connection_t *c = X11Connection();
    if (!c || !window.testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    const xcb_atom_t atom = Atoms(c).FrameExtents;
    if (atom == XCB_ATOM_NONE) return std::nullopt;
    const auto id = xcb_window_t(window.winId());
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, atom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    std::optional<QMargins> frame;
    if (r && r->type == XCB_ATOM_CARDINAL && r->format == 32 && xcb_get_property_value_length(r) == 16) {
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(r));
        // A frame larger than any screen is no frame a window manager drew.
        if (v[0] < 10000 && v[1] < 10000 && v[2] < 10000 && v[3] < 10000)
            frame = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(r);
    return frame;
}

class TX11FrameWatch : public TWindowFrameWatch, public QAbstractNativeEventFilter {
public:
    TX11FrameWatch(xcb_window_t window, const TWindowManagerAtoms &atoms, std::function<void()> changed)
        : FWindow(window), FFrameExtents(atoms.FrameExtents), FState(atoms.State), FChanged(std::move(changed))
    {
        // The filter is installed here and removed in the destructor, so callbacks come only while
        // the watch lives. The destructor first checks that the application still exists.
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~TX11FrameWatch() override
    {
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t") return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The high bit of response_type marks an event sent by another client; masking it keeps
        // such property notifications.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
        if (property->window != FWindow) return false;
        // The state is published apart from the frame and the geometry, and
        // may come last: only then is a window on its way back from
        // maximised known to be shown normal.
        if (property->atom == FFrameExtents || property->atom == FState) FChanged();
        return false;
    }

private:
    xcb_window_t FWindow;
    xcb_atom_t FFrameExtents;
    xcb_atom_t FState;
    std::function<void()> FChanged;
};
#endif
} // namespace

QMargins CurrentWindowFrame(const QWidget &window)
{
    if (!window.isVisible()) return QMargins();
#ifdef CORVANET_HAVE_XCB
    if (const std::optional<QMargins> published = PublishedFrame(window)) return *published;
#endif
    return WindowFrame(window);
}

bool ShownOtherThanNormal(const QWidget &window)
{
    // A Qt state other than normal is taken as it is; only Qt's "normal" is checked against the
    // window manager's state, which may be newer.
    if (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return true;
#ifdef CORVANET_HAVE_XCB
    if (const std::optional<bool> published = PublishedOtherThanNormal(window)) return *published;
#endif
    return false;
}

std::unique_ptr<TWindowFrameWatch> WatchWindowFrame(const QWidget &window, std::function<void()> changed)
{
#ifdef CORVANET_HAVE_XCB
    if (xcb_connection_t *c = X11Connection(); c && window.testAttribute(Qt::WA_WState_Created)) {
        const TWindowManagerAtoms atoms = Atoms(c);
        // A watch needs at least one of the two atoms; otherwise the inert base watch is returned,
        // and it calls nothing.
        if (atoms.FrameExtents != XCB_ATOM_NONE || atoms.State != XCB_ATOM_NONE)
            return std::make_unique<TX11FrameWatch>(xcb_window_t(window.winId()), atoms, std::move(changed));
    }
#endif
    (void)window;
    (void)changed;
    return std::make_unique<TWindowFrameWatch>();
}
