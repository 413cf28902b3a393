// What the settings change outside the walker: projection, help text size, animation pace,
// vsync and full screen, at start and whenever the panel changes one.
#include "app/settings_effects.h"

#include "app/gl_state.h"
#include "app/settings.h"
#include "app/vsync.h"
#include "frame/overlay.h"
#include "frame/tick.h"
#include "nav/bindings.h"
#include "nav/mouse.h"
#include "nav/walk.h"

#include <GL/freeglut.h>

namespace {

// The keys.ACTION settings run in the order of the actions.
static_assert(KEY_ACTION_COUNT == ACTION_COUNT, "a keys setting for every action");

// What the walker reads: keys, mouse, ghost motion and the rails.
void applyWalkerSettings() {
    applyKeySettings();
    setMouseSensitivity(settingNumber(SET_MOUSE_SENSITIVITY));
    setMouseInvert(settingFlag(SET_MOUSE_INVERT));
    setSmoothGhost(settingChoice(SET_MOTION_GHOST) == GHOST_SMOOTH);
    setStairRails(settingFlag(SET_WALK_STAIR_RAILS));
}

} // namespace

void applyKeySettings() {
    // Every name was checked on reading, so each binding takes.
    for (int action = 0; action < ACTION_COUNT; ++action)
        bindActionKeys(action, keysInForce(FIRST_KEY_SETTING + action));
}

void applySettingsAtStart() {
    applyWalkerSettings();
    // The projection already reads the field of view; the rest are handed down or asked for.
    setOverlayTextSize(static_cast<int>(settingNumber(SET_VIEW_OVERLAY_TEXT)));
    setSteadyPace(settingChoice(SET_ANIMATION_PACE) == PACE_STEADY);
    applyVsync(settingChoice(SET_DISPLAY_VSYNC));
}

void applySettingChange(int id) {
    switch (id) {
    case SET_VIEW_FIELD_OF_VIEW: refreshProjection(); break;
    case SET_VIEW_OVERLAY_TEXT:
        setOverlayTextSize(static_cast<int>(settingNumber(SET_VIEW_OVERLAY_TEXT)));
        break;
    case SET_ANIMATION_PACE: setSteadyPace(settingChoice(SET_ANIMATION_PACE) == PACE_STEADY); break;
    case SET_DISPLAY_VSYNC: applyVsync(settingChoice(SET_DISPLAY_VSYNC)); break;
    // Each change flips the flag, and the window with it.
    case SET_DISPLAY_FULLSCREEN: glutFullScreenToggle(); break;
    case SET_MOUSE_SENSITIVITY: setMouseSensitivity(settingNumber(id)); break;
    case SET_MOUSE_INVERT: setMouseInvert(settingFlag(id)); break;
    case SET_MOTION_GHOST: setSmoothGhost(settingChoice(id) == GHOST_SMOOTH); break;
    case SET_WALK_STAIR_RAILS: setStairRails(settingFlag(id)); break;
    default:
        // The layout or one action's keys, whose releases would no longer find the keys held
        // now; walk.start takes effect at the next start.
        if (id >= SET_KEYS_LAYOUT && id < FIRST_KEY_SETTING + KEY_ACTION_COUNT) {
            releaseWalkKeys();
            applyKeySettings();
        }
        break;
    }
    glutPostRedisplay();
}
