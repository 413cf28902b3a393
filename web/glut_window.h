// GLUT's window on the page (web/glut_window.cpp): the canvas that fills it.
#pragma once

// The canvas, as the browser's event and size functions name it.
constexpr const char *CANVAS = "#canvas";
