// The program's GLUT callbacks, registered in one place, and the display callback.
#include "app/callbacks.h"

#include "app/focus.h"
#include "app/gl_state.h"
#include "frame/compose.h"
#include "frame/overlay.h"
#include "frame/screenshot.h"
#include "frame/tick.h"
#include "nav/camera.h"
#include "nav/keyboard.h"
#include "nav/mouse.h"
#include "nav/walk.h"

#include <GL/freeglut.h>

void onAppSpecialKey(int key, int x, int y) {
    switch (key) {
    case GLUT_KEY_F1: toggleOverlay(); break;
    // Both ways, also after the menu's "Plein ecran", which GLUT counts as full screen too.
    case GLUT_KEY_F11: glutFullScreenToggle(); break;
    case GLUT_KEY_F12: requestScreenshot(); break;
    default: onSpecialKey(key, x, y); break;
    }
}

void onAppIdle() {
    // GLUT reports no focus change, and the release of a key held meanwhile goes elsewhere.
    if (inWalkMode() && keyboardFocusLost()) releaseWalkKeys();
    onIdle();
}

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
    glutIdleFunc(onAppIdle);
    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKey);
    glutSpecialFunc(onAppSpecialKey);
    // Walk mode moves while a key is held, so it needs the releases too.
    glutKeyboardUpFunc(onKeyUp);
    glutSpecialUpFunc(onSpecialKeyUp);
    glutMouseFunc(onMouseButton);
    // One function for both, so mouse look works whether or not a button is held.
    glutMotionFunc(onMouseMove);
    glutPassiveMotionFunc(onMouseMove);
}
