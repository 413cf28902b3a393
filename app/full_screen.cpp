// Full screen: the one owner of the window's state, set on or off, never flipped blindly.
#include "app/full_screen.h"

#include <GL/freeglut.h>

void setFullScreen(bool on) {
    if (on == fullScreen()) return;
    if (on)
        glutFullScreen();
    else
        glutLeaveFullScreen();
}

// GLUT knows whether its window is full screen; asking it keeps one record of the state.
bool fullScreen() { return glutGet(GLUT_FULL_SCREEN) != 0; }
