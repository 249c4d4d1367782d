// What a window manager made of a top-level X window: where its frame's
// top-left corner lies on the screen, the window's own size, the frame's
// extents and whether the window is maximised. Usage: frame_geometry WINDOW-ID
// prints "X Y WIDTH HEIGHT LEFT RIGHT TOP BOTTOM MAXIMISED" (MAXIMISED 1 or 0;
// extents 0 where the window manager publishes none).
// frame_geometry --wm exits 0 when a window manager runs on the screen.
// Exit status 1 when there is no such window or no window manager.
#include "x_atom.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
std::vector<uint32_t> Cardinals(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
{
    xcb_get_property_reply_t *r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 64), nullptr);
    std::vector<uint32_t> values;
    if (r && r->format == 32) {
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(r));
        values.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return values;
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) return 2;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    int status = 1;
    if (std::strcmp(argv[1], "--wm") == 0) {
        status = Cardinals(c, root, Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty() ? 1 : 0;
    } else {
        const auto w = xcb_window_t(std::strtoul(argv[1], nullptr, 0));
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
        xcb_translate_coordinates_reply_t *t =
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr);
        if (g && t) {
            std::vector<uint32_t> frame = Cardinals(c, w, Atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
            frame.resize(4, 0);
            const std::vector<uint32_t> state = Cardinals(c, w, Atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM);
            const xcb_atom_t vert = Atom(c, "_NET_WM_STATE_MAXIMIZED_VERT");
            const xcb_atom_t horz = Atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
            int maximised = 0;
            for (const uint32_t a : state) maximised |= a == vert ? 1 : a == horz ? 2 : 0;
            std::printf("%d %d %u %u %u %u %u %u %d\n", int(t->dst_x) - int(frame[0]), int(t->dst_y) - int(frame[2]),
                        unsigned(g->width), unsigned(g->height), unsigned(frame[0]), unsigned(frame[1]),
                        unsigned(frame[2]), unsigned(frame[3]), maximised == 3 ? 1 : 0);
            status = 0;
        }
        std::free(g);
        std::free(t);
    }
    xcb_disconnect(c);
    return status;
}
