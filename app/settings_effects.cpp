// What the settings change outside the walker: projection, help text size, animation pace,
// vsync and full screen, at start and whenever the panel changes one.
#include "app/settings_effects.h"

#include "app/gl_state.h"
#include "app/settings.h"
#include "app/vsync.h"
#include "frame/overlay.h"
#include "frame/tick.h"

#include <GL/freeglut.h>

void applySettingsAtStart() {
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
    // The walker's settings take effect where the walker reads them; walk.start at the next start.
    default: break;
    }
    glutPostRedisplay();
}
