// The person's settings: one table of every setting, the INI file they are kept in, --set
// overrides, and the write-back of a changed setting.
#pragma once

#include <string>

// Where the file lives under $XDG_CONFIG_HOME (or $HOME/.config when that is unset).
constexpr const char *SETTINGS_FOLDER_NAME = "super-vorandel";
constexpr const char *SETTINGS_FILE_NAME = "settings.ini";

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
    SETTING_COUNT
};
constexpr int FIRST_KEY_SETTING = SET_KEYS_FORWARD;
constexpr int KEY_ACTION_COUNT = SET_KEYS_MODE - SET_KEYS_FORWARD + 1;

// What a value may be.
enum SettingType {
    TYPE_NUMBER, // a number from low to high; Left/Right step by step
    TYPE_FLAG,   // true / false
    TYPE_CHOICE, // one word of choices
    TYPE_SIZE,   // "auto" (0) or a whole number of pixels from low to high
    TYPE_KEYS    // key names separated by commas; empty: the layout's keys
};

struct SettingInfo {
    const char *section;
    const char *key;
    SettingType type;
    double low, high, step;     // TYPE_NUMBER and TYPE_SIZE
    const char *const *choices; // TYPE_CHOICE, null-terminated
    const char *defaultText;    // the value with no file and no --set
    const char *help;           // for --help
};

// The values of the choice settings, in the order of their words.
enum KeyLayout { LAYOUT_PROGRAM, LAYOUT_QWERTY, LAYOUT_AZERTY };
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
// The value as the file would hold it.
std::string settingText(int id);
// The keys in force for keys.ACTION: those set, or else the layout's.
std::string keysInForce(int id);

// Checks a value against its setting; on success the canonical text, else an empty string and
// the reason in *why ("is out of range (30 to 100)").
bool checkSettingValue(int id, const std::string &value, std::string *canonical, std::string *why);

// --settings FILE; null goes back to the usual place.
void useSettingsFile(const char *path);
std::string settingsFilePath();
// $XDG_CONFIG_HOME/super-vorandel/settings.ini, or $HOME/.config/... when it is unset or empty.
std::string defaultSettingsPath();

// --set SECTION.KEY=VALUE: checked now, applied after the file by loadSettings, never saved.
// false with the one-line reason in *error.
bool addSettingOverride(const char *assignment, std::string *error);

// Every setting to its default, then the file, then the overrides. A bad line, an unknown key,
// a value out of range or a key given twice: one line on standard error naming the file, the
// line and the key, and the default kept for that key. An unreadable file: one line and the
// defaults. A missing file: nothing said.
void loadSettings();
// The defaults, no overrides, the usual file: the program as it starts.
void resetSettings();

// Left (-1) or Right (+1) in the panel: the next value, cycling through words and flags and
// stepping numbers within their range. False when the value did not change.
bool stepSetting(int id, int direction);
// Writes this setting's line into the file, keeping every other line and comment: a temporary
// file in the same folder renamed over the old one; the folder is made when missing. On failure
// the old file is left whole, one line goes to standard error, and the same text is returned
// (empty on success).
std::string saveSetting(int id);
