// A gamepad's mapping, the same for SDL's game controllers and the browser's standard gamepads:
// the radial dead zone, the look's response curve, the speeds, the buttons' names and the
// actions bound to them.
#pragma once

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

// What a pad's buttons can be bound to, in the order of the pad.ACTION settings. The moving
// actions come first: they are held as their keys are.
enum PadAction {
    PAD_FORWARD,
    PAD_BACKWARD,
    PAD_STEP_LEFT,
    PAD_STEP_RIGHT,
    PAD_FIRE,
    PAD_MODE,
    PAD_HELP,
    PAD_SETTINGS,
    PAD_FULL_SCREEN,
    PAD_QUIT,
    PAD_ACTION_COUNT
};
constexpr int PAD_HELD_ACTION_COUNT = PAD_STEP_RIGHT + 1;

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
// A bit per PadAction whose bound buttons include one that is down.
unsigned padActionsDown(unsigned buttons);

// Button names separated by commas ("dpup, a"), in any case. Empty text binds nothing. False with
// the reason in *why ("names no button: z").
bool parsePadButtons(const std::string &names, unsigned *buttons, std::string *why);
// The buttons as a file holds them: SDL's names in SDL's order.
std::string padButtonsText(unsigned buttons);
// Binds an action to its buttons; false, and the binding unchanged, when they are not buttons.
bool bindPadButtons(int action, const std::string &names);
// The buttons bound to an action, a bit per PadButton.
unsigned padBindingButtons(int action);
// The buttons of an action as help shows them: "dpup", "righttrigger a".
std::string padButtonsLabel(int action);
