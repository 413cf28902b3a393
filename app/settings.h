// The person's settings: one table of every setting with its type, range and default, the
// values in force, --set overrides, and the panel's steps.
#pragma once

#include <string>

enum SettingId {
    SET_MOUSE_SENSITIVITY,
    SET_MOUSE_INVERT,
    SET_KEYS_LAYOUT,
    // keys.ACTION, one per action, in the order of KEY_ACTIONS.
    SET_KEYS_FORWARD,
    SET_KEYS_BACK,
    SET_KEYS_TURN_LEFT,
    SET_KEYS_TURN_RIGHT,
    SET_KEYS_STEP_LEFT,
    SET_KEYS_STEP_RIGHT,
    SET_KEYS_LOOK_UP,
    SET_KEYS_LOOK_DOWN,
    SET_KEYS_INVERT_MOUSE,
    SET_KEYS_FIRE,
    SET_KEYS_MODE,
    SET_VIEW_FIELD_OF_VIEW,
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
    // pad.ACTION, one per pad action, in the order of nav/pad.h's PadAction.
    SET_PAD_FORWARD,
    SET_PAD_BACK,
    SET_PAD_STEP_LEFT,
    SET_PAD_STEP_RIGHT,
    SET_PAD_FIRE,
    SET_PAD_MODE,
    SET_PAD_HELP,
    SET_PAD_SETTINGS,
    SET_PAD_FULL_SCREEN,
    SET_PAD_QUIT,
    SET_AUDIO_VOLUME,
    SET_AUDIO_ENABLED,
    SET_KEYS_MUTE, // the keys.ACTION of an action added after the others
    SET_VR_VIGNETTE,
    SET_VR_HEIGHT,
    SET_VR_RENDER_SCALE,
    SET_VR_TURN,
    SET_VR_SNAP_ANGLE,
    SETTING_COUNT
};
constexpr int FIRST_KEY_SETTING = SET_KEYS_FORWARD;
// The first keys.ACTION settings run in the order of the actions; an action added since has its
// row at the table's end.
constexpr int KEY_ACTION_COUNT = SET_KEYS_MODE - SET_KEYS_FORWARD + 1;
constexpr int FIRST_PAD_BUTTON_SETTING = SET_PAD_FORWARD;
constexpr int PAD_BUTTON_SETTING_COUNT = SET_PAD_QUIT - SET_PAD_FORWARD + 1;
constexpr int LATER_KEY_SETTINGS[] = {SET_KEYS_MUTE};
// The keys.ACTION setting of an action, and the action of a keys.ACTION setting.
int keySettingOf(int action);
int actionOfKeySetting(int id);

// What a value may be.
enum SettingType {
    TYPE_NUMBER, // a number from low to high; Left/Right step by step
    TYPE_FLAG,   // true / false
    TYPE_CHOICE, // one word of choices
    TYPE_SIZE,   // "auto" (0) or a whole number of pixels from low to high
    TYPE_KEYS,   // key names separated by commas; empty: the layout's keys
    TYPE_BUTTONS // a pad's button names (SDL's) separated by commas; empty: none
};

struct SettingInfo {
    const char *section;
    const char *key;
    SettingType type;
    double low, high, step;     // TYPE_NUMBER and TYPE_SIZE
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

const SettingInfo &settingInfo(int id);
// "section.key", as files, --set and the panel name it.
std::string settingName(int id);
// The id of "section.key", or -1.
int findSetting(const std::string &name);

double settingNumber(int id); // TYPE_NUMBER and TYPE_SIZE (0 for auto)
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
// every default, the --set overrides on top, and the overrides forgotten.
void setSettingText(int id, const std::string &canonical);
void setDefaultSettings();
void applySettingOverrides();
void clearSettingOverrides();
