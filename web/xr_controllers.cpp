// A headset's controllers in the program's terms: sticks and buttons as a pad's, snap turns and
// the right trigger's teleport.
#include "web/xr_controllers.h"

#include "app/headset.h"
#include "app/settings.h"
#include "app/settings_menu.h"
#include "nav/camera.h"
#include "nav/pad.h"
#include "frame/clock.h"
#include "nav/input.h"
#include "nav/walk.h"
#include "scene/collision.h"
#include "scene/collision_world.h"

#include <algorithm>
#include <cmath>

namespace {

// Pushed past this share, the left stick is the settings panel's D-pad.
constexpr double PANEL_STICK_PUSH = 0.5;
// The ray is followed in steps this long, out to TELEPORT_REACH.
constexpr double RAY_STEP = 0.05;
constexpr double TELEPORT_REACH = 30.0;
// A floor within this of the ray's point has been reached.
constexpr double FLOOR_TOUCH = 0.1;
// A head is inside a wall or a column this close to one.
constexpr double HEAD_RADIUS = 0.1;

bool pressed(const XrHand &hand, XrButton button) {
    return hand.present && hand.buttons[button] >= PAD_TRIGGER_PRESSED;
}

struct ButtonRole {
    XrHandSide hand;
    XrButton button;
    PadButton as;
};
// The right hand's A and B are the pad's A and B; the left hand's X shows the help and Y the
// settings, as a pad's Back and Start do; the left stick's press changes the mode as Y does.
constexpr ButtonRole ROLES[] = {
    {XR_RIGHT, XR_LOWER, PAD_A},
    {XR_RIGHT, XR_UPPER, PAD_B},
    {XR_LEFT, XR_LOWER, PAD_BACK},
    {XR_LEFT, XR_UPPER, PAD_START},
    {XR_LEFT, XR_STICK, PAD_Y},
    {XR_LEFT, XR_TRIGGER, PAD_LEFT_TRIGGER},
    {XR_LEFT, XR_SQUEEZE, PAD_LEFT_SHOULDER},
    {XR_RIGHT, XR_SQUEEZE, PAD_RIGHT_SHOULDER},
};

struct Session {
    XrControls controls{};
    XrHold hold;
    bool aimFound = false;
    float aim[3] = {0, 0, 0};
};
// What the headset's controllers remember.
struct HeadsetControls {
    Session session;      // the controllers' state in the session running
    CollisionModel world; // the walker's building, for the controllers' walk
    bool worldMade;       // world is built
};
HeadsetControls held = {{}, {}, false};

// The building as the walker meets it, made once.
const CollisionModel &headsetWorld() {
    if (!held.worldMade) {
        held.world = makeCollisionModel(buildingPolygons());
        held.worldMade = true;
    }
    return held.world;
}

// A walker stands free at (x, feet, z): its body meets nothing and it is not inside a solid.
bool standsFree(const CollisionModel &model, double x, double feet, double z) {
    return cylinderIsFree(model, x, z, WALKER_RADIUS, feet + WALKER_STEP_UP,
                          feet + WALKER_HEIGHT) &&
           !enclosedBySolid(model, x, feet + WALKER_STEP_UP, z);
}

// Where the ray comes down onto a floor a walker stands free on, no further than reach.
bool rayTarget(const CollisionModel &model, const float from[3], const float toward[3],
               double reach, float at[3]) {
    double previous[3] = {from[0], from[1], from[2]};
    for (double travelled = RAY_STEP; travelled <= reach; travelled += RAY_STEP) {
        const double p[3] = {from[0] + toward[0] * travelled, from[1] + toward[1] * travelled,
                             from[2] + toward[2] * travelled};
        const float ground = groundHeight(model, p[0], p[2], RAY_STEP / 2, p[1] + FLOOR_TOUCH);
        if (ground != NO_GROUND && p[1] - ground <= FLOOR_TOUCH && toward[1] < 0) {
            if (!standsFree(model, p[0], ground, p[2])) return false;
            at[0] = static_cast<float>(p[0]), at[1] = ground, at[2] = static_cast<float>(p[2]);
            return true;
        }
        // Into a wall or a column first: nowhere to go.
        if (enclosedBySolid(model, p[0], p[1], p[2]) ||
            !cylinderIsFree(model, p[0], p[2], RAY_STEP / 2, std::min(previous[1], p[1]),
                            std::max(previous[1], p[1])))
            return false;
        std::copy(p, p + 3, previous);
    }
    return false;
}

} // namespace

XrCommands translateControls(const XrControls &controls, XrHold &hold, const XrFeel &feel) {
    XrCommands out{false, 0, 0, 0, 0, 0, false, false};
    const XrHand &left = controls.hands[XR_LEFT], &right = controls.hands[XR_RIGHT];
    if (!left.present && !right.present) {
        hold = XrHold{};
        return out;
    }
    out.present = true;
    for (const ButtonRole &role : ROLES)
        if (pressed(controls.hands[role.hand], role.button)) out.buttons |= 1u << role.as;
    // The pad's y grows upward; the controllers' toward the person.
    if (feel.panelOpen && left.present) {
        if (left.stickY < -PANEL_STICK_PUSH) out.buttons |= 1u << PAD_DPAD_UP;
        if (left.stickY > PANEL_STICK_PUSH) out.buttons |= 1u << PAD_DPAD_DOWN;
        if (left.stickX < -PANEL_STICK_PUSH) out.buttons |= 1u << PAD_DPAD_LEFT;
        if (left.stickX > PANEL_STICK_PUSH) out.buttons |= 1u << PAD_DPAD_RIGHT;
    } else if (left.present) {
        out.leftX = left.stickX;
        out.leftY = -left.stickY;
    }
    // The right stick turns only: the head does the looking up and down.
    const double turn = right.present ? right.stickX : 0.0;
    if (!feel.snap) {
        out.rightX = turn;
        hold.turnArmed = true;
    } else if (std::fabs(turn) < feel.deadZone) {
        hold.turnArmed = true;
    } else if (hold.turnArmed) {
        hold.turnArmed = false;
        out.turnLeft = turn > 0 ? -feel.snapAngle : feel.snapAngle;
    }
    const bool trigger = pressed(right, XR_TRIGGER);
    out.teleport = hold.aiming && !trigger;
    out.aiming = trigger;
    hold.aiming = trigger;
    return out;
}

bool teleportTarget(const float from[3], const float toward[3], float at[3]) {
    return rayTarget(headsetWorld(), from, toward, TELEPORT_REACH, at);
}

bool headInsideSolid(const float at[3]) {
    const CollisionModel &model = headsetWorld();
    return enclosedBySolid(model, at[0], at[1], at[2]) ||
           !cylinderIsFree(model, at[0], at[2], HEAD_RADIUS, at[1] - HEAD_RADIUS,
                           at[1] + HEAD_RADIUS);
}

void setHeadsetControls(const XrControls &controls) { held.session.controls = controls; }

void mergeHeadsetControls(PadReading &reading) {
    const XrFeel feel = {settingNumber(SET_PAD_DEAD_ZONE), headsetTurn() == TURN_SNAP,
                         headsetSnapAngle(), settingsPanelOpen()};
    const XrCommands c = translateControls(held.session.controls, held.session.hold, feel);
    // As one more pad: each stick as whichever pushes it further, the buttons together.
    reading.pads += c.present ? 1 : 0;
    if (std::hypot(c.leftX, c.leftY) > std::hypot(reading.leftX, reading.leftY))
        reading.leftX = c.leftX, reading.leftY = c.leftY;
    if (std::fabs(c.rightX) > std::fabs(reading.rightX)) reading.rightX = c.rightX;
    reading.buttons |= c.buttons;
    // A snap turn: the next tick's mover turns the eye at once.
    if (c.turnLeft != 0) turnAtOnce(c.turnLeft);

    const XrHand &right = held.session.controls.hands[XR_RIGHT];
    held.session.aimFound =
        c.aiming && right.rayFound &&
        teleportTarget(right.rayFrom, right.rayToward, held.session.aim);
    float at[3];
    if (!c.teleport || !right.rayFound || !teleportTarget(right.rayFrom, right.rayToward, at))
        return;
    // The walker stands again where the ray came down; the ghost's eye goes above it.
    const bool walking = inWalkMode();
    if (walking) leaveWalkMode(programSeconds());
    placeEye(at[0], static_cast<float>(at[1] + WALKER_EYE_HEIGHT), at[2]);
    if (walking) enterWalkMode(programSeconds());
}

bool teleportAim(float at[3]) {
    if (!held.session.aimFound) return false;
    std::copy(held.session.aim, held.session.aim + 3, at);
    return true;
}
