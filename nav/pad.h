// A gamepad's mapping, the same for SDL's game controllers and the browser's standard gamepads:
// the radial dead zone, the look's response curve, the speeds, the buttons' names and the
// commands bound to them.
#pragma once

#include "nav/commands.h"

#include <string>

// The buttons in SDL's order and under SDL's names ("a", "dpup", "leftshoulder"...); the triggers
// come last, as buttons pressed past half-way.
enum PadButton {
    PAD_A,
    PAD_B,
    PAD_X,
    PAD_Y,
    PAD_BACK,
    PAD_GUIDE,
    PAD_START,
    PAD_LEFT_STICK,
    PAD_RIGHT_STICK,
    PAD_LEFT_SHOULDER,
    PAD_RIGHT_SHOULDER,
    PAD_DPAD_UP,
    PAD_DPAD_DOWN,
    PAD_DPAD_LEFT,
    PAD_DPAD_RIGHT,
    PAD_MISC1,
    PAD_PADDLE1,
    PAD_PADDLE2,
    PAD_PADDLE3,
    PAD_PADDLE4,
    PAD_TOUCHPAD,
    PAD_LEFT_TRIGGER,
    PAD_RIGHT_TRIGGER,
    PAD_BUTTON_COUNT
};
constexpr double PAD_TRIGGER_PRESSED = 0.5; // share of a trigger's travel that presses it

// Every pad at one moment: sticks from -1 to 1 (x to the right, y up), a bit per PadButton down.
struct PadReading {
    int pads; // how many are connected
    double leftX, leftY, rightX, rightY;
    unsigned buttons;
};

// How the sticks are read: the pad.* settings.
struct PadFeel {
    double deadZone;  // share of full deflection, measured round the centre, that does nothing
    double lookSpeed; // degrees per second at full deflection of the right stick
    bool invert;      // pushing the right stick up looks down
};

// What the sticks ask for: shares of walking speed, and turns in degrees per second.
struct PadMotion {
    double forward; // 1 forward at full speed, -1 back
    double left;    // 1 a step to the left at full speed, -1 to the right
    double turnLeft;
    double lookUp;
};

// A stick's deflection past the dead zone, measured round the centre: 0 inside it, rising
// evenly to 1 at the rim, in the stick's own direction.
void outsideDeadZone(double x, double y, double deadZone, double *outX, double *outY);
// The look's response: small deflections turn slowly for aiming, full deflection at full speed.
double lookResponse(double share);
PadMotion padMotion(const PadReading &reading, const PadFeel &feel);
// Every pad as one reading: one pad's sticks and buttons added to the others' (`all`), each stick
// as the pad that pushes it furthest, the buttons of every pad together.
PadReading withPad(const PadReading &all, const PadReading &one);

// The pad.* settings' state. Disabled, the pads are not read and whatever they held stops at the
// next reading.
void setPadEnabled(bool on);
bool padEnabled();
void setPadDeadZone(double share);
void setPadLookSpeed(double degreesPerSecond);
void setPadInvert(bool invert);
const PadFeel &padFeel();
// A bit per command (1ull << Command) whose bound buttons include one that is down.
unsigned long long padCommandsDown(unsigned buttons);

// Button names separated by commas ("dpup, a"), in any case. Empty text binds nothing. False with
// the reason in *why ("names no button: z").
bool parsePadButtons(const std::string &names, unsigned *buttons, std::string *why);
// The buttons as a file holds them: SDL's names in SDL's order.
std::string padButtonsText(unsigned buttons);
// The buttons in people's words: "A or right trigger", "D-pad up"; empty for none.
std::string padButtonsWords(unsigned buttons);
// Binds a command to its buttons; false, and the binding unchanged, when they are not buttons or
// no pad setting binds the command.
bool bindPadButtons(int command, const std::string &names);
// The buttons bound to a command, a bit per PadButton.
unsigned padBindingButtons(int command);
// The buttons of a command as help shows them, in people's words; what the row shows in their
// place ("Left stick"); empty for none.
std::string padButtonsLabel(int command);
