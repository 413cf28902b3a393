// Entry: opens the window, registers the callbacks, builds the scene and runs the main loop.
#include "app/gl_state.h"
#include "app/menu.h"
#include "frame/tick.h"
#include "nav/camera.h"
#include "nav/keyboard.h"
#include "nav/mouse.h"
#include "scene/init.h"

#include <GL/glut.h>

int main(int argc, char **argv) {
    glutInit(&argc, argv);
    openWindow();

    glutDisplayFunc(onDisplay);
    glutIdleFunc(onIdle);
    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKey);
    glutSpecialFunc(onSpecialKey);
    glutMouseFunc(onMouseButton);
    // One function for both, so mouse look works whether or not a button is held.
    glutMotionFunc(onMouseMove);
    glutPassiveMotionFunc(onMouseMove);

    createMenu();

    // Needs the window's GL context; ends the program itself if a picture cannot be loaded.
    initScene();
    initGlState(WINDOW_WIDTH, WINDOW_HEIGHT);
    glutMainLoop();
    return 0;
}
