/* Starts a program and reports how long it took until one of its top-level
 * windows shows a given colour at a given point, by asking the X server for
 * that pixel every millisecond. Prints "<milliseconds> <pid>" and leaves the
 * program running (its output goes to standard error).
 *
 *   first-paint X Y RRGGBB program [arguments...]
 *
 * Exit status 1 when nothing showed the colour within 20 s. Without a window
 * manager every top-level window is a child of the root window, so the
 * program's windows are found by walking the root's children. */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* Whether a viewable child of the root shows `colour` at (x, y). */
static int shows(xcb_connection_t* c, xcb_window_t root, int x, int y, unsigned colour)
{
    int found = 0;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), NULL);
    if (!tree)
        return 0;
    xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), NULL);
        const int viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        free(a);
        if (!viewable)
            continue;
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, children[i], x, y, 1, 1, ~0u), NULL);
        if (image && xcb_get_image_data_length(image) >= 3) {
            const unsigned char* p = xcb_get_image_data(image);
            /* 24-bit TrueColor: blue, green, red in the low bytes. */
            const unsigned pixel = (unsigned)p[2] << 16 | (unsigned)p[1] << 8 | p[0];
            found = pixel == colour;
        }
        free(image);
    }
    free(tree);
    return found;
}

int main(int argc, char** argv)
{
    if (argc < 5) {
        fprintf(stderr, "usage: first-paint X Y RRGGBB program [arguments...]\n");
        return 2;
    }
    const int x = atoi(argv[1]), y = atoi(argv[2]);
    const unsigned colour = (unsigned)strtoul(argv[3], NULL, 16);
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "first-paint: no display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (shows(c, root, x, y, colour)) {
        fprintf(stderr, "first-paint: a window shows the colour already\n");
        return 2;
    }
    const double start = now_ms();
    const pid_t pid = fork();
    if (pid == 0) {
        /* The program's output goes to our standard error, so that whoever
         * reads our report sees its end as soon as we exit. */
        dup2(2, 1);
        execvp(argv[4], argv + 4);
        perror("first-paint: exec");
        _exit(127);
    }
    while (now_ms() - start < 20000) {
        if (shows(c, root, x, y, colour)) {
            printf("%.1f %d\n", now_ms() - start, (int)pid);
            xcb_disconnect(c);
            return 0;
        }
        usleep(1000);
    }
    xcb_disconnect(c);
    return 1;
}
