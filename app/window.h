// The window's fixed properties, and the window opened with them.
#pragma once

#include <GL/glut.h>

constexpr int WINDOW_WIDTH = 640;
constexpr int WINDOW_HEIGHT = 480;
constexpr int WINDOW_X = 0;
constexpr int WINDOW_Y = 0;
constexpr const char *WINDOW_TITLE = "Super Vorandel";
constexpr unsigned int WINDOW_DISPLAY_MODE =
    GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH | GLUT_STENCIL | GLUT_MULTISAMPLE;

// What of the window's geometry GLUT has from its -geometry option, which then stands.
struct GlutGeometry {
    bool size;
    bool place;
};

// After glutInit: the window with the program's buffers, size, place and title; its id.
int openWindow(GlutGeometry given = {false, false});
// The same with other multisampling than the display mode's: 0 none, or that many samples a
// pixel (display.antialias).
int openWindowWithSamples(int samples, GlutGeometry given = {false, false});
