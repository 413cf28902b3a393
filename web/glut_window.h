// GLUT's window on the page (web/glut_window.cpp): the canvas that fills it.
#pragma once

// The canvas, as the browser's event and size functions name it.
constexpr const char *CANVAS = "#canvas";

// For a headset's frames (web/xr.cpp): the tick as a frame of the page runs it (not while a
// test's page holds the ticks), the display callback once, and the page's size told to the
// program again at the next frame of the page's own.
void tickAsFrameDoes();
void displayOnce();
void windowSizeDue();
// Whether the program asked for multisampling (GLUT_MULTISAMPLE).
bool windowMultisampled();
