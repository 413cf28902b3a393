// Entry: opens the window, registers the callbacks, builds the scene and runs the main loop.
#include "app/gl_state.h"
#include "nav/camera.h"
#include "scene/init.h"

#include <GL/glut.h>

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(WINDOW_DISPLAY_MODE);
    glutInitWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    glutInitWindowPosition(WINDOW_X, WINDOW_Y);
    glutCreateWindow(WINDOW_TITLE);

    glutDisplayFunc(onDisplay);
    glutReshapeFunc(onReshape);

    // Needs the window's GL context; ends the program itself if a picture cannot be loaded.
    initScene();
    initGlState(WINDOW_WIDTH, WINDOW_HEIGHT);
    glutMainLoop();
    return 0;
}
