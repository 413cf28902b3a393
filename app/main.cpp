// Entry: opens the window, registers the callbacks, builds the scene and runs the main loop.
#include "app/startup.h"

#include <GL/glut.h>

int main(int argc, char **argv) {
    glutInit(&argc, argv);
    startProgram();
    glutMainLoop();
    return 0;
}
