// The window, opened with the program's buffers, size, place and title. On its own, so that what
// needs only a window (the fuzz targets) links nothing else of the program.
#include "app/window.h"

int openWindow(GlutGeometry given) {
    glutInitDisplayMode(WINDOW_DISPLAY_MODE);
    if (!given.size) glutInitWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    if (!given.place) glutInitWindowPosition(WINDOW_X, WINDOW_Y);
    return glutCreateWindow(WINDOW_TITLE);
}
