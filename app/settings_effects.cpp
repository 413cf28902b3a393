// What each setting does once its value is in force: one row per setting, which start-up, the
// panel, --set and the page all go through. Each sets its state to the value, never flips it.
#include "app/settings_effects.h"

#include "app/full_screen.h"
#include "app/gl_state.h"
#include "app/headset.h"
#include "app/pad.h"
#include "app/settings.h"
#include "app/vsync.h"
#include "frame/overlay.h"
#include "frame/tick.h"
#include "nav/bindings.h"
#include "nav/mouse.h"
#include "nav/walk.h"
#include "sound/sound.h"

#include <GL/glut.h>
#include <iterator>

namespace {

// The keys.ACTION settings run in the order of the actions.
static_assert(KEY_ACTION_COUNT + std::size(LATER_KEY_SETTINGS) == ACTION_COUNT,
              "a keys setting for every action");
static_assert(PAD_BUTTON_SETTING_COUNT == PAD_ACTION_COUNT, "a pad setting for every pad action");

enum EffectTime {
    NOW,        // at start and at every change
    NEXT_START, // read at start only: a change waits for the next start
};

struct SettingEffect {
    SettingId id;
    EffectTime time;
    void (*apply)(int id);
};

// The keys held now would no longer find their releases under other bindings.
void applyLayout(int) {
    releaseWalkKeys();
    applyKeySettings();
}

void applyActionKeys(int id) {
    releaseWalkKeys();
    // Every name was checked on reading, so the binding takes.
    bindActionKeys(actionOfKeySetting(id), keysInForce(id));
}

// Every name was checked on reading, so the binding takes.
void applyPadButtons(int id) { bindPadButtons(id - FIRST_PAD_BUTTON_SETTING, settingText(id)); }

constexpr SettingEffect EFFECTS[] = {
    {SET_MOUSE_SENSITIVITY, NOW, [](int id) { setMouseSensitivity(settingNumber(id)); }},
    {SET_MOUSE_INVERT, NOW, [](int id) { setMouseInvert(settingFlag(id)); }},
    {SET_KEYS_LAYOUT, NOW, applyLayout},
    {SET_KEYS_FORWARD, NOW, applyActionKeys},
    {SET_KEYS_BACK, NOW, applyActionKeys},
    {SET_KEYS_TURN_LEFT, NOW, applyActionKeys},
    {SET_KEYS_TURN_RIGHT, NOW, applyActionKeys},
    {SET_KEYS_STEP_LEFT, NOW, applyActionKeys},
    {SET_KEYS_STEP_RIGHT, NOW, applyActionKeys},
    {SET_KEYS_LOOK_UP, NOW, applyActionKeys},
    {SET_KEYS_LOOK_DOWN, NOW, applyActionKeys},
    {SET_KEYS_INVERT_MOUSE, NOW, applyActionKeys},
    {SET_KEYS_FIRE, NOW, applyActionKeys},
    {SET_KEYS_MODE, NOW, applyActionKeys},
    {SET_VIEW_FIELD_OF_VIEW, NOW, [](int id) { setFieldOfView(settingNumber(id)); }},
    {SET_VIEW_OVERLAY_TEXT, NOW,
     [](int id) { setOverlayTextSize(static_cast<int>(settingNumber(id))); }},
    {SET_MOTION_GHOST, NOW, [](int id) { setSmoothGhost(settingChoice(id) == GHOST_SMOOTH); }},
    {SET_ANIMATION_PACE, NOW, [](int id) { setSteadyPace(settingChoice(id) == PACE_STEADY); }},
    {SET_DISPLAY_VSYNC, NOW, [](int id) { applyVsync(settingChoice(id)); }},
    {SET_DISPLAY_FULLSCREEN, NOW, [](int id) { setFullScreen(settingFlag(id)); }},
    {SET_WALK_STAIR_RAILS, NOW, [](int id) { setStairRails(settingFlag(id)); }},
    {SET_WALK_START, NEXT_START,
     [](int id) { settingFlag(id) ? enterWalkMode() : leaveWalkMode(); }},
    {SET_MOTION_REDUCED, NOW,
     [](int id) {
         setReducedMotion(settingFlag(id));
         setGhostEasing(settingFlag(id));
     }},
    {SET_PAD_ENABLED, NOW, [](int id) { setPadEnabled(settingFlag(id)); }},
    {SET_PAD_DEAD_ZONE, NOW, [](int id) { setPadDeadZone(settingNumber(id)); }},
    {SET_PAD_LOOK_SPEED, NOW, [](int id) { setPadLookSpeed(settingNumber(id)); }},
    {SET_PAD_INVERT, NOW, [](int id) { setPadInvert(settingFlag(id)); }},
    {SET_PAD_FORWARD, NOW, applyPadButtons},
    {SET_PAD_BACK, NOW, applyPadButtons},
    {SET_PAD_STEP_LEFT, NOW, applyPadButtons},
    {SET_PAD_STEP_RIGHT, NOW, applyPadButtons},
    {SET_PAD_FIRE, NOW, applyPadButtons},
    {SET_PAD_MODE, NOW, applyPadButtons},
    {SET_PAD_HELP, NOW, applyPadButtons},
    {SET_PAD_SETTINGS, NOW, applyPadButtons},
    {SET_PAD_FULL_SCREEN, NOW, applyPadButtons},
    {SET_PAD_QUIT, NOW, applyPadButtons},
    {SET_AUDIO_VOLUME, NOW, [](int id) { setSoundVolume(settingNumber(id)); }},
    {SET_AUDIO_ENABLED, NOW, [](int id) { setSoundEnabled(settingFlag(id)); }},
    {SET_KEYS_MUTE, NOW, applyActionKeys},
    {SET_VR_VIGNETTE, NOW, [](int id) { setHeadsetVignette(settingChoice(id)); }},
    {SET_VR_HEIGHT, NOW, [](int id) { setHeadsetHeight(settingChoice(id)); }},
    {SET_VR_RENDER_SCALE, NOW, [](int id) { setHeadsetRenderScale(settingNumber(id)); }},
    {SET_VR_TURN, NOW, [](int id) { setHeadsetTurn(settingChoice(id)); }},
    {SET_VR_SNAP_ANGLE, NOW, [](int id) { setHeadsetSnapAngle(settingNumber(id)); }},
};

static_assert(std::size(EFFECTS) == SETTING_COUNT, "an effect for every setting");

constexpr bool effectsInSettingsOrder() {
    for (int id = 0; id < SETTING_COUNT; ++id)
        if (EFFECTS[id].id != id) return false;
    return true;
}
static_assert(effectsInSettingsOrder(), "row id of EFFECTS holds setting id's effect");

} // namespace

void applyKeySettings() {
    for (int action = 0; action < ACTION_COUNT; ++action)
        bindActionKeys(action, keysInForce(keySettingOf(action)));
}

void applyPadButtonSettings() {
    for (int id = FIRST_PAD_BUTTON_SETTING;
         id < FIRST_PAD_BUTTON_SETTING + PAD_BUTTON_SETTING_COUNT; ++id)
        applyPadButtons(id);
}

void applySettingsAtStart() {
    for (const SettingEffect &effect : EFFECTS)
        effect.apply(effect.id);
}

void applySettingChange(int id) {
    if (EFFECTS[id].time == NOW) EFFECTS[id].apply(id);
    glutPostRedisplay();
}
