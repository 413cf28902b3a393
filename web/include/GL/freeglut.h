// freeglut's header for the browser build: the standard part, and the extensions the program
// calls (Emscripten ships only the standard part).
#pragma once

#include <GL/freeglut_std.h>

#ifdef __cplusplus
extern "C" {
#endif

// glutGet: whether the window is in full screen (freeglut's value).
#define GLUT_FULL_SCREEN 0x01FF

void glutLeaveFullScreen(void);
// The samples a pixel for the next window: the browser chooses its own count.
void glutSetOption(GLenum option, int value);

#ifdef __cplusplus
}
#endif
