// The person's settings: one table of every setting with its type, range and default, the
// values in force, --set overrides, and the panel's steps.
#pragma once

#include <string>

#include "nav/commands.h"

enum SettingId {
    SET_MOUSE_SENSITIVITY,
    SET_MOUSE_INVERT,
    SET_KEYS_LAYOUT,
    // keys.NAME, one per command a keys setting binds, in the commands' order.
    FIRST_KEY_SETTING,
    SET_VIEW_FIELD_OF_VIEW = FIRST_KEY_SETTING + KEY_SETTING_COUNT,
    SET_VIEW_OVERLAY_TEXT,
    SET_MOTION_GHOST,
    SET_ANIMATION_PACE,
    SET_DISPLAY_VSYNC,
    SET_DISPLAY_FULLSCREEN,
    SET_WALK_STAIR_RAILS,
    SET_WALK_START,
    SET_MOTION_REDUCED,
    SET_PAD_ENABLED,
    SET_PAD_DEAD_ZONE,
    SET_PAD_LOOK_SPEED,
    SET_PAD_INVERT,
    // pad.NAME, one per command a pad setting binds, in the commands' order.
    FIRST_PAD_SETTING,
    SET_AUDIO_VOLUME = FIRST_PAD_SETTING + PAD_SETTING_COUNT,
    SET_AUDIO_ENABLED,
    SET_AUDIO_AMBIENCE_VOLUME,
    SET_AUDIO_EFFECTS_VOLUME,
    SET_AUDIO_CAPTIONS,
    SET_VIEW_CENTRE_DOT,
    SET_DISPLAY_RENDER_SCALE,
    SET_DISPLAY_ANTIALIAS,
    SET_DISPLAY_REFLECTION,
    SET_VR_VIGNETTE,
    SET_VR_HEIGHT,
    SET_VR_RENDER_SCALE,
    SET_VR_TURN,
    SET_VR_SNAP_ANGLE,
    SET_INTERFACE_LANGUAGE,
    SETTING_COUNT
};
// The keys.NAME (or pad.NAME) setting of a command, or -1; the command of such a setting, or -1.
constexpr int keySettingOf(int command) {
    const int n = settingOfCommand(CMD_KEYS_SETTING, command);
    return n < 0 ? -1 : FIRST_KEY_SETTING + n;
}
constexpr int padSettingOf(int command) {
    const int n = settingOfCommand(CMD_PAD_SETTING, command);
    return n < 0 ? -1 : FIRST_PAD_SETTING + n;
}
constexpr int commandOfKeySetting(int id) {
    return id >= FIRST_KEY_SETTING && id < FIRST_KEY_SETTING + KEY_SETTING_COUNT
               ? commandOfSetting(CMD_KEYS_SETTING, id - FIRST_KEY_SETTING)
               : NO_COMMAND;
}
constexpr int commandOfPadSetting(int id) {
    return id >= FIRST_PAD_SETTING && id < FIRST_PAD_SETTING + PAD_SETTING_COUNT
               ? commandOfSetting(CMD_PAD_SETTING, id - FIRST_PAD_SETTING)
               : NO_COMMAND;
}

// What a value may be.
enum SettingType {
    TYPE_NUMBER,  // a number from low to high; Left/Right step by step
    TYPE_FLAG,    // true / false
    TYPE_CHOICE,  // one word of choices
    TYPE_SIZE,    // "auto" (0) or a whole number of pixels from low to high
    TYPE_KEYS,    // key names separated by commas; empty: the layout's keys
    TYPE_BUTTONS, // a pad's button names (SDL's) separated by commas; empty: none
    TYPE_SHARE    // "auto" (0) or a number from low to high
};

struct SettingInfo {
    int id; // its SettingId, checked against its place in the table
    const char *section;
    const char *key;
    SettingType type;
    double low, high, step;     // TYPE_NUMBER, TYPE_SIZE and TYPE_SHARE
    const char *const *choices; // TYPE_CHOICE, null-terminated
    const char *defaultText;    // the value with no file and no --set
    const char *help;           // for --help
    // In people's words, for the panel (and --help):
    const char *label;               // "Mouse sensitivity"
    const char *hint;                // one line for the chosen row: what it does, its range
    const char *const *choiceLabels; // TYPE_CHOICE: one per word of choices, in their order
};

// The values of the choice settings, in the order of their words (keys.layout's are nav/bindings'
// KeyLayout).
enum GhostMotion { GHOST_STEPS, GHOST_SMOOTH };
enum AnimationPace { PACE_FRAME, PACE_STEADY };
enum VsyncChoice { VSYNC_DRIVER, VSYNC_ON, VSYNC_OFF };
// display.antialias: as the window's display mode asks, none, or that many samples a pixel.
enum AntialiasChoice { ANTIALIAS_AUTO, ANTIALIAS_OFF, ANTIALIAS_2, ANTIALIAS_4 };

const SettingInfo &settingInfo(int id);
// The panel's name for a setting's row ("Mouse sensitivity", "Walk forward").
std::string settingLabel(int id);
// "section.key", as files, --set and the panel name it.
std::string settingName(int id);
// The id of "section.key", or -1.
int findSetting(const std::string &name);

double settingNumber(int id); // TYPE_NUMBER, TYPE_SIZE and TYPE_SHARE (0 for auto)
bool settingFlag(int id);
int settingChoice(int id);
// The value as a person reads it: "on", "Up, W", "Steady", "Auto".
std::string settingValueLabel(int id);

// The panel's headings ("Mouse", "Motion"), each gathering one or more sections, in the panel's
// order; settingHeadingOf gives the heading a setting sits under.
int settingHeadingCount();
const char *settingHeading(int heading);
int settingHeadingOf(int id);

// The value as the file would hold it.
std::string settingText(int id);
// The keys in force for keys.ACTION: those set, or else the layout's.
std::string keysInForce(int id);

// Checks a value against its setting; on success the canonical text, else an empty string and
// the reason in *why ("is out of range (30 to 100)").
bool checkSettingValue(int id, const std::string &value, std::string *canonical, std::string *why);

// --set SECTION.KEY=VALUE: checked now, applied after the file is read, never saved.
// false with the one-line reason in *error.
bool addSettingOverride(const char *assignment, std::string *error);

// Left (-1) or Right (+1) in the panel: the next value, cycling through words and flags and
// stepping numbers within their range. False when the value did not change.
bool stepSetting(int id, int direction);

// For the loader (app/settings_load): a checked value put in force (the panel's key rows too),
// every default, and the --set overrides on top.
void setSettingText(int id, const std::string &canonical);
void setDefaultSettings();
void applySettingOverrides();
// The module as the program starts it: every default and no --set override (test support's
// reset between tests).
void resetSettingsState();
