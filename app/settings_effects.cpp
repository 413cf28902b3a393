// What each setting does once its value is in force: one row per setting, which start-up, the
// panel, --set and the page all go through. Each sets its state to the value, never flips it.
#include "app/settings_effects.h"

#include "app/full_screen.h"
#include "app/gl_state.h"
#include "app/headset.h"
#include "app/settings.h"
#include "app/vsync.h"
#include "frame/captions.h"
#include "frame/centre_dot.h"
#include "frame/compose.h"
#include "frame/overlay.h"
#include "frame/render_scale.h"
#include "frame/tick.h"
#include "nav/bindings.h"
#include "nav/mouse.h"
#include "nav/pad.h"
#include "nav/tour.h"
#include "nav/walk.h"
#include "frame/clock.h"
#include "sound/sound.h"
#include "text/language.h"

#include <GL/glut.h>
#include <iterator>

namespace {

enum EffectTime {
    NOW,        // at start and at every change
    NEXT_START, // read at start only: a change waits for the next start
};

struct SettingEffect {
    SettingId id;
    EffectTime time;
    void (*apply)(int id);
    // The state a key, the menu or the window manager may change behind the setting's back, as
    // the setting's text: the panel shows it and changes on from it. Null: none.
    const char *(*live)();
};

const char *flagText(bool on) { return on ? "true" : "false"; }

// The keys held now would no longer find their releases under other bindings.
void applyLayout(int) {
    releaseWalkKeys();
    applyKeySettings();
}

void applyCommandKeys(int id) {
    releaseWalkKeys();
    // Every name was checked on reading, so the binding takes.
    bindCommandKeys(commandOfKeySetting(id), keysInForce(id));
}

// Every name was checked on reading, so the binding takes.
void applyPadButtons(int id) { bindPadButtons(commandOfPadSetting(id), settingText(id)); }

// The rows of the settings that are not a command's keys or buttons, in the ids' order.
constexpr SettingEffect EFFECTS[] = {
    {SET_MOUSE_SENSITIVITY, NOW, [](int id) { setMouseSensitivity(settingNumber(id)); }, nullptr},
    {SET_MOUSE_INVERT, NOW, [](int id) { setMouseInvert(settingFlag(id)); },
     [] { return flagText(invertMouseY); }},
    {SET_KEYS_LAYOUT, NOW, applyLayout, nullptr},
    {SET_VIEW_FIELD_OF_VIEW, NOW, [](int id) { setFieldOfView(settingNumber(id)); }, nullptr},
    {SET_VIEW_OVERLAY_TEXT, NOW,
     [](int id) { setOverlayTextSize(static_cast<int>(settingNumber(id))); }, nullptr},
    {SET_MOTION_GHOST, NOW,
     [](int id) { setSmoothGhost(settingChoice(id) == GHOST_SMOOTH, programSeconds()); }, nullptr},
    {SET_ANIMATION_PACE, NOW, [](int id) { setSteadyPace(settingChoice(id) == PACE_STEADY); },
     nullptr},
    {SET_DISPLAY_VSYNC, NOW, [](int id) { applyVsync(settingChoice(id)); }, nullptr},
    {SET_DISPLAY_FULLSCREEN, NOW, [](int id) { setFullScreen(settingFlag(id)); },
     [] { return flagText(fullScreen()); }},
    {SET_WALK_STAIR_RAILS, NOW, [](int id) { setStairRails(settingFlag(id)); }, nullptr},
    {SET_WALK_START, NEXT_START,
     [](int id) {
         settingFlag(id) ? enterWalkMode(programSeconds()) : leaveWalkMode(programSeconds());
     },
     nullptr},
    {SET_MOTION_REDUCED, NOW,
     [](int id) {
         setReducedMotion(settingFlag(id));
         setGhostEasing(settingFlag(id));
         setTourCuts(settingFlag(id));
     },
     nullptr},
    {SET_PAD_ENABLED, NOW, [](int id) { setPadEnabled(settingFlag(id)); }, nullptr},
    {SET_PAD_DEAD_ZONE, NOW, [](int id) { setPadDeadZone(settingNumber(id)); }, nullptr},
    {SET_PAD_LOOK_SPEED, NOW, [](int id) { setPadLookSpeed(settingNumber(id)); }, nullptr},
    {SET_PAD_INVERT, NOW, [](int id) { setPadInvert(settingFlag(id)); }, nullptr},
    {SET_AUDIO_VOLUME, NOW, [](int id) { setSoundVolume(settingNumber(id)); }, nullptr},
    {SET_AUDIO_ENABLED, NOW, [](int id) { setSoundEnabled(settingFlag(id)); }, nullptr},
    {SET_AUDIO_AMBIENCE_VOLUME, NOW, [](int id) { setAmbienceVolume(settingNumber(id)); }, nullptr},
    {SET_AUDIO_EFFECTS_VOLUME, NOW, [](int id) { setEffectsVolume(settingNumber(id)); }, nullptr},
    {SET_AUDIO_CAPTIONS, NOW, [](int id) { setCaptions(settingFlag(id)); }, nullptr},
    {SET_VIEW_CENTRE_DOT, NOW, [](int id) { setCentreDot(settingFlag(id)); }, nullptr},
    {SET_DISPLAY_RENDER_SCALE, NOW, [](int id) { setRenderScale(settingNumber(id)); }, nullptr},
    // The window's buffers are chosen as it opens (app/startup), before any effect runs.
    {SET_DISPLAY_ANTIALIAS, NEXT_START, [](int) {}, nullptr},
    {SET_DISPLAY_REFLECTION, NOW, [](int id) { setReflection(settingFlag(id)); }, nullptr},
    {SET_VR_VIGNETTE, NOW, [](int id) { setHeadsetVignette(settingChoice(id)); }, nullptr},
    {SET_VR_HEIGHT, NOW, [](int id) { setHeadsetHeight(settingChoice(id)); }, nullptr},
    {SET_VR_RENDER_SCALE, NOW, [](int id) { setHeadsetRenderScale(settingNumber(id)); }, nullptr},
    {SET_VR_TURN, NOW, [](int id) { setHeadsetTurn(settingChoice(id)); }, nullptr},
    {SET_VR_SNAP_ANGLE, NOW, [](int id) { setHeadsetSnapAngle(settingNumber(id)); }, nullptr},
    {SET_INTERFACE_LANGUAGE, NOW, [](int) { applyLanguageSetting(); }, nullptr},
};

static_assert(std::size(EFFECTS) == SETTING_COUNT - KEY_SETTING_COUNT - PAD_SETTING_COUNT,
              "an effect for every setting that is not a command's keys or buttons");

bool commandRow(int id) {
    return commandOfKeySetting(id) != NO_COMMAND || commandOfPadSetting(id) != NO_COMMAND;
}

constexpr bool effectsInSettingsOrder() {
    size_t row = 0;
    for (int id = 0; id < SETTING_COUNT; ++id) {
        if (commandOfKeySetting(id) != NO_COMMAND || commandOfPadSetting(id) != NO_COMMAND)
            continue;
        if (row >= std::size(EFFECTS) || EFFECTS[row].id != id) return false;
        ++row;
    }
    return row == std::size(EFFECTS);
}
static_assert(effectsInSettingsOrder(), "EFFECTS holds each setting's effect in the ids' order");

const SettingEffect *effectOf(int id) {
    for (const SettingEffect &effect : EFFECTS)
        if (effect.id == id) return &effect;
    return nullptr;
}

void applyEffect(int id) {
    if (commandOfKeySetting(id) != NO_COMMAND)
        applyCommandKeys(id);
    else if (commandOfPadSetting(id) != NO_COMMAND)
        applyPadButtons(id);
    else
        effectOf(id)->apply(id);
}

} // namespace

void applyKeySettings() {
    for (int n = 0; n < KEY_SETTING_COUNT; ++n) {
        const int id = FIRST_KEY_SETTING + n;
        bindCommandKeys(commandOfKeySetting(id), keysInForce(id));
    }
}

void applyLanguageSetting() {
    chooseLanguage(languageOfWord(settingText(SET_INTERFACE_LANGUAGE).c_str()));
}

void applyPadButtonSettings() {
    for (int n = 0; n < PAD_SETTING_COUNT; ++n)
        applyPadButtons(FIRST_PAD_SETTING + n);
}

void applySettingsAtStart() {
    for (int id = 0; id < SETTING_COUNT; ++id)
        applyEffect(id);
}

void applySettingChange(int id) {
    const SettingEffect *effect = commandRow(id) ? nullptr : effectOf(id);
    if (!effect || effect->time == NOW) applyEffect(id);
    glutPostRedisplay();
}

void mirrorLiveSettings() {
    for (const SettingEffect &effect : EFFECTS)
        if (effect.live && settingText(effect.id) != effect.live())
            setSettingText(effect.id, effect.live());
}
