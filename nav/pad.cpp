// A gamepad's mapping, the same for SDL's game controllers and the browser's standard gamepads:
// the radial dead zone, the look's response curve, the speeds, the buttons' names and the
// actions bound to them.
#include "nav/pad.h"

#include "nav/bindings.h"

#include <algorithm>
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

unsigned bindings[PAD_ACTION_COUNT];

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

unsigned padActionsDown(unsigned buttons) {
    unsigned actions = 0;
    for (int action = 0; action < PAD_ACTION_COUNT; ++action)
        if (bindings[action] & buttons) actions |= 1u << action;
    return actions;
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

bool bindPadButtons(int action, const std::string &names) {
    if (action < 0 || action >= PAD_ACTION_COUNT) return false;
    unsigned buttons = 0;
    std::string why;
    if (!parsePadButtons(names, &buttons, &why)) return false;
    bindings[action] = buttons;
    return true;
}

unsigned padBindingButtons(int action) { return bindings[action]; }

std::string padButtonsLabel(int action) {
    std::string label = padButtonsText(bindings[action]);
    label.erase(std::remove(label.begin(), label.end(), ','), label.end());
    return label;
}
