// A gamepad's mapping, the same for SDL's game controllers and the browser's standard gamepads:
// the radial dead zone, the look's response curve, the speeds, the buttons' names and the
// commands bound to them.
#include "nav/pad.h"

#include "nav/bindings.h"
#include "text/language.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <strings.h>

namespace {

// As SDL_GameControllerGetStringForButton names them, and the triggers as SDL names their axes.
const char *const BUTTON_NAMES[PAD_BUTTON_COUNT] = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
    "misc1",
    "paddle1",
    "paddle2",
    "paddle3",
    "paddle4",
    "touchpad",
    "lefttrigger",
    "righttrigger",
};

// The same buttons as people call them.
const char *const BUTTON_WORDS[PAD_BUTTON_COUNT] = {
    "A",
    "B",
    "X",
    "Y",
    N_("Back"),
    N_("Guide"),
    N_("Start"),
    N_("Left stick press"),
    N_("Right stick press"),
    N_("Left shoulder"),
    N_("Right shoulder"),
    N_("D-pad up"),
    N_("D-pad down"),
    N_("D-pad left"),
    N_("D-pad right"),
    N_("Misc"),
    N_("Paddle 1"),
    N_("Paddle 2"),
    N_("Paddle 3"),
    N_("Paddle 4"),
    N_("Touchpad"),
    N_("Left trigger"),
    N_("Right trigger"),
};

static_assert(COMMAND_COUNT <= 64, "a bit per command");

// What the pad mapping remembers: its bindings and the pad.* settings.
struct PadState {
    unsigned bindings[COMMAND_COUNT]; // per command, a bit for each of its buttons
    bool enabled;                     // pad.enabled: a pad's buttons and sticks are read
    PadFeel feel;                     // pad.dead_zone, pad.look_speed, pad.invert
};
PadState pad = {{}, true, {0.15, 120, false}};

// Each command's default buttons, as its row gives them.
void bindDefaults() {
    for (const CommandInfo &info : COMMANDS) {
        std::string why;
        if (info.buttons) parsePadButtons(info.buttons, &pad.bindings[info.id], &why);
    }
}

} // namespace

void outsideDeadZone(double x, double y, double deadZone, double *outX, double *outY) {
    const double length = std::hypot(x, y);
    *outX = *outY = 0;
    if (length <= deadZone || deadZone >= 1) return;
    // Past the rim (a square pad's corner) counts as the rim.
    const double share = (std::min(length, 1.0) - deadZone) / (1 - deadZone);
    *outX = x / length * share;
    *outY = y / length * share;
}

double lookResponse(double share) { return share * std::fabs(share); }

PadMotion padMotion(const PadReading &r, const PadFeel &feel) {
    double walkX, walkY, lookX, lookY;
    outsideDeadZone(r.leftX, r.leftY, feel.deadZone, &walkX, &walkY);
    outsideDeadZone(r.rightX, r.rightY, feel.deadZone, &lookX, &lookY);
    // The curve acts on the length, so a diagonal keeps its direction.
    const double length = std::hypot(lookX, lookY);
    const double scale = length > 0 ? lookResponse(length) / length * feel.lookSpeed : 0;
    return {walkY, -walkX, -lookX * scale, (feel.invert ? -lookY : lookY) * scale};
}

PadReading withPad(const PadReading &all, const PadReading &one) {
    PadReading merged = all;
    merged.pads += one.pads;
    if (std::hypot(one.leftX, one.leftY) > std::hypot(all.leftX, all.leftY))
        merged.leftX = one.leftX, merged.leftY = one.leftY;
    if (std::hypot(one.rightX, one.rightY) > std::hypot(all.rightX, all.rightY))
        merged.rightX = one.rightX, merged.rightY = one.rightY;
    merged.buttons |= one.buttons;
    return merged;
}

unsigned long long padCommandsDown(unsigned buttons) {
    unsigned long long commands = 0;
    for (int command = 0; command < COMMAND_COUNT; ++command)
        if (pad.bindings[command] & buttons) commands |= 1ull << command;
    return commands;
}

bool parsePadButtons(const std::string &names, unsigned *buttons, std::string *why) {
    unsigned read = 0;
    for (const std::string &name : splitNames(names)) {
        if (name.empty()) {
            *why = "has an empty button name";
            return false;
        }
        int button = 0;
        while (button < PAD_BUTTON_COUNT && strcasecmp(name.c_str(), BUTTON_NAMES[button]) != 0)
            ++button;
        if (button == PAD_BUTTON_COUNT) {
            *why = "names no button: " + name;
            return false;
        }
        read |= 1u << button;
    }
    *buttons = read;
    return true;
}

std::string padButtonsText(unsigned buttons) {
    std::string text;
    for (int button = 0; button < PAD_BUTTON_COUNT; ++button)
        if (buttons & (1u << button))
            text += (text.empty() ? "" : ", ") + std::string(BUTTON_NAMES[button]);
    return text;
}

void setPadEnabled(bool on) { pad.enabled = on; }
bool padEnabled() { return pad.enabled; }
void setPadDeadZone(double share) { pad.feel.deadZone = share; }
void setPadLookSpeed(double degreesPerSecond) { pad.feel.lookSpeed = degreesPerSecond; }
void setPadInvert(bool invert) { pad.feel.invert = invert; }
const PadFeel &padFeel() { return pad.feel; }

std::string padButtonsWords(unsigned buttons) {
    std::string words;
    for (int button = 0; button < PAD_BUTTON_COUNT; ++button) {
        if (!(buttons & (1u << button))) continue;
        // "A or right trigger": the second and later names in lower case, as in a sentence.
        std::string name = translate(BUTTON_WORDS[button]);
        if (!words.empty() && std::string(BUTTON_WORDS[button]).compare(0, 5, "D-pad") != 0)
            name = inSentence(name);
        // TRANSLATORS: between two buttons' names: "A or right trigger".
        words += (words.empty() ? "" : " " + std::string(C_("buttons", "or")) + " ") + name;
    }
    return words;
}

bool bindPadButtons(int command, const std::string &names) {
    if (command < 0 || command >= COMMAND_COUNT) return false;
    if (!(COMMANDS[command].flags & CMD_PAD_SETTING)) return false;
    unsigned buttons = 0;
    std::string why;
    if (!parsePadButtons(names, &buttons, &why)) return false;
    pad.bindings[command] = buttons;
    return true;
}

unsigned padBindingButtons(int command) { return pad.bindings[command]; }

std::string padButtonsLabel(int command) {
    if (COMMANDS[command].buttonsShown) return translate(COMMANDS[command].buttonsShown);
    return padButtonsWords(pad.bindings[command]);
}

namespace {

// The rows' own buttons until the settings say otherwise.
[[maybe_unused]] const bool DEFAULT_BUTTONS_BOUND = (bindDefaults(), true);

} // namespace
