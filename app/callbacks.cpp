// The program's GLUT callbacks, registered in one place, and the display callback.
#include "app/callbacks.h"

#include "app/focus.h"
#include "app/full_screen.h"
#include "app/gl_state.h"
#include "app/pad.h"
#include "app/settings_menu.h"
#include "frame/compose.h"
#include "frame/overlay.h"
#include "frame/screenshot.h"
#include "frame/tick.h"
#include "nav/camera.h"
#include "nav/keyboard.h"
#include "nav/mouse.h"
#include "nav/walk.h"

#include <GL/freeglut.h>

namespace {

// GLUT reports no focus change, and the release of a key held meanwhile goes elsewhere. A loss
// is let go of before any key that came after it, so that key stays held.
void letGoAfterFocusLoss(bool beforeKey) {
    if (beforeKey ? keyboardFocusLostBeforeKey() : keyboardFocusLost()) releaseWalkKeys();
}

} // namespace

void onAppSpecialKey(int key, int x, int y) {
    letGoAfterFocusLoss(true);
    switch (key) {
    case GLUT_KEY_F1: toggleOverlay(); break;
    case GLUT_KEY_F2: toggleSettingsPanel(); break;
    // Both ways, from whatever put the window where it is.
    case GLUT_KEY_F11: setFullScreen(!fullScreen()); break;
    case GLUT_KEY_F12: requestScreenshot(); break;
    default:
        if (settingsPanelOpen())
            onSettingsPanelSpecialKey(key);
        else
            onSpecialKey(key, x, y);
        break;
    }
}

void onAppIdle() {
    // Every idle, whatever the mode: a loss left unread would later let go of a newer key.
    letGoAfterFocusLoss(false);
    // The pads' state as it stands now, before the tick moves the walker by it.
    pollPad();
    onIdle();
}

void onAppKey(unsigned char key, int x, int y) {
    letGoAfterFocusLoss(true);
    if (settingsPanelOpen())
        onSettingsPanelKey(key);
    else
        onKey(key, x, y);
}

void onAppMouseButton(int button, int state, int x, int y) {
    if (settingsPanelOpen())
        onSettingsPanelMouse(button, state, x, y);
    else
        onMouseButton(button, state, x, y);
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
    glutKeyboardFunc(onAppKey);
    glutSpecialFunc(onAppSpecialKey);
    // Walk mode moves while a key is held, so it needs the releases too.
    glutKeyboardUpFunc(onKeyUp);
    glutSpecialUpFunc(onSpecialKeyUp);
    glutMouseFunc(onAppMouseButton);
    // One function for both, so mouse look works whether or not a button is held.
    glutMotionFunc(onMouseMove);
    glutPassiveMotionFunc(onMouseMove);
}
