// The window, opened with the program's buffers, size, place and title. On its own, so that what
// needs only a window (the fuzz targets) links nothing else of the program.
#include "app/window.h"

#include <GL/freeglut.h>

namespace {

int openWindowIn(unsigned int displayMode, GlutGeometry given) {
    glutInitDisplayMode(displayMode);
    if (!given.size) glutInitWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    if (!given.place) glutInitWindowPosition(WINDOW_X, WINDOW_Y);
    return glutCreateWindow(WINDOW_TITLE);
}

} // namespace

int openWindow(GlutGeometry given) { return openWindowIn(WINDOW_DISPLAY_MODE, given); }

int openWindowWithSamples(int samples, GlutGeometry given) {
    if (samples <= 0) return openWindowIn(WINDOW_DISPLAY_MODE & ~GLUT_MULTISAMPLE, given);
    glutSetOption(GLUT_MULTISAMPLE, samples);
    return openWindowIn(WINDOW_DISPLAY_MODE, given);
}
