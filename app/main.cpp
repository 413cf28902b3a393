// Entry: opens the window, registers the callbacks, builds the scene and runs the main loop.
#include "app/callbacks.h"
#include "app/gl_state.h"
#include "app/menu.h"
#include "scene/init.h"

#include <GL/glut.h>

int main(int argc, char **argv) {
    glutInit(&argc, argv);
    openWindow();
    registerCallbacks();
    createMenu();
    // Needs the window's GL context; ends the program itself if a picture cannot be loaded.
    initScene();
    initGlState(WINDOW_WIDTH, WINDOW_HEIGHT);
    glutMainLoop();
    return 0;
}
