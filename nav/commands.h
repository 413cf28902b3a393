// The program's commands, one row each: its settings' name, its words, its default keys and pad
// buttons, and whether it is held. Every way in (keys, mouse, menu, pad, touch) becomes one of
// these; app/commands.cpp runs them, and help, --help, the man page and the panel list them.
#pragma once

#include "text/language.h"

#include <cstddef>
#include <string>
#include <vector>

// The moving commands come first: in walk mode and in smooth ghost motion they are held rather
// than pressed. The rows of the menu's entries come last.
enum Command {
    CMD_FORWARD,
    CMD_BACK,
    CMD_TURN_LEFT,
    CMD_TURN_RIGHT,
    CMD_STEP_LEFT,
    CMD_STEP_RIGHT,
    CMD_LOOK_UP,
    CMD_LOOK_DOWN,
    CMD_LOOK_AROUND, // the mouse and the right stick: shown, never run
    CMD_STICK_WALK,  // the left stick: shown, never run
    CMD_CAPTURE,
    CMD_INVERT_MOUSE,
    CMD_FIRE,
    CMD_MODE,
    CMD_MUTE,
    CMD_AUTOWALK,
    CMD_PLACE_1, // the building's places, F1 numbers them: CMD_PLACE_1 + n goes to place n + 1
    CMD_PLACE_2,
    CMD_PLACE_3,
    CMD_PLACE_4,
    CMD_PLACE_5,
    CMD_PLACE_6,
    CMD_PLACE_7,
    CMD_PLACE_8,
    CMD_PLACE_9,
    CMD_NEXT_PLACE,
    CMD_TOUR,
    CMD_HELP,
    CMD_SETTINGS,
    CMD_FULL_SCREEN,
    CMD_SCREENSHOT,
    CMD_MENU, // the right button opens GLUT's menu: shown, never run
    CMD_QUIT,
    CMD_WHITE_LIGHT,
    CMD_FULL_SCREEN_ON,
    CMD_WIREFRAME,
    CMD_FILLED,
    CMD_QUIT_AT_ONCE,
    COMMAND_COUNT
};
constexpr int NO_COMMAND = -1;
constexpr int HELD_COMMAND_COUNT = CMD_LOOK_DOWN + 1;

// The keys of each layout, in the order of keys.layout's words.
enum KeyLayout { LAYOUT_PROGRAM, LAYOUT_QWERTY, LAYOUT_AZERTY, LAYOUT_COUNT };

enum CommandFlags : unsigned {
    CMD_KEYS_SETTING = 1u, // a keys.NAME setting binds its keys
    CMD_PAD_SETTING = 2u,  // a pad.NAME setting binds its buttons
    CMD_SHARES_LINE = 4u,  // help shows it on one line with the next row ("walk forward / back")
    CMD_OVER_PANEL = 8u,   // its keys still work while the settings panel has the keyboard
    CMD_IN_SERIES = 16u,   // help folds it into the series the row before began ("1 ... 9")
};

struct CommandInfo {
    Command id;
    const char *name;  // keys.NAME and pad.NAME; null where neither setting exists
    const char *words; // what it does, as help lists it
    const char *label; // the panel's name for its rows; null: the words with a capital
    const char *hint;  // one more line for the man page; null: none
    // Default key names for each layout ("Up, w"): empty for none. Keys that no setting changes
    // (F1, Esc) are the same in every layout.
    const char *keys[LAYOUT_COUNT];
    const char *keysShown;    // what help shows in the keys' place ("Mouse"), or null
    const char *buttons;      // default pad buttons by SDL's names; null: no pad line
    const char *buttonsShown; // what help shows in the buttons' place ("Left stick"), or null
    unsigned flags;
};

constexpr unsigned KEYS_AND_PAD = CMD_KEYS_SETTING | CMD_PAD_SETTING;
constexpr unsigned HELD_PAIR = KEYS_AND_PAD | CMD_SHARES_LINE;

// clang-format off
// A row a command, its fields in the order of CommandInfo.
inline constexpr CommandInfo COMMANDS[] = {
    {CMD_FORWARD, "forward", N_("walk forward"), nullptr, nullptr, {"Up", "Up, w", "Up, z"}, nullptr,
     "dpup", nullptr, HELD_PAIR},
    {CMD_BACK, "back", N_("walk back"), nullptr, nullptr, {"Down", "Down, s", "Down, s"}, nullptr,
     "dpdown", nullptr, KEYS_AND_PAD},
    {CMD_TURN_LEFT, "turn_left", N_("turn left"), nullptr, nullptr, {"Left", "Left", "Left"}, nullptr,
     nullptr, nullptr, CMD_KEYS_SETTING | CMD_SHARES_LINE},
    {CMD_TURN_RIGHT, "turn_right", N_("turn right"), nullptr, nullptr, {"Right", "Right", "Right"},
     nullptr, nullptr, nullptr, CMD_KEYS_SETTING},
    {CMD_STEP_LEFT, "step_left", N_("step left"), nullptr, nullptr, {"w", "a", "q"}, nullptr, "dpleft",
     nullptr, HELD_PAIR},
    {CMD_STEP_RIGHT, "step_right", N_("step right"), nullptr, nullptr, {"x", "d", "d"}, nullptr,
     "dpright", nullptr, KEYS_AND_PAD},
    {CMD_LOOK_UP, "look_up", N_("look up"), nullptr, nullptr, {"a", "r", "r"}, nullptr, nullptr,
     nullptr, CMD_KEYS_SETTING | CMD_SHARES_LINE},
    {CMD_LOOK_DOWN, "look_down", N_("look down"), nullptr, nullptr, {"q", "f", "f"}, nullptr, nullptr,
     nullptr, CMD_KEYS_SETTING},
    {CMD_LOOK_AROUND, nullptr, N_("look around"), nullptr, N_("the pointer is captured from the start"),
     {"", "", ""}, N_("Mouse"), nullptr, N_("Right stick"), 0},
    {CMD_STICK_WALK, nullptr, N_("walk, step aside"), nullptr,
     N_("at the stick's share of 3 units a second in every mode"), {"", "", ""}, nullptr, nullptr,
     N_("Left stick"), 0},
    {CMD_CAPTURE, nullptr, N_("release / capture the pointer"), nullptr, nullptr, {"", "", ""},
     N_("Left click"), nullptr, nullptr, 0},
    {CMD_INVERT_MOUSE, "invert_mouse", N_("invert vertical mouse look"), N_("Invert mouse (key)"), nullptr,
     {"i", "i", "i"}, nullptr, nullptr, nullptr, CMD_KEYS_SETTING},
    {CMD_FIRE, "fire", N_("fire a shot (told on the console)"), N_("Fire"),
     N_("a bound letter answers in both cases, this one only as written"), {"n", "n", "n"}, nullptr,
     "a, righttrigger", nullptr, KEYS_AND_PAD},
    {CMD_MODE, "mode", N_("ghost / walk mode"), nullptr,
     N_("walk mode meets the walls, climbs the stairs and falls off edges"), {"g", "g", "g"}, nullptr,
     "y", nullptr, KEYS_AND_PAD},
    {CMD_MUTE, "mute", N_("sound on / off"), N_("Mute"), nullptr, {"m", "m", "m"}, nullptr, nullptr,
     nullptr, CMD_KEYS_SETTING},
    {CMD_AUTOWALK, "autowalk", N_("walk on until stopped"), N_("Auto-walk"),
     N_("a press walks on, a walking key or a second press stops; unbound until set"), {"", "", ""},
     nullptr, "", nullptr, KEYS_AND_PAD},
    {CMD_PLACE_1, "place_1", N_("go to place 1"), N_("Place 1"), N_("the places are listed under Places"),
     {"1", "1", "1, &"}, nullptr, nullptr, nullptr, CMD_KEYS_SETTING},
    {CMD_PLACE_2, "place_2", N_("go to place 2"), N_("Place 2"), nullptr, {"2", "2", "2"}, nullptr,
     nullptr, nullptr, CMD_KEYS_SETTING | CMD_IN_SERIES},
    {CMD_PLACE_3, "place_3", N_("go to place 3"), N_("Place 3"), nullptr, {"3", "3", "3, \""}, nullptr,
     nullptr, nullptr, CMD_KEYS_SETTING | CMD_IN_SERIES},
    {CMD_PLACE_4, "place_4", N_("go to place 4"), N_("Place 4"), nullptr, {"4", "4", "4, '"}, nullptr,
     nullptr, nullptr, CMD_KEYS_SETTING | CMD_IN_SERIES},
    {CMD_PLACE_5, "place_5", N_("go to place 5"), N_("Place 5"), nullptr, {"5", "5", "5, ("}, nullptr,
     nullptr, nullptr, CMD_KEYS_SETTING | CMD_IN_SERIES},
    {CMD_PLACE_6, "place_6", N_("go to place 6"), N_("Place 6"), nullptr, {"6", "6", "6, -"}, nullptr,
     nullptr, nullptr, CMD_KEYS_SETTING | CMD_IN_SERIES},
    {CMD_PLACE_7, "place_7", N_("go to place 7"), N_("Place 7"), nullptr, {"7", "7", "7"}, nullptr,
     nullptr, nullptr, CMD_KEYS_SETTING | CMD_IN_SERIES},
    {CMD_PLACE_8, "place_8", N_("go to place 8"), N_("Place 8"), nullptr, {"8", "8", "8, _"}, nullptr,
     nullptr, nullptr, CMD_KEYS_SETTING | CMD_IN_SERIES},
    {CMD_PLACE_9, "place_9", N_("go to place 9"), N_("Place 9"), nullptr, {"9", "9", "9"}, nullptr,
     nullptr, nullptr, CMD_KEYS_SETTING | CMD_IN_SERIES},
    {CMD_NEXT_PLACE, "next_place", N_("go to the next place"), N_("Next place"), nullptr,
     {"p", "p", "p"}, nullptr, "rightshoulder", nullptr, KEYS_AND_PAD},
    {CMD_TOUR, "tour", N_("guided tour on / off"), N_("Guided tour"),
     N_("the eye glides through the places in ghost mode; any key, click, stick or touch ends it"),
     {"t", "t", "t"}, nullptr, "leftshoulder", nullptr, KEYS_AND_PAD},
    {CMD_HELP, "help", N_("show / hide this help"), N_("Help"), nullptr, {"F1", "F1", "F1"}, nullptr,
     "back", nullptr, CMD_PAD_SETTING | CMD_OVER_PANEL},
    {CMD_SETTINGS, "settings", N_("settings"), nullptr,
     N_("in them Up and Down choose, Left and Right change; on a pad the D-pad chooses and "
        "changes, A changes forward and B closes them"),
     {"F2", "F2", "F2"}, nullptr, "start", nullptr, CMD_PAD_SETTING | CMD_OVER_PANEL},
    {CMD_FULL_SCREEN, "full_screen", N_("full screen on / off"), nullptr, nullptr,
     {"F11", "F11", "F11"}, nullptr, "x", nullptr, CMD_PAD_SETTING | CMD_OVER_PANEL},
    {CMD_SCREENSHOT, nullptr, N_("save a screenshot (PNG)"), nullptr,
     N_("as super-vorandel-YYYYMMDD-HHMMSS.png in the working directory, with -2, -3 ... "
        "added rather than replace a file; the console says saved NAME"),
     {"F12", "F12", "F12"}, nullptr, nullptr, nullptr, CMD_OVER_PANEL},
    {CMD_MENU, nullptr, N_("menu"), nullptr,
     N_("white light on or off, full screen, wireframe, filled, quit"), {"", "", ""}, N_("Right button"),
     nullptr, nullptr, 0},
    {CMD_QUIT, "quit", N_("quit"), nullptr,
     N_("a pad's button asks first, and a second press within five seconds leaves"),
     {"Esc", "Esc", "Esc"}, nullptr, "b", nullptr, CMD_PAD_SETTING},
    {CMD_WHITE_LIGHT, nullptr, N_("white light on / off"), nullptr, nullptr, {"", "", ""}, nullptr,
     nullptr, nullptr, 0},
    {CMD_FULL_SCREEN_ON, nullptr, N_("full screen"), nullptr, nullptr, {"", "", ""}, nullptr, nullptr,
     nullptr, 0},
    {CMD_WIREFRAME, nullptr, N_("wireframe"), nullptr, nullptr, {"", "", ""}, nullptr, nullptr, nullptr,
     0},
    {CMD_FILLED, nullptr, N_("filled"), nullptr, nullptr, {"", "", ""}, nullptr, nullptr, nullptr, 0},
    {CMD_QUIT_AT_ONCE, nullptr, N_("quit at once"), nullptr, nullptr, {"", "", ""}, nullptr, nullptr,
     nullptr, 0},
};
// clang-format on

constexpr bool commandsInOrder() {
    int row = 0;
    for (const CommandInfo &info : COMMANDS)
        if (info.id != row++) return false;
    return row == COMMAND_COUNT;
}
static_assert(commandsInOrder(), "a row for every command, in the enum's order");

constexpr int countCommands(unsigned flag) {
    int count = 0;
    for (const CommandInfo &info : COMMANDS)
        if (info.flags & flag) ++count;
    return count;
}
// The keys.NAME and pad.NAME settings, in the commands' order.
constexpr int KEY_SETTING_COUNT = countCommands(CMD_KEYS_SETTING);
constexpr int PAD_SETTING_COUNT = countCommands(CMD_PAD_SETTING);

// The command of the n-th keys.NAME (or pad.NAME) setting, and a command's n, or -1.
constexpr int commandOfSetting(unsigned flag, int n) {
    for (const CommandInfo &info : COMMANDS)
        if ((info.flags & flag) && n-- == 0) return info.id;
    return NO_COMMAND;
}
constexpr int settingOfCommand(unsigned flag, int command) {
    int n = 0;
    for (const CommandInfo &info : COMMANDS) {
        if (!(info.flags & flag)) continue;
        if (info.id == command) return n;
        ++n;
    }
    return -1;
}

inline const CommandInfo &commandInfo(int command) {
    return COMMANDS[static_cast<size_t>(command)];
}

// One command as a device gives it: pressed or released, by which of its keys (a slot of
// nav/input.h), and where the pointer was.
struct CommandEvent {
    int command; // a Command, or NO_COMMAND (nothing happens)
    bool down;   // pressed; false: released
    int slot;
    int x, y; // the pointer in window pixels, where the device has one
};
using CommandRunner = void (*)(const CommandEvent &event);
// The one runner of commands (app/commands.cpp hands it in when the callbacks are registered);
// every device below app/ runs its commands through it.
void setCommandRunner(CommandRunner runner);
void runCommand(const CommandEvent &event);

// The controls as help, --help and the man page list them, made from the rows and the keys and
// buttons bound now: one line per command, or per pair of rows that share one.
struct ControlLine {
    std::string keys;  // "Up / Down", "F1", "Mouse"; "(none)" for a command bound to nothing
    std::string words; // "walk forward / back"
    const char *hint;  // the row's hint, or null
};
enum ControlDevice { CONTROLS_KEYS, CONTROLS_PAD };
std::vector<ControlLine> controlLines(ControlDevice device);
// Two rows' texts on one line: "walk forward / back" from "walk forward" and "walk back" (a
// first word both share is said once), else "Up / Down".
std::string pairedText(const std::string &first, const std::string &second);
// The panel's name for a command's rows: the label, or the words with a capital.
std::string commandLabel(int command);
