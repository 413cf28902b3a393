// freeglut's header for the browser build: the standard part, and the one extension the program
// calls (Emscripten ships only the standard part).
#pragma once

#include <GL/freeglut_std.h>

#ifdef __cplusplus
extern "C" {
#endif

void glutFullScreenToggle(void);

#ifdef __cplusplus
}
#endif
