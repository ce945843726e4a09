/* A drag source that is not Qt, for the end-to-end tests: it speaks the X
 * drag-and-drop protocol (XDND) itself, as GTK's file managers do, and drops
 * a text/uri-list of the files named on its command line onto a window at a
 * point given in the window's coordinates. It hands out the list whenever the
 * target asks, at the enter or at the drop, and waits for the target to say
 * it has finished.
 *
 *   xdnd-drop WINDOW X Y FILE...
 *
 * Prints "dropped" and exits 0 when the target took the drop, prints
 * "refused" and exits 1 when it did not, exits 2 on a usage or X error. */
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static xcb_connection_t* c;

static xcb_atom_t Atom(const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(name), name), NULL);
    xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return atom;
}

static void Send(xcb_window_t target, xcb_atom_t type, uint32_t d0, uint32_t d1, uint32_t d2, uint32_t d3,
                 uint32_t d4)
{
    xcb_client_message_event_t event;
    memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = target;
    event.type = type;
    event.data.data32[0] = d0;
    event.data.data32[1] = d1;
    event.data.data32[2] = d2;
    event.data.data32[3] = d3;
    event.data.data32[4] = d4;
    xcb_send_event(c, 0, target, XCB_EVENT_MASK_NO_EVENT, (const char*)&event);
    xcb_flush(c);
}

/* "file://" and the path, with every byte outside the unreserved ones
 * percent-encoded. */
static void AppendFileUri(char* out, size_t size, const char* path)
{
    char absolute[PATH_MAX];
    if (!realpath(path, absolute))
        snprintf(absolute, sizeof absolute, "%s", path);
    size_t n = strlen(out);
    n += snprintf(out + n, size - n, "file://");
    for (const unsigned char* p = (const unsigned char*)absolute; *p && n + 4 < size; ++p) {
        if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') || strchr("/-._~", *p))
            out[n++] = (char)*p;
        else
            n += snprintf(out + n, size - n, "%%%02X", *p);
    }
    snprintf(out + n, size - n, "\r\n");
}

int main(int argc, char** argv)
{
    if (argc < 5) {
        fputs("usage: xdnd-drop WINDOW X Y FILE...\n", stderr);
        return 2;
    }
    const xcb_window_t target = (xcb_window_t)strtoul(argv[1], NULL, 0);
    const int x = atoi(argv[2]), y = atoi(argv[3]);
    static char uris[65536];
    for (int i = 4; i < argc; ++i)
        AppendFileUri(uris, sizeof uris, argv[i]);

    c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fputs("xdnd-drop: no display\n", stderr);
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t aware = Atom("XdndAware"), selection = Atom("XdndSelection"), enter = Atom("XdndEnter"),
                     position = Atom("XdndPosition"), status = Atom("XdndStatus"), drop = Atom("XdndDrop"),
                     finished = Atom("XdndFinished"), leave = Atom("XdndLeave"), copy = Atom("XdndActionCopy"),
                     uriList = Atom("text/uri-list");

    /* The protocol version the target speaks. */
    xcb_get_property_reply_t* version =
        xcb_get_property_reply(c, xcb_get_property(c, 0, target, aware, XCB_ATOM_ATOM, 0, 1), NULL);
    if (!version || xcb_get_property_value_length(version) < 4) {
        fputs("xdnd-drop: the window takes no drops\n", stderr);
        return 2;
    }
    uint32_t protocol = *(uint32_t*)xcb_get_property_value(version);
    free(version);
    if (protocol > 5)
        protocol = 5;

    xcb_translate_coordinates_reply_t* root =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, target, screen->root, x, y), NULL);
    if (!root)
        return 2;
    const uint32_t point = ((uint32_t)root->dst_x << 16) | (uint16_t)root->dst_y;
    free(root);

    const xcb_window_t source = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, source, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, NULL);
    xcb_set_selection_owner(c, source, selection, XCB_CURRENT_TIME);

    Send(target, enter, source, protocol << 24, uriList, 0, 0);
    Send(target, position, source, 0, point, XCB_CURRENT_TIME, copy);

    enum { Positioned, Dropped } stage = Positioned;
    const time_t give_up = time(NULL) + 10;
    while (time(NULL) < give_up) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (!event) {
            if (xcb_connection_has_error(c))
                return 2;
            usleep(10000);
            continue;
        }
        const uint8_t kind = event->response_type & 0x7F;
        if (kind == XCB_SELECTION_REQUEST) {
            /* The target asks for the list. */
            const xcb_selection_request_event_t* request = (const xcb_selection_request_event_t*)event;
            xcb_selection_notify_event_t notify;
            memset(&notify, 0, sizeof notify);
            notify.response_type = XCB_SELECTION_NOTIFY;
            notify.time = request->time;
            notify.requestor = request->requestor;
            notify.selection = request->selection;
            notify.target = request->target;
            notify.property = XCB_ATOM_NONE;
            if (request->target == uriList) {
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, request->property, uriList, 8,
                                    strlen(uris), uris);
                notify.property = request->property;
            }
            xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT, (const char*)&notify);
            xcb_flush(c);
        } else if (kind == XCB_CLIENT_MESSAGE) {
            const xcb_client_message_event_t* message = (const xcb_client_message_event_t*)event;
            if (message->type == status && stage == Positioned) {
                if (!(message->data.data32[1] & 1)) {
                    Send(target, leave, source, 0, 0, 0, 0);
                    puts("refused");
                    return 1;
                }
                Send(target, drop, source, 0, XCB_CURRENT_TIME, 0, 0);
                stage = Dropped;
            } else if (message->type == finished && stage == Dropped) {
                const int taken = protocol < 5 || (message->data.data32[1] & 1);
                puts(taken ? "dropped" : "refused");
                return taken ? 0 : 1;
            }
        }
        free(event);
    }
    puts("refused");
    return 1;
}
