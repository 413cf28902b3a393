// The person's settings: one table of every setting with its type, range and default, the
// values in force, --set overrides, and the panel's steps.
#include "app/settings.h"

#include "frame/settings_panel.h"
#include "nav/bindings.h"
#include "nav/pad.h"
#include "text/language.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// The words are what a file or --set holds, and the labels beside them are what the panel shows. A
// word's index is the setting's value, so the order must match the enum that reads it, and words
// must be lower case because checkSettingValue lowers the input before comparing. The closing null
// ends the loops that walk the list.
constexpr const char *LAYOUT_WORDS[] = {"program", "qwerty", "azerty", nullptr};
// The extra one is the closing null.
static_assert(std::size(LAYOUT_WORDS) == LAYOUT_COUNT + 1, "a word for every layout");
// NC_ only marks a label for translation under the context "choice"; settingValueLabel looks it up
// under the same context when the panel asks for it.
constexpr const char *LAYOUT_LABELS[] = {NC_("choice", "Program's own"), "QWERTY", "AZERTY",
                                         nullptr};
// Same order as GhostMotion: "steps" is 0 and "smooth" is 1. A reorder here has to be made in the
// enum too.
constexpr const char *GHOST_WORDS[] = {"steps", "smooth", nullptr};
constexpr const char *GHOST_LABELS[] = {NC_("choice", "Step by step"), NC_("choice", "Smooth"),
                                        nullptr};
constexpr const char *PACE_WORDS[] = {"frame", "steady", nullptr};
constexpr const char *PACE_LABELS[] = {NC_("choice", "Each frame"), NC_("choice", "Steady"),
                                       nullptr};
constexpr const char *VSYNC_WORDS[] = {"driver", "on", "off", nullptr};
constexpr const char *VSYNC_LABELS[] = {NC_("choice", "Driver's choice"), NC_("choice", "On"),
                                        NC_("choice", "Off"), nullptr};
// The value is the word's index and not the sample count: "2" gives ANTIALIAS_2, which is 2, but
// "4" gives ANTIALIAS_4, which is 3.
constexpr const char *ANTIALIAS_WORDS[] = {"auto", "off", "2", "4", nullptr};
constexpr const char *ANTIALIAS_LABELS[] = {NC_("choice", "Auto"), NC_("choice", "Off"),
                                            NC_("choice", "2 samples"), NC_("choice", "4 samples"),
                                            nullptr};
constexpr const char *VIGNETTE_WORDS[] = {"off", "low", "high", nullptr};
constexpr const char *VIGNETTE_LABELS[] = {NC_("choice", "Off"), NC_("choice", "Low"),
                                           NC_("choice", "High"), nullptr};
constexpr const char *HEIGHT_WORDS[] = {"standing", "seated", nullptr};
constexpr const char *HEIGHT_LABELS[] = {NC_("choice", "Standing"), NC_("choice", "Seated"),
                                         nullptr};
constexpr const char *TURN_WORDS[] = {"snap", "smooth", nullptr};
// The languages by their own names, in the order of text/language's Language after auto.
constexpr const char *LANGUAGE_WORDS[] = {"auto", "en", "fr", "de", "es", nullptr};
// Only Auto is marked for translation; the languages' own names stay the same whatever language
// the texts are in.
constexpr const char *LANGUAGE_LABELS[] = {
    NC_("choice", "Auto"), "English", "Français", "Deutsch", "Español", nullptr};
constexpr const char *TURN_LABELS[] = {NC_("choice", "Snap"), NC_("choice", "Smooth"), nullptr};

// Every key row's hint: what Enter and Delete do there.
constexpr const char *KEYS_HINT = N_("Enter, then the new key; Delete: layout's");

// A command's keys.NAME or pad.NAME setting: the same row shape for every command, in its words.
constexpr SettingInfo commandRow(int id, const char *section, const CommandInfo &command,
                                 SettingType type, const char *defaultText, const char *hint) {
    // Value-initialised, so the range, choices and label stay zero or null. The null label is what
    // sends labelOf to the command's own name.
    SettingInfo row{};
    row.id = id;
    row.section = section;
    row.key = command.name;
    row.type = type;
    row.defaultText = defaultText;
    row.help = command.words;
    row.hint = hint;
    return row;
}

// Empty keys mean the layout's.
constexpr SettingInfo keysRow(const CommandInfo &command) {
    // The id comes from the command and not from the row's place in the table, so rowsInIdOrder
    // can check one against the other.
    return commandRow(keySettingOf(command.id), "keys", command, TYPE_KEYS, "", KEYS_HINT);
}

// Unlike a keys row, the default is the command's own button list, because an empty pad setting
// means no button and has no layout to fall back on.
constexpr SettingInfo padRow(const CommandInfo &command) {
    return commandRow(padSettingOf(command.id), "pad", command, TYPE_BUTTONS, command.buttons,
                      N_("Button names, such as a, b, dpup"));
}

// TRANSLATORS: in each row, the --help text, then the panel's name for the row (20 characters at
// most), then its hint (44 at most); a choice's name is 22 at most. The tests measure them.
constexpr SettingInfo BEFORE_KEYS[] = {
    {SET_MOUSE_SENSITIVITY, "mouse", "sensitivity", TYPE_NUMBER, 0.05, 3.0, 0.05, nullptr, "0.5",
     N_("degrees of turn per pixel of mouse movement, 0.05 to 3"), N_("Mouse sensitivity"),
     N_("Degrees of turn per pixel, 0.05 to 3"), nullptr},
    {SET_MOUSE_INVERT, "mouse", "invert", TYPE_FLAG, 0, 0, 0, nullptr, "true",
     N_("true: moving the mouse down the screen looks up"), N_("Invert mouse"),
     N_("On: moving the mouse down looks up"), nullptr},
    {SET_KEYS_LAYOUT, "keys", "layout", TYPE_CHOICE, 0, 0, 0, LAYOUT_WORDS, "program",
     N_("program, qwerty (W/S walk, A/D step aside) or azerty (Z/S, Q/D)"), N_("Key layout"),
     N_("Own, QWERTY (W/S, A/D) or AZERTY (Z/S, Q/D)"), LAYOUT_LABELS},
};

// The three numbers are low, high and step, left at 0 for flags and choices, which don't read
// them. A TYPE_SIZE or TYPE_SHARE row needs a low above 0, since 0 is how auto is stored. A new
// row goes at the same place as its id in SettingId.
constexpr SettingInfo BETWEEN_KEYS_AND_PAD[] = {
    {SET_VIEW_FIELD_OF_VIEW, "view", "field_of_view", TYPE_NUMBER, 30, 100, 5, nullptr, "45",
     N_("vertical field of view in degrees, 30 to 100"), N_("Field of view"),
     N_("Vertical angle in degrees, 30 to 100"), nullptr},
    {SET_VIEW_OVERLAY_TEXT, "view", "overlay_text", TYPE_SIZE, 8, 64, 2, nullptr, "auto",
     N_("size of the help's text in pixels, 8 to 64, or auto: grows with the window"),
     N_("Help text size"), N_("Pixels, 8 to 64; Auto grows with the window"), nullptr},
    {SET_MOTION_GHOST, "motion", "ghost", TYPE_CHOICE, 0, 0, 0, GHOST_WORDS, "steps",
     N_("steps: a step per key event in ghost mode; smooth: held keys timed by the clock"),
     N_("Ghost motion"), N_("A step per key press, or smooth while held"), GHOST_LABELS},
    {SET_ANIMATION_PACE, "animation", "pace", TYPE_CHOICE, 0, 0, 0, PACE_WORDS, "frame",
     N_("frame: a step per frame; steady: 60 steps a second whatever the frame rate"),
     N_("Animation pace"), N_("A step per frame, or 60 a second"), PACE_LABELS},
    {SET_DISPLAY_VSYNC, "display", "vsync", TYPE_CHOICE, 0, 0, 0, VSYNC_WORDS, "driver",
     N_("driver, on or off: wait for the screen's refresh before each frame"),
     N_("Wait for refresh"), N_("Wait for the screen's refresh before a frame"), VSYNC_LABELS},
    {SET_DISPLAY_FULLSCREEN, "display", "fullscreen", TYPE_FLAG, 0, 0, 0, nullptr, "false",
     N_("start in full screen"), N_("Full screen"), N_("Fill the screen, as F11 does"), nullptr},
    {SET_WALK_STAIR_RAILS, "walk", "stair_rails", TYPE_FLAG, 0, 0, 0, nullptr, "true",
     N_("invisible rails along the open sides of stairs and landings"), N_("Stair rails"),
     N_("Invisible rails along the open stair sides"), nullptr},
    {SET_WALK_START, "walk", "start", TYPE_FLAG, 0, 0, 0, nullptr, "false",
     N_("start in walk mode"), N_("Start walking"), N_("Start in walk mode, from the next start"),
     nullptr},
    {SET_MOTION_REDUCED, "motion", "reduced", TYPE_FLAG, 0, 0, 0, nullptr, "false",
     N_("exhibits and clouds at a quarter speed, flames changing under three times a second, and "
        "smooth ghost motion easing in and out"),
     N_("Reduced motion"), N_("Slower exhibits and skies, calm flames"), nullptr},
    {SET_PAD_ENABLED, "pad", "enabled", TYPE_FLAG, 0, 0, 0, nullptr, "true", N_("read gamepads"),
     N_("Gamepad"), N_("On: a gamepad walks and looks"), nullptr},
    {SET_PAD_DEAD_ZONE, "pad", "dead_zone", TYPE_NUMBER, 0, 0.9, 0.05, nullptr, "0.15",
     N_("share of a stick's travel round its centre that does nothing, 0 to 0.9"), N_("Dead zone"),
     N_("Stick travel that does nothing, 0 to 0.9"), nullptr},
    {SET_PAD_LOOK_SPEED, "pad", "look_speed", TYPE_NUMBER, 10, 720, 10, nullptr, "120",
     N_("degrees per second the right stick turns at full deflection, 10 to 720"), N_("Look speed"),
     N_("Degrees a second at full tilt, 10 to 720"), nullptr},
    {SET_PAD_INVERT, "pad", "invert", TYPE_FLAG, 0, 0, 0, nullptr, "false",
     N_("true: pushing the right stick up looks down"), N_("Invert stick"),
     N_("On: pushing the right stick up looks down"), nullptr},
};

constexpr SettingInfo AFTER_PAD[] = {
    {SET_AUDIO_VOLUME, "audio", "volume", TYPE_NUMBER, 0, 100, 5, nullptr, "70",
     N_("loudness of the sound, 0 to 100; 0 opens no sound device"), N_("Volume"),
     N_("Loudness, 0 to 100; 0 opens no sound device"), nullptr},
    {SET_AUDIO_ENABLED, "audio", "enabled", TYPE_FLAG, 0, 0, 0, nullptr, "true",
     N_("false: no sound at all, and no sound device opened"), N_("Sound"),
     N_("Off: no sound, and no sound device opened"), nullptr},
    {SET_AUDIO_AMBIENCE_VOLUME, "audio", "ambience_volume", TYPE_NUMBER, 0, 100, 5, nullptr, "100",
     N_("loudness of the torches and the wind under the volume, 0 to 100"), N_("Ambience volume"),
     N_("Torches and wind, 0 to 100, under the volume"), nullptr},
    {SET_AUDIO_EFFECTS_VOLUME, "audio", "effects_volume", TYPE_NUMBER, 0, 100, 5, nullptr, "100",
     N_("loudness of the footsteps, landings and shot under the volume, 0 to 100"),
     N_("Effects volume"), N_("Steps, landings and shot, 0 to 100, under it"), nullptr},
    {SET_AUDIO_CAPTIONS, "audio", "captions", TYPE_FLAG, 0, 0, 0, nullptr, "false",
     N_("true: the sounds heard now are written at the bottom left, with their side, whatever the "
        "volume"),
     N_("Captions"), N_("On: sounds written at the bottom left"), nullptr},
    {SET_VIEW_CENTRE_DOT, "view", "centre_dot", TYPE_FLAG, 0, 0, 0, nullptr, "false",
     N_("true: a dot at the centre of the view, a still point against motion sickness"),
     N_("Centre dot"), N_("On: a still dot at the centre of the view"), nullptr},
    {SET_DISPLAY_RENDER_SCALE, "display", "render_scale", TYPE_SHARE, 0.25, 1, 0.25, nullptr,
     "auto",
     N_("share of the screen's pixels drawn, 0.25 to 1, or auto: every pixel on the desktop; in a "
        "browser at most 2 per CSS pixel, fewer while frames are slow"),
     N_("Render scale"), N_("Pixels drawn, 0.25 to 1; Auto: fewer if slow"), nullptr},
    {SET_DISPLAY_ANTIALIAS, "display", "antialias", TYPE_CHOICE, 0, 0, 0, ANTIALIAS_WORDS, "auto",
     N_("auto (the window's usual multisampling), off, 2 or 4 samples a pixel, from the next "
        "start"),
     N_("Antialiasing"), N_("Samples a pixel, from the next start"), ANTIALIAS_LABELS},
    {SET_DISPLAY_REFLECTION, "display", "reflection", TYPE_FLAG, 0, 0, 0, nullptr, "true",
     N_("false: the floor drawn opaque, with no mirror image in it"), N_("Reflection"),
     N_("Off: an opaque floor, no mirror image"), nullptr},
    {SET_VR_VIGNETTE, "vr", "vignette", TYPE_CHOICE, 0, 0, 0, VIGNETTE_WORDS, "low",
     N_("off, low or high: in a headset, darken the view's edge while moving or turning smoothly"),
     N_("Vignette"), N_("Darkens the edge while moving (headset)"), VIGNETTE_LABELS},
    {SET_VR_HEIGHT, "vr", "height", TYPE_CHOICE, 0, 0, 0, HEIGHT_WORDS, "standing",
     N_("standing: the headset's floor is the walker's; seated: the eye at the walker's height"),
     N_("Headset height"), N_("Standing on the floor, or seated"), HEIGHT_LABELS},
    {SET_VR_RENDER_SCALE, "vr", "render_scale", TYPE_NUMBER, 0.5, 1.0, 0.05, nullptr, "1",
     N_("share of the headset's resolution drawn, 0.5 to 1, from the next session"),
     N_("Render scale"), N_("Share of the headset's pixels, 0.5 to 1"), nullptr},
    {SET_VR_TURN, "vr", "turn", TYPE_CHOICE, 0, 0, 0, TURN_WORDS, "snap",
     N_("snap: the right stick turns by vr.snap_angle per flick; smooth: at pad.look_speed"),
     N_("Headset turning"), N_("Turn by steps, or smoothly (headset)"), TURN_LABELS},
    {SET_VR_SNAP_ANGLE, "vr", "snap_angle", TYPE_NUMBER, 15, 90, 5, nullptr, "30",
     N_("degrees of one snap turn in a headset, 15 to 90"), N_("Snap angle"),
     N_("Degrees per right-stick flick, 15 to 90"), nullptr},
    {SET_INTERFACE_LANGUAGE, "interface", "language", TYPE_CHOICE, 0, 0, 0, LANGUAGE_WORDS, "auto",
     N_("auto (the desktop's, or the browser's), en, fr, de or es: the language of the texts"),
     N_("Language"), N_("Texts in this language; Auto: the system's"), LANGUAGE_LABELS},
};

// These three counts pin the hand-written blocks to the gaps SettingId leaves round the generated
// rows: a row added without its id, or an id without its row, stops the build here.
static_assert(std::size(BEFORE_KEYS) == FIRST_KEY_SETTING, "rows before the keys");
static_assert(std::size(BETWEEN_KEYS_AND_PAD) ==
                  FIRST_PAD_SETTING - FIRST_KEY_SETTING - KEY_SETTING_COUNT,
              "rows between the keys and the pad");
static_assert(std::size(AFTER_PAD) == SETTING_COUNT - FIRST_PAD_SETTING - PAD_SETTING_COUNT,
              "rows after the pad");

// The table in the ids' order: the rows above, with a keys row and a pad row made from each
// command that has one.
constexpr std::array<SettingInfo, SETTING_COUNT> makeSettings() {
    // The rows start zeroed, so a place that was never filled keeps id 0 and fails rowsInIdOrder.
    // Running past the end would not be a constant expression and would fail to compile.
    std::array<SettingInfo, SETTING_COUNT> table{};
    size_t id = 0;
    for (const SettingInfo &row : BEFORE_KEYS)
        table[id++] = row;
    // The ids of the key settings follow the order of COMMANDS, counting only the commands with
    // the flag, so this loop has to go through them in that same order.
    for (const CommandInfo &command : COMMANDS)
        if (command.flags & CMD_KEYS_SETTING) table[id++] = keysRow(command);
    for (const SettingInfo &row : BETWEEN_KEYS_AND_PAD)
        table[id++] = row;
    for (const CommandInfo &command : COMMANDS)
        if (command.flags & CMD_PAD_SETTING) table[id++] = padRow(command);
    for (const SettingInfo &row : AFTER_PAD)
        table[id++] = row;
    return table;
}

// Built at compile time, which lets the static_asserts below check it and has it ready before
// setDefaults reads it while the program is still starting.
constexpr std::array<SettingInfo, SETTING_COUNT> SETTINGS = makeSettings();

// The other functions index SETTINGS and settings.values directly by id, so a row out of place
// would give one setting another's type, range and value.
constexpr bool rowsInIdOrder() {
    for (int id = 0; id < SETTING_COUNT; ++id)
        if (SETTINGS[id].id != id) return false;
    return true;
}
static_assert(rowsInIdOrder(), "row id of SETTINGS is setting id's");

// The panel's name of a row: its own, or its command's.
constexpr const char *labelOf(int id) {
    // This is the untranslated name, for the compile-time width check; settingLabel gives the
    // translated one at run time.
    if (SETTINGS[id].label) return SETTINGS[id].label;
    // Only rows made by commandRow get here with no label, and the key settings have the lower
    // ids, so one comparison with FIRST_PAD_SETTING tells the two kinds apart.
    const int command = id < FIRST_PAD_SETTING ? commandOfKeySetting(id) : commandOfPadSetting(id);
    const CommandInfo &info = COMMANDS[command];
    // A command with no short label falls back on its help words, which then have to fit the label
    // column as well.
    return info.label ? info.label : info.words;
}

// The panel's headings: a row per section, the rows of one heading together, in the panel's
// order.
struct Heading {
    const char *section;
    const char *text;
};
// "motion" and "animation" carry the same text on purpose: settingHeadingOf puts both under the
// first of them. Rows that share a text must stay next to each other.
constexpr Heading HEADINGS[] = {
    {"mouse", NC_("heading", "Mouse")},        {"keys", NC_("heading", "Keys")},
    {"view", NC_("heading", "View")},          {"motion", NC_("heading", "Motion")},
    {"animation", NC_("heading", "Motion")},   {"display", NC_("heading", "Display")},
    {"walk", NC_("heading", "Walk")},          {"pad", NC_("heading", "Gamepad")},
    {"audio", NC_("heading", "Sound")},        {"vr", NC_("heading", "Headset")},
    {"interface", NC_("heading", "Language")},
};

// Written out because strcmp can't be used in a constant expression. The loop stops at the first
// difference or at the end of a, so "key" against "keys" compares the closing null with 's' and
// gives false.
constexpr bool sameText(const char *a, const char *b) {
    while (*a && *a == *b)
        ++a, ++b;
    return *a == *b;
}

// Counts bytes, so an accented letter in UTF-8 counts as two: "Français" is 9 here for 8
// characters. The check errs on the strict side.
constexpr int textLength(const char *text) {
    int n = 0;
    while (text[n])
        ++n;
    return n;
}

constexpr int headingRow(const char *section) {
    for (int h = 0; h < static_cast<int>(std::size(HEADINGS)); ++h)
        if (sameText(HEADINGS[h].section, section)) return h;
    return -1;
}

// The panel shows what the table says in the room it has: a heading for every section, a label
// and a hint on every row, and a label for every word of a choice.
constexpr bool fitsThePanel() {
    // Only the texts written in this table are measured; translations are not seen by this check.
    for (int id = 0; id < SETTING_COUNT; ++id) {
        const SettingInfo &info = SETTINGS[id];
        if (headingRow(info.section) < 0 || !labelOf(id) || !info.hint) return false;
        if (textLength(labelOf(id)) > PANEL_LABEL_COLUMNS) return false;
        if (textLength(info.hint) > PANEL_COLUMNS) return false;
        if (info.type != TYPE_CHOICE) continue;
        if (!info.choiceLabels) return false;
        // Goes on while either list has an entry, so a list that is shorter than the other is
        // caught at its null and neither is read past its end.
        for (int i = 0; info.choices[i] || info.choiceLabels[i]; ++i)
            if (!info.choices[i] || !info.choiceLabels[i] ||
                textLength(info.choiceLabels[i]) > PANEL_COLUMNS - PANEL_LABEL_COLUMNS - 2)
                return false;
    }
    return true;
}
static_assert(fitsThePanel(), "every setting has a heading, a label, a hint and choice labels "
                              "that fit the panel");

// The text and the number are two forms of one value, kept in step by setValue; writing one alone
// would make the panel and the program disagree.
struct Value {
    std::string text; // canonical
    double number;    // TYPE_NUMBER, TYPE_SIZE and TYPE_SHARE (0: auto), TYPE_FLAG (0 or 1),
                      // TYPE_CHOICE index
};

struct Override {
    int id;
    std::string text;
};

// The settings in force and the overrides on them.
struct SettingsState {
    Value values[SETTING_COUNT];     // each setting's value in force
    // Kept apart from the values so that a load, which overwrites those, can have the overrides
    // laid on top again.
    std::vector<Override> overrides; // the --set overrides, applied after every load
};
// Must stay above DEFAULTS_SET: objects in one source file are initialised in the order they are
// written, and the defaults are stored into this one.
SettingsState settings = {{}, {}};

std::string lower(std::string text) {
    for (char &c : text)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string formatNumber(double value) {
    // %g keeps six significant digits and drops trailing zeros, so 45.0 becomes "45" and 0.1234567
    // becomes "0.123457". This is the canonical form of a number.
    char text[32];
    snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string rangeText(const SettingInfo &info) {
    return formatted(_("(%s to %s)"), formatNumber(info.low).c_str(),
                     formatNumber(info.high).c_str());
}

bool readNumber(const std::string &text, double *value) {
    if (text.empty()) return false;
    char *end = nullptr;
    // strtod only sets errno on a range error and doesn't clear it, so an older error would
    // otherwise reject a good number.
    errno = 0;
    *value = strtod(text.c_str(), &end);
    // The whole text must be used up, so "45deg" fails; "1e999" fails through errno, and "inf" and
    // "nan" through isfinite.
    return errno == 0 && *end == '\0' && std::isfinite(*value);
}

// Takes canonical text without checking it, so input from outside goes through checkSettingValue
// first. Any flag text but "true" counts as false, and an unknown choice word counts as the first
// choice.
void setValue(int id, const std::string &canonical) {
    const SettingInfo &info = SETTINGS[id];
    Value &value = settings.values[id];
    value.text = canonical;
    switch (info.type) {
    case TYPE_NUMBER: value.number = strtod(canonical.c_str(), nullptr); break;
    case TYPE_SIZE:
    case TYPE_SHARE:
        // 0 stands for auto, which can't be mistaken for a size or share because the lowest
        // allowed ones are above 0.
        value.number = canonical == "auto" ? 0 : strtod(canonical.c_str(), nullptr);
        break;
    case TYPE_FLAG: value.number = canonical == "true" ? 1 : 0; break;
    case TYPE_CHOICE:
        value.number = 0;
        for (int i = 0; info.choices[i]; ++i)
            if (canonical == info.choices[i]) value.number = i;
        break;
    case TYPE_KEYS:
    case TYPE_BUTTONS: value.number = 0; break;
    }
}

void setDefaults() {
    // Default texts in the table skip the checks, so they must already be canonical: a flag's
    // default written "on" would be stored as false.
    for (int id = 0; id < SETTING_COUNT; ++id)
        setValue(id, SETTINGS[id].defaultText);
}

// Every setting holds its default from the start, whether or not a file is ever read.
[[maybe_unused]] const bool DEFAULTS_SET = (setDefaults(), true);

} // namespace

// The value lasts until the next setter, so a loader that wants --set to win calls
// applySettingOverrides after its last call here.
void setSettingText(int id, const std::string &canonical) { setValue(id, canonical); }

void setDefaultSettings() { setDefaults(); }

// Applied in the order they were given, so when a setting is named twice the later --set wins. The
// list is kept, and the call can be repeated after another load.
void applySettingOverrides() {
    for (const Override &o : settings.overrides)
        setValue(o.id, o.text);
}

void resetSettingsState() {
    // Cleared as well as the values, or the next applySettingOverrides would bring the old
    // overrides back.
    settings.overrides.clear();
    setDefaults();
}

const SettingInfo &settingInfo(int id) { return SETTINGS[id]; }

std::string settingLabel(int id) {
    // A key or pad row takes its command's name; the other rows have a label of their own, which
    // fitsThePanel has proved is not null.
    const int command =
        commandOfKeySetting(id) != NO_COMMAND ? commandOfKeySetting(id) : commandOfPadSetting(id);
    return command != NO_COMMAND ? commandLabel(command) : translate(SETTINGS[id].label);
}

std::string settingName(int id) {
    return std::string(SETTINGS[id].section) + "." + SETTINGS[id].key;
}

// An exact, case-sensitive match: "audio.volume" is found and "Audio.Volume" gives -1. Callers
// must test for -1 before using the id, since the functions taking an id index the table without a
// check.
int findSetting(const std::string &name) {
    for (int id = 0; id < SETTING_COUNT; ++id)
        if (settingName(id) == name) return id;
    return -1;
}

double settingNumber(int id) { return settings.values[id].number; }
bool settingFlag(int id) { return settings.values[id].number != 0; }
// The index among the setting's words, stored as a double in Value; it means something only for a
// TYPE_CHOICE setting.
int settingChoice(int id) { return static_cast<int>(settings.values[id].number); }
std::string settingText(int id) { return settings.values[id].text; }

std::string settingValueLabel(int id) {
    const SettingInfo &info = SETTINGS[id];
    switch (info.type) {
    case TYPE_NUMBER: return settings.values[id].text;
    case TYPE_SIZE:
        return settings.values[id].number == 0 ? C_("value", "Auto")
                                               : settings.values[id].text + " px";
    case TYPE_SHARE:
        return settings.values[id].number == 0 ? C_("value", "Auto") : settings.values[id].text;
    case TYPE_FLAG: return settingFlag(id) ? C_("value", "on") : C_("value", "off");
    case TYPE_CHOICE: return translateIn("choice", info.choiceLabels[settingChoice(id)]);
    case TYPE_KEYS: {
        // Shows the keys that really work, so a row left empty lists the layout's keys and not a
        // blank.
        const std::string keys = keyNamesLabel(keysInForce(id));
        return keys.empty() ? std::string(C_("value", "none")) : keys;
    }
    case TYPE_BUTTONS: {
        unsigned buttons = 0;
        std::string why;
        // The stored text was checked before it was put in force, so the reason is not looked at;
        // buttons stays 0 for an empty list, which reads as "none".
        parsePadButtons(settings.values[id].text, &buttons, &why);
        return buttons ? padButtonsWords(buttons) : std::string(C_("value", "none"));
    }
    }
    return settings.values[id].text;
}

// Counts rows and not distinct headings. Index 4, the second Motion, is counted although
// settingHeadingOf gives it to no setting, so a caller going through the headings can meet one
// with no rows.
int settingHeadingCount() { return static_cast<int>(std::size(HEADINGS)); }

const char *settingHeading(int heading) { return translateIn("heading", HEADINGS[heading].text); }

// Sections that share a heading's text share its place: the first row with that text.
int settingHeadingOf(int id) {
    const int row = headingRow(SETTINGS[id].section);
    // For animation.pace the section's row is 4, but row 3 has the same text, so the answer is 3.
    // The row is never -1, as fitsThePanel requires a heading for every section.
    for (int h = 0; h < row; ++h)
        if (sameText(HEADINGS[h].text, HEADINGS[row].text)) return h;
    return row;
}

std::string keysInForce(int id) {
    // Keys that were set outlast a change of layout, while an empty setting follows the layout
    // chosen now. The id must be that of a keys setting.
    if (!settings.values[id].text.empty()) return settings.values[id].text;
    return layoutKeys(settingChoice(SET_KEYS_LAYOUT), commandOfKeySetting(id));
}

bool checkSettingValue(int id, const std::string &given, std::string *canonical, std::string *why) {
    const SettingInfo &info = SETTINGS[id];
    // Both forms are kept: words such as "Auto" or "ON" are compared in lower case, while key and
    // button names go to their parsers as they were written. *canonical is assigned only on
    // success.
    const std::string value = trimSpace(given);
    const std::string word = lower(value);
    double number = 0;
    switch (info.type) {
    case TYPE_NUMBER:
        if (!readNumber(value, &number)) {
            *why = _("is not a number");
            return false;
        }
        // The limits themselves are allowed, and the number is compared before formatNumber rounds
        // it: for a high of 3, 3.0000001 is refused though it would be written as "3".
        if (number < info.low || number > info.high) {
            *why = formatted(_("is out of range %s"), rangeText(info).c_str());
            return false;
        }
        *canonical = formatNumber(number);
        return true;
    case TYPE_SIZE:
    case TYPE_SHARE:
        if (word == "auto") {
            *canonical = "auto";
            return true;
        }
        // A share may have a fraction and a size may not, so 12.5 is refused for
        // view.overlay_text, while 12.0 passes and is stored as "12".
        if (info.type == TYPE_SHARE && !readNumber(value, &number)) {
            *why = _("is neither auto nor a number");
            return false;
        }
        if (info.type == TYPE_SIZE &&
            (!readNumber(value, &number) || number != std::floor(number))) {
            *why = _("is neither auto nor a whole number of pixels");
            return false;
        }
        if (number < info.low || number > info.high) {
            *why = formatted(_("is out of range %s"), rangeText(info).c_str());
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
        *why = _("is neither true nor false");
        return false;
    case TYPE_CHOICE: {
        // Collects the words passed over, so that a failed search can name every choice in its
        // reason.
        std::string list;
        for (int i = 0; info.choices[i]; ++i) {
            if (word == info.choices[i]) {
                *canonical = info.choices[i];
                return true;
            }
            list += std::string(i ? ", " : "") + info.choices[i];
        }
        *why = formatted(_("is not one of %s"), list.c_str());
        return false;
    }
    case TYPE_KEYS: {
        // Empty: the layout's keys.
        KeyList keys;
        if (!parseKeyList(value, &keys, why)) return false;
        *canonical = keyListText(keys);
        return true;
    }
    case TYPE_BUTTONS: {
        unsigned buttons = 0;
        if (!parsePadButtons(value, &buttons, why)) return false;
        *canonical = padButtonsText(buttons);
        return true;
    }
    }
    // Each SettingType returns inside the switch; this line is for a value outside the enum.
    return false;
}

bool addSettingOverride(const char *assignment, std::string *error) {
    // Splits at the first equals sign, so a later one stays part of the value.
    const char *equals = strchr(assignment, '=');
    if (!equals) {
        *error = formatted(_("%s is not SECTION.KEY=VALUE"), assignment);
        return false;
    }
    const std::string name = trimSpace(std::string(assignment, equals));
    const int id = findSetting(name);
    if (id < 0) {
        *error = formatted(_("there is no setting %s"), name.c_str());
        return false;
    }
    std::string canonical, why;
    // With view.field_of_view=200 the error reads "view.field_of_view = 200 is out of range (30 to
    // 100)" in English.
    if (!checkSettingValue(id, equals + 1, &canonical, &why)) {
        *error = name + " = " + trimSpace(equals + 1) + " " + why;
        return false;
    }
    // Only remembered here: the value in force doesn't change until applySettingOverrides runs.
    settings.overrides.push_back({id, canonical});
    return true;
}

bool stepSetting(int id, int direction) {
    const SettingInfo &info = SETTINGS[id];
    const std::string before = settings.values[id].text;
    switch (info.type) {
    case TYPE_NUMBER: {
        // Onto the grid of steps, so that 0.5 + 0.05 steps stay round numbers.
        const double steps = std::round(settings.values[id].number / info.step) + direction;
        const double next = std::fmin(info.high, std::fmax(info.low, steps * info.step));
        // Multiplying by the step leaves binary dust; rounding to six decimals removes it before
        // the text is made.
        setValue(id, formatNumber(std::round(next * 1e6) / 1e6));
        break;
    }
    case TYPE_SIZE:
    case TYPE_SHARE: {
        // auto sits below the smallest size: Left from the smallest goes back to auto.
        const double now = settings.values[id].number;
        // For the help's text size, Right from auto gives 8, Left from 8 gives 6, which is below
        // the smallest and so becomes auto, and Right from 63 is held at 64. Left from auto stays
        // there.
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
        // Adding count first keeps the sum from being negative, since % keeps the sign in C++:
        // Left from "driver" in display.vsync is (0 - 1 + 3) % 3 = 2, which is "off".
        setValue(id, info.choices[(settingChoice(id) + direction + count) % count]);
        break;
    }
    case TYPE_KEYS: // written in the file: a list of keys has no next value
    case TYPE_BUTTONS: break;
    }
    // Compares the texts, so a step held at the end of a range gives false, as do the key and
    // button rows.
    return settings.values[id].text != before;
}
