// The program's GLUT callbacks, registered in one place, and the display callback.
#include "app/callbacks.h"

#include "app/commands.h"
#include "app/focus.h"
#include "app/gl_state.h"
#include "app/pad.h"
#include "app/settings_menu.h"
#include "frame/compose.h"
#include "frame/tick.h"
#include "nav/bindings.h"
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

// While the panel is open every key is its own, but for the commands that work over it (F1, F2,
// F11, F12).
bool panelTakes(bool special, int key) {
    if (!settingsPanelOpen()) return false;
    const int command = commandForKey(special, key);
    return command == NO_COMMAND || !(commandInfo(command).flags & CMD_OVER_PANEL);
}

} // namespace

void onAppSpecialKey(int key, int x, int y) {
    letGoAfterFocusLoss(true);
    if (panelTakes(true, key))
        onSettingsPanelSpecialKey(key);
    else
        onSpecialKey(key, x, y);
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
    if (panelTakes(false, key))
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
    // Every way in below runs its commands through the one runner.
    startCommands();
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
