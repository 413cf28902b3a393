// The person's settings: one table of every setting, the INI file they are kept in, --set
// overrides, and the write-back of a changed setting.
#include "app/settings.h"

#include <ini.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char *PROGRAM = "super-vorandel";

const char *const LAYOUT_WORDS[] = {"program", "qwerty", "azerty", nullptr};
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
};

// The keys of each layout, per action, in the order of the keys.ACTION settings.
const char *const LAYOUT_KEYS[][KEY_ACTION_COUNT] = {
    {"Up", "Down", "Left", "Right", "w", "x", "a", "q", "i", "n", "g"},
    {"Up, w", "Down, s", "Left", "Right", "a", "d", "r", "f", "i", "n", "g"},
    {"Up, z", "Down, s", "Left", "Right", "q", "d", "r", "f", "i", "n", "g"},
};

// Key names besides single characters.
const char *const KEY_NAMES[] = {"Up",     "Down",   "Left",      "Right",  "Space",
                                 "Tab",    "Home",   "End",       "PageUp", "PageDown",
                                 "Insert", "Delete", "Backspace", "Enter",  nullptr};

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

std::string filePath; // empty: the usual place
// The file was there but could not be read: writing over it would lose the person's lines.
bool fileUnreadable = false;

std::string lower(std::string text) {
    for (char &c : text)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trim(const std::string &text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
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

bool isKeyName(const std::string &name) {
    if (name.size() == 1) return isgraph(static_cast<unsigned char>(name[0])) && name != ",";
    for (const char *const *known = KEY_NAMES; *known; ++known)
        if (strcasecmp(name.c_str(), *known) == 0) return true;
    return false;
}

// The canonical spelling of a key name: single characters as given, names as the table has them.
std::string keyName(const std::string &name) {
    for (const char *const *known = KEY_NAMES; *known; ++known)
        if (strcasecmp(name.c_str(), *known) == 0) return *known;
    return name;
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

// What one reading of the file has seen so far.
struct Reading {
    FILE *file;
    int line;                  // number of the line last handed to the parser
    int seenOn[SETTING_COUNT]; // line each setting was given on, 0 for not yet
};

// Hands inih one whole line at a time, so the count of lines is the number of the line the
// parser is looking at when it calls back. A line longer than the buffer is cut, not split.
char *readLine(char *buffer, int size, void *stream) {
    Reading *reading = static_cast<Reading *>(stream);
    std::string line;
    int c;
    while ((c = fgetc(reading->file)) != EOF) {
        line += static_cast<char>(c);
        if (c == '\n') break;
    }
    if (line.empty()) return nullptr;
    ++reading->line;
    const size_t kept = std::min(line.size(), static_cast<size_t>(size - 1));
    memcpy(buffer, line.data(), kept);
    buffer[kept] = '\0';
    return buffer;
}

// The default as a message names it.
std::string defaultWords(int id) {
    return SETTINGS[id].type == TYPE_KEYS ? "the layout's keys" : SETTINGS[id].defaultText;
}

void warn(int line, const std::string &what) {
    fprintf(stderr, "%s: %s:%d: %s\n", PROGRAM, settingsFilePath().c_str(), line, what.c_str());
}

int onSettingLine(void *user, const char *section, const char *key, const char *value) {
    Reading *reading = static_cast<Reading *>(user);
    const std::string name = *section ? std::string(section) + "." + key : std::string(key);
    const int id = findSetting(name);
    if (id < 0) {
        warn(reading->line, "unknown setting " + name + ", ignored");
        return 1;
    }
    std::string canonical, why;
    if (!checkSettingValue(id, value, &canonical, &why)) {
        warn(reading->line, name + " = " + value + " " + why + "; keeping " + defaultWords(id));
        setValue(id, SETTINGS[id].defaultText);
    } else {
        setValue(id, canonical);
    }
    if (reading->seenOn[id])
        warn(reading->line, name + " is set again (first on line " +
                                std::to_string(reading->seenOn[id]) + "); this line counts");
    reading->seenOn[id] = reading->line;
    return 1;
}

void readFile() {
    const std::string path = settingsFilePath();
    FILE *file = fopen(path.c_str(), "r");
    if (!file && errno == ENOENT) return;
    struct stat info;
    if (file && (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode))) {
        fclose(file);
        file = nullptr;
        errno = EISDIR;
    }
    if (!file) {
        fileUnreadable = true;
        fprintf(stderr, "%s: cannot read the settings %s (%s); using the defaults\n", PROGRAM,
                path.c_str(), strerror(errno));
        return;
    }
    // An indented line is a line of its own, not the rest of the one above.
    ini_allow_multiline = false;
    Reading reading = {file, 0, {}};
    const int status = ini_parse_stream(readLine, &reading, onSettingLine, &reading);
    fclose(file);
    // inih gives the first line it could not read at all; the lines after it were still read.
    if (status > 0) warn(status, "not a setting line (KEY = VALUE or [SECTION]), ignored");
}

bool isSectionLine(const std::string &line, std::string *section) {
    const std::string text = trim(line);
    if (text.size() < 2 || text[0] != '[') return false;
    const size_t end = text.find(']');
    if (end == std::string::npos) return false;
    *section = trim(text.substr(1, end - 1));
    return true;
}

bool isKeyLine(const std::string &line, const std::string &key) {
    const std::string text = trim(line);
    if (text.empty() || text[0] == ';' || text[0] == '#') return false;
    const size_t equals = text.find_first_of("=:");
    return equals != std::string::npos && trim(text.substr(0, equals)) == key;
}

std::vector<std::string> splitLines(const std::string &text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The file's lines with this setting's line put in: the last line that sets it replaced, or a
// new line after the last line of its section, or a new section at the end.
std::string withSettingLine(const std::string &old, int id) {
    const SettingInfo &info = SETTINGS[id];
    const std::string line = std::string(info.key) + " = " + values[id].text;
    std::vector<std::string> lines = splitLines(old);
    int found = -1, sectionEnd = -1;
    std::string section;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        std::string name;
        if (isSectionLine(lines[i], &name)) {
            section = name;
            if (section == info.section) sectionEnd = i;
            continue;
        }
        if (section != info.section) continue;
        // Comments and blank lines at a section's end belong to what follows it.
        const std::string text = trim(lines[i]);
        if (!text.empty() && text[0] != ';' && text[0] != '#') sectionEnd = i;
        if (isKeyLine(lines[i], info.key)) found = i;
    }
    if (found >= 0)
        lines[found] = line;
    else if (sectionEnd >= 0)
        lines.insert(lines.begin() + sectionEnd + 1, line);
    else {
        if (!lines.empty() && !trim(lines.back()).empty()) lines.push_back("");
        lines.push_back(std::string("[") + info.section + "]");
        lines.push_back(line);
    }
    std::string text;
    for (const std::string &each : lines)
        text += each + "\n";
    return text;
}

std::string failure(const std::string &path, const std::string &why) {
    const std::string message = "cannot save the settings to " + path + ": " + why;
    fprintf(stderr, "%s: %s\n", PROGRAM, message.c_str());
    return message;
}

bool writeAll(int fd, const std::string &text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

} // namespace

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
    return LAYOUT_KEYS[settingChoice(SET_KEYS_LAYOUT)][id - FIRST_KEY_SETTING];
}

bool checkSettingValue(int id, const std::string &given, std::string *canonical, std::string *why) {
    const SettingInfo &info = SETTINGS[id];
    const std::string value = trim(given);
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
        std::string keys;
        if (value.empty()) {
            *canonical = "";
            return true;
        }
        size_t start = 0;
        while (start <= value.size()) {
            size_t end = value.find(',', start);
            if (end == std::string::npos) end = value.size();
            const std::string name = trim(value.substr(start, end - start));
            if (!isKeyName(name)) {
                *why = name.empty() ? "has an empty key name" : "names no key: " + name;
                return false;
            }
            keys += (keys.empty() ? "" : ", ") + keyName(name);
            start = end + 1;
        }
        *canonical = keys;
        return true;
    }
    }
    return false;
}

void useSettingsFile(const char *path) { filePath = path ? path : ""; }

std::string defaultSettingsPath() {
    const char *config = getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config && *config)
        folder = config;
    else
        folder = std::string(getenv("HOME") ? getenv("HOME") : "") + "/.config";
    return folder + "/" + SETTINGS_FOLDER_NAME + "/" + SETTINGS_FILE_NAME;
}

std::string settingsFilePath() { return filePath.empty() ? defaultSettingsPath() : filePath; }

bool addSettingOverride(const char *assignment, std::string *error) {
    const char *equals = strchr(assignment, '=');
    if (!equals) {
        *error = std::string(assignment) + " is not SECTION.KEY=VALUE";
        return false;
    }
    const std::string name = trim(std::string(assignment, equals));
    const int id = findSetting(name);
    if (id < 0) {
        *error = "there is no setting " + name;
        return false;
    }
    std::string canonical, why;
    if (!checkSettingValue(id, equals + 1, &canonical, &why)) {
        *error = name + " = " + trim(equals + 1) + " " + why;
        return false;
    }
    overrides.push_back({id, canonical});
    return true;
}

void loadSettings() {
    setDefaults();
    fileUnreadable = false;
    readFile();
    for (const Override &o : overrides)
        setValue(o.id, o.text);
}

void resetSettings() {
    overrides.clear();
    filePath.clear();
    fileUnreadable = false;
    setDefaults();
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

std::string saveSetting(int id) {
    const std::string path = settingsFilePath();
    if (fileUnreadable) return failure(path, "the file could not be read, so it is left alone");
    const std::filesystem::path target(path);
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return failure(path, error.message());

    std::string old;
    if (FILE *file = fopen(path.c_str(), "r")) {
        char buffer[4096];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, file)) > 0)
            old.append(buffer, got);
        fclose(file);
    } else if (errno != ENOENT) {
        return failure(path, strerror(errno));
    }
    const std::string text = withSettingLine(old, id);

    // Written beside the file and renamed over it, so the file is whole at every moment.
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return failure(path, strerror(errno));
    struct stat info;
    // The person's own permissions on the file stay as they were.
    fchmod(fd, stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644);
    const bool written = writeAll(fd, text) && fsync(fd) == 0;
    const int writeErrno = errno;
    if (close(fd) != 0 || !written) {
        unlink(temporary.c_str());
        return failure(path, strerror(written ? errno : writeErrno));
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string why = strerror(errno);
        unlink(temporary.c_str());
        return failure(path, why);
    }
    fileUnreadable = false;
    return "";
}
