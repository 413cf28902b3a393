// The program's GLUT callbacks, registered in one place, and the display callback.
#include "app/callbacks.h"

#include "app/gl_state.h"
#include "frame/compose.h"
#include "frame/tick.h"
#include "nav/camera.h"
#include "nav/keyboard.h"
#include "nav/mouse.h"

#include <GL/glut.h>

void onDisplay() {
    // The push comes before the mode is chosen: it saves whichever matrix is current.
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    applyViewTransform();
    drawFrame();
    glPopMatrix();
}

void registerCallbacks() {
    glutDisplayFunc(onDisplay);
    glutIdleFunc(onIdle);
    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKey);
    glutSpecialFunc(onSpecialKey);
    // Walk mode moves while a key is held, so it needs the releases too.
    glutKeyboardUpFunc(onKeyUp);
    glutSpecialUpFunc(onSpecialKeyUp);
    glutMouseFunc(onMouseButton);
    // One function for both, so mouse look works whether or not a button is held.
    glutMotionFunc(onMouseMove);
    glutPassiveMotionFunc(onMouseMove);
}
