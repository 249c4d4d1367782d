// Asks a top-level X window to close, as a window manager's close button
// would: a WM_DELETE_WINDOW message to the first window whose title starts
// with the given text. Usage: close_window TITLE-START
// Exit status 0 when a window was asked, 1 when none has such a title.
// With --find it only prints that window's size and title
// ("WIDTHxHEIGHT TITLE"): close_window --find TITLE-START
#include "x_atom.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
std::string Title(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property)
{
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    std::string title;
    if (r && r->format == 8)
        title.assign(static_cast<const char *>(xcb_get_property_value(r)), size_t(xcb_get_property_value_length(r)));
    std::free(r);
    return title;
}
} // namespace

int main(int argc, char *argv[])
{
    const bool find = argc >= 3 && std::strcmp(argv[1], "--find") == 0;
    if (argc < 2 || (find && argc < 3)) return 2;
    const std::string wanted = argv[find ? 2 : 1];
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t netName = Atom(c, "_NET_WM_NAME");
    const xcb_atom_t protocols = Atom(c, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = Atom(c, "WM_DELETE_WINDOW");

    int status = 1;
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (tree) {
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && status != 0; ++i) {
            std::string title = Title(c, children[i], netName);
            if (title.empty()) title = Title(c, children[i], XCB_ATOM_WM_NAME);
            if (title.compare(0, wanted.size(), wanted) != 0) continue;
            status = 0;
            if (find) {
                xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr);
                if (!g) {
                    status = 1;
                    continue;
                }
                std::printf("%ux%u %s\n", unsigned(g->width), unsigned(g->height), title.c_str());
                std::free(g);
                continue;
            }
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = children[i];
            event.type = protocols;
            event.data.data32[0] = deleteWindow;
            event.data.data32[1] = XCB_CURRENT_TIME;
            xcb_send_event(c, 0, children[i], XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
            xcb_flush(c);
        }
        std::free(tree);
    }
    xcb_disconnect(c);
    return status;
}
