// The person's settings: one table of every setting with its type, range and default, the
// values in force, --set overrides, and the panel's steps.
#include "app/settings.h"

#include "nav/bindings.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

const char *const LAYOUT_WORDS[] = {"program", "qwerty", "azerty", nullptr};
static_assert(std::size(LAYOUT_WORDS) == LAYOUT_COUNT + 1, "a word for every layout");
const char *const GHOST_WORDS[] = {"steps", "smooth", nullptr};
const char *const PACE_WORDS[] = {"frame", "steady", nullptr};
const char *const VSYNC_WORDS[] = {"driver", "on", "off", nullptr};

// A keys.ACTION setting: the same row shape for every action; empty means the layout's keys.
constexpr SettingInfo keysRow(const char *action, const char *help) {
    return {"keys", action, TYPE_KEYS, 0, 0, 0, nullptr, "", help};
}

const SettingInfo SETTINGS[SETTING_COUNT] = {
    {"mouse", "sensitivity", TYPE_NUMBER, 0.05, 3.0, 0.05, nullptr, "0.5",
     "degrees of turn per pixel of mouse movement, 0.05 to 3"},
    {"mouse", "invert", TYPE_FLAG, 0, 0, 0, nullptr, "true",
     "true: moving the mouse down the screen looks up"},
    {"keys", "layout", TYPE_CHOICE, 0, 0, 0, LAYOUT_WORDS, "program",
     "program, qwerty (W/S walk, A/D step aside) or azerty (Z/S, Q/D)"},
    keysRow("forward", "walk forward"),
    keysRow("back", "walk back"),
    keysRow("turn_left", "turn left"),
    keysRow("turn_right", "turn right"),
    keysRow("step_left", "step left"),
    keysRow("step_right", "step right"),
    keysRow("look_up", "look up"),
    keysRow("look_down", "look down"),
    keysRow("invert_mouse", "invert vertical mouse look"),
    keysRow("fire", "fire a shot"),
    keysRow("mode", "ghost / walk mode"),
    {"view", "field_of_view", TYPE_NUMBER, 30, 100, 5, nullptr, "45",
     "vertical field of view in degrees, 30 to 100"},
    {"view", "overlay_text", TYPE_SIZE, 8, 64, 2, nullptr, "auto",
     "size of the help's text in pixels, 8 to 64, or auto: grows with the window"},
    {"motion", "ghost", TYPE_CHOICE, 0, 0, 0, GHOST_WORDS, "steps",
     "steps: a step per key event in ghost mode; smooth: held keys timed by the clock"},
    {"animation", "pace", TYPE_CHOICE, 0, 0, 0, PACE_WORDS, "frame",
     "frame: a step per frame; steady: 60 steps a second whatever the frame rate"},
    {"display", "vsync", TYPE_CHOICE, 0, 0, 0, VSYNC_WORDS, "driver",
     "driver, on or off: wait for the screen's refresh before each frame"},
    {"display", "fullscreen", TYPE_FLAG, 0, 0, 0, nullptr, "false", "start in full screen"},
    {"walk", "stair_rails", TYPE_FLAG, 0, 0, 0, nullptr, "true",
     "invisible rails along the open sides of stairs and landings"},
    {"walk", "start", TYPE_FLAG, 0, 0, 0, nullptr, "false", "start in walk mode"},
    {"audio", "volume", TYPE_NUMBER, 0, 100, 5, nullptr, "70",
     "loudness of the sound, 0 to 100; 0 opens no sound device"},
    {"audio", "enabled", TYPE_FLAG, 0, 0, 0, nullptr, "true",
     "false: no sound at all, and no sound device opened"},
    keysRow("mute", "sound on / off"),
};

struct Value {
    std::string text; // canonical
    double number;    // TYPE_NUMBER, TYPE_SIZE (0: auto), TYPE_FLAG (0 or 1), TYPE_CHOICE index
};

Value values[SETTING_COUNT];

struct Override {
    int id;
    std::string text;
};
std::vector<Override> overrides;

std::string lower(std::string text) {
    for (char &c : text)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string formatNumber(double value) {
    char text[32];
    snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string rangeText(const SettingInfo &info) {
    return "(" + formatNumber(info.low) + " to " + formatNumber(info.high) + ")";
}

bool readNumber(const std::string &text, double *value) {
    if (text.empty()) return false;
    char *end = nullptr;
    errno = 0;
    *value = strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(*value);
}

void setValue(int id, const std::string &canonical) {
    const SettingInfo &info = SETTINGS[id];
    Value &value = values[id];
    value.text = canonical;
    switch (info.type) {
    case TYPE_NUMBER: value.number = strtod(canonical.c_str(), nullptr); break;
    case TYPE_SIZE:
        value.number = canonical == "auto" ? 0 : strtod(canonical.c_str(), nullptr);
        break;
    case TYPE_FLAG: value.number = canonical == "true" ? 1 : 0; break;
    case TYPE_CHOICE:
        value.number = 0;
        for (int i = 0; info.choices[i]; ++i)
            if (canonical == info.choices[i]) value.number = i;
        break;
    case TYPE_KEYS: value.number = 0; break;
    }
}

void setDefaults() {
    for (int id = 0; id < SETTING_COUNT; ++id)
        setValue(id, SETTINGS[id].defaultText);
}

// Every setting holds its default from the start, whether or not a file is ever read.
[[maybe_unused]] const bool DEFAULTS_SET = (setDefaults(), true);

} // namespace

void setSettingText(int id, const std::string &canonical) { setValue(id, canonical); }

void setDefaultSettings() { setDefaults(); }

void applySettingOverrides() {
    for (const Override &o : overrides)
        setValue(o.id, o.text);
}

void clearSettingOverrides() { overrides.clear(); }

const SettingInfo &settingInfo(int id) { return SETTINGS[id]; }

std::string settingName(int id) {
    return std::string(SETTINGS[id].section) + "." + SETTINGS[id].key;
}

int findSetting(const std::string &name) {
    for (int id = 0; id < SETTING_COUNT; ++id)
        if (settingName(id) == name) return id;
    return -1;
}

double settingNumber(int id) { return values[id].number; }
bool settingFlag(int id) { return values[id].number != 0; }
int settingChoice(int id) { return static_cast<int>(values[id].number); }
std::string settingText(int id) { return values[id].text; }

std::string keysInForce(int id) {
    if (!values[id].text.empty()) return values[id].text;
    return layoutKeys(settingChoice(SET_KEYS_LAYOUT), actionOfKeySetting(id));
}

int keySettingOf(int action) {
    if (action < KEY_ACTION_COUNT) return FIRST_KEY_SETTING + action;
    return LATER_KEY_SETTINGS[action - KEY_ACTION_COUNT];
}

int actionOfKeySetting(int id) {
    if (id >= FIRST_KEY_SETTING && id < FIRST_KEY_SETTING + KEY_ACTION_COUNT)
        return id - FIRST_KEY_SETTING;
    for (int k = 0; k < static_cast<int>(std::size(LATER_KEY_SETTINGS)); ++k)
        if (LATER_KEY_SETTINGS[k] == id) return KEY_ACTION_COUNT + k;
    return -1;
}

bool checkSettingValue(int id, const std::string &given, std::string *canonical, std::string *why) {
    const SettingInfo &info = SETTINGS[id];
    const std::string value = trimSpace(given);
    const std::string word = lower(value);
    double number = 0;
    switch (info.type) {
    case TYPE_NUMBER:
        if (!readNumber(value, &number)) {
            *why = "is not a number";
            return false;
        }
        if (number < info.low || number > info.high) {
            *why = "is out of range " + rangeText(info);
            return false;
        }
        *canonical = formatNumber(number);
        return true;
    case TYPE_SIZE:
        if (word == "auto") {
            *canonical = "auto";
            return true;
        }
        if (!readNumber(value, &number) || number != std::floor(number)) {
            *why = "is neither auto nor a whole number of pixels";
            return false;
        }
        if (number < info.low || number > info.high) {
            *why = "is out of range " + rangeText(info);
            return false;
        }
        *canonical = formatNumber(number);
        return true;
    case TYPE_FLAG:
        if (word == "true" || word == "on" || word == "yes" || word == "1") {
            *canonical = "true";
            return true;
        }
        if (word == "false" || word == "off" || word == "no" || word == "0") {
            *canonical = "false";
            return true;
        }
        *why = "is neither true nor false";
        return false;
    case TYPE_CHOICE: {
        std::string list;
        for (int i = 0; info.choices[i]; ++i) {
            if (word == info.choices[i]) {
                *canonical = info.choices[i];
                return true;
            }
            list += std::string(i ? ", " : "") + info.choices[i];
        }
        *why = "is not one of " + list;
        return false;
    }
    case TYPE_KEYS: {
        // Empty: the layout's keys.
        KeyList keys;
        if (!parseKeyList(value, &keys, why)) return false;
        *canonical = keyListText(keys);
        return true;
    }
    }
    return false;
}

bool addSettingOverride(const char *assignment, std::string *error) {
    const char *equals = strchr(assignment, '=');
    if (!equals) {
        *error = std::string(assignment) + " is not SECTION.KEY=VALUE";
        return false;
    }
    const std::string name = trimSpace(std::string(assignment, equals));
    const int id = findSetting(name);
    if (id < 0) {
        *error = "there is no setting " + name;
        return false;
    }
    std::string canonical, why;
    if (!checkSettingValue(id, equals + 1, &canonical, &why)) {
        *error = name + " = " + trimSpace(equals + 1) + " " + why;
        return false;
    }
    overrides.push_back({id, canonical});
    return true;
}

bool stepSetting(int id, int direction) {
    const SettingInfo &info = SETTINGS[id];
    const std::string before = values[id].text;
    switch (info.type) {
    case TYPE_NUMBER: {
        // Onto the grid of steps, so that 0.5 + 0.05 steps stay round numbers.
        const double steps = std::round(values[id].number / info.step) + direction;
        const double next = std::fmin(info.high, std::fmax(info.low, steps * info.step));
        setValue(id, formatNumber(std::round(next * 1e6) / 1e6));
        break;
    }
    case TYPE_SIZE: {
        // auto sits below the smallest size: Left from the smallest goes back to auto.
        const double now = values[id].number;
        double next = now == 0 ? (direction > 0 ? info.low : 0) : now + direction * info.step;
        if (next < info.low) next = 0;
        if (next > info.high) next = info.high;
        setValue(id, next == 0 ? "auto" : formatNumber(next));
        break;
    }
    case TYPE_FLAG: setValue(id, settingFlag(id) ? "false" : "true"); break;
    case TYPE_CHOICE: {
        int count = 0;
        while (info.choices[count])
            ++count;
        setValue(id, info.choices[(settingChoice(id) + direction + count) % count]);
        break;
    }
    case TYPE_KEYS: break; // written in the file: a list of keys has no next value
    }
    return values[id].text != before;
}
