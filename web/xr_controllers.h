// A headset's controllers in the program's terms: the xr-standard mapping's sticks and buttons
// as a pad's reading, a snap turn per flick of the right stick, and the right trigger's
// teleport to where its ray meets a walkable floor.
#pragma once

struct PadReading; // nav/pad.h

// The xr-standard mapping's buttons, by their place in the gamepad's list.
enum XrButton { XR_TRIGGER, XR_SQUEEZE, XR_TOUCHPAD, XR_STICK, XR_LOWER, XR_UPPER, XR_BUTTONS };
enum XrHandSide { XR_LEFT, XR_RIGHT, XR_HANDS };

struct XrHand {
    bool present;
    double stickX, stickY;          // -1 .. 1, y growing toward the person (pushed away: -1)
    double buttons[XR_BUTTONS];     // 0 .. 1
    bool rayFound;                  // where it points, in the world
    float rayFrom[3], rayToward[3]; // a unit direction
};
struct XrControls {
    XrHand hands[XR_HANDS];
};

// The settings that shape the translation.
struct XrFeel {
    double deadZone; // pad.dead_zone
    bool snap;       // vr.turn = snap (or motion.reduced)
    double snapAngle;
    bool panelOpen; // the settings panel takes the left stick as its D-pad
};

// What lasts from one frame to the next: a snap turn waits for the stick to come back inside the
// dead zone, a teleport for the trigger to be let go.
struct XrHold {
    bool turnArmed = true;
    bool aiming = false;
};

struct XrCommands {
    // The sticks and buttons as a pad's (nav/pad.h: x to the right, y up, a bit per PadButton),
    // for the pad's own path.
    bool present;
    double leftX, leftY, rightX;
    unsigned buttons;
    double turnLeft; // degrees to turn at once, to the left (a snap turn)
    bool aiming;     // the right trigger is held: a teleport is being aimed
    bool teleport;   // and has just been let go: go where it aims
};

// One frame's controls as commands; hold carries the flicks and the trigger over.
XrCommands translateControls(const XrControls &controls, XrHold &hold, const XrFeel &feel);

// Where the ray from `from` along the unit `toward` first comes down onto a walkable floor of the
// building on which a walker stands free; false where it meets a wall first, or nothing.
bool teleportTarget(const float from[3], const float toward[3], float at[3]);
// Whether a head at this place is inside a wall or a column of the building.
bool headInsideSolid(const float at[3]);

// This frame's controls, as the page read them (web/xr.cpp); none outside a session.
void setHeadsetControls(const XrControls &controls);
// In the pad's reading (web/pad_sdl_page.cpp): the controllers merged as one more pad; the snap turn
// and the teleport done at once. Where a teleport aims, for the view to show (false: none).
void mergeHeadsetControls(PadReading &reading);
bool teleportAim(float at[3]);
