// The headset's controllers in the program's terms, natively: the xr-standard sticks and buttons
// as a pad's, snap turns once per flick, the trigger's teleport on its release, and where a ray
// comes down in the building.
#include "web/xr_controllers.h"

#include "nav/pad.h"

#include <gtest/gtest.h>

namespace {

constexpr XrFeel SNAP = {0.15, true, 30, false};

XrControls hands(double lx, double ly, double rx, double ry) {
    XrControls c{};
    c.hands[XR_LEFT].present = c.hands[XR_RIGHT].present = true;
    c.hands[XR_LEFT].stickX = lx, c.hands[XR_LEFT].stickY = ly;
    c.hands[XR_RIGHT].stickX = rx, c.hands[XR_RIGHT].stickY = ry;
    return c;
}

TEST(XrControllers, SticksAreThePadsWithYUpAndTheRightStickOnlyTurns) {
    struct Case {
        double lx, ly, rx;
        double leftX, leftY; // the pad's, y up
    };
    // Both signs, full and partial, diagonals.
    const Case cases[] = {
        {0, -1, 0, 0, 1},           {0, 1, 0, 0, -1},      {0.4, -0.3, 0, 0.4, 0.3},
        {-0.7, 0.7, 0, -0.7, -0.7}, {-0.2, 0, 0, -0.2, 0},
    };
    for (const Case &c : cases) {
        XrHold hold;
        const XrCommands out =
            translateControls(hands(c.lx, c.ly, c.rx, 0.8), hold, {0.15, false, 30, false});
        EXPECT_TRUE(out.present);
        EXPECT_DOUBLE_EQ(out.leftX, c.leftX) << c.lx << "," << c.ly;
        EXPECT_DOUBLE_EQ(out.leftY, c.leftY) << c.lx << "," << c.ly;
        EXPECT_EQ(out.turnLeft, 0);
    }
    // Smooth turning hands the right stick's x on, never its y.
    XrHold hold;
    const XrCommands smooth =
        translateControls(hands(0, 0, -0.55, 0.9), hold, {0.15, false, 30, false});
    EXPECT_DOUBLE_EQ(smooth.rightX, -0.55);
}

TEST(XrControllers, OneSnapTurnPerFlickReArmedInsideTheDeadZone) {
    struct Step {
        double rx;
        double turnLeft;
    };
    // Right is a turn to the right (negative); held, nothing more; at 0.1 (inside 0.15) it
    // re-arms; a partial flick the other way turns left; 0.14 either way re-arms without a turn.
    const Step steps[] = {{0.9, -30}, {1.0, 0},   {0.5, 0},    {0.1, 0},  {-0.6, 30},
                          {-0.9, 0},  {-0.14, 0}, {0.16, -30}, {0.14, 0}, {0.2, -30}};
    XrHold hold;
    for (const Step &s : steps) {
        const XrCommands out = translateControls(hands(0, 0, s.rx, 0), hold, SNAP);
        EXPECT_EQ(out.turnLeft, s.turnLeft) << "stick at " << s.rx;
        EXPECT_EQ(out.rightX, 0) << "snap turning hands no smooth turn on";
    }
    // Another angle, as vr.snap_angle sets it.
    XrHold fresh;
    EXPECT_EQ(translateControls(hands(0, 0, -1, 0), fresh, {0.15, true, 45, false}).turnLeft, 45);
}

TEST(XrControllers, ButtonsTakeThePadsRolesAndTheTriggerTeleportsOnItsRelease) {
    struct Case {
        XrHandSide hand;
        XrButton button;
        double value;
        unsigned buttons; // the pad's
    };
    const Case cases[] = {
        {XR_RIGHT, XR_LOWER, 1, 1u << PAD_A},
        {XR_RIGHT, XR_UPPER, 1, 1u << PAD_B},
        {XR_LEFT, XR_LOWER, 1, 1u << PAD_BACK},
        {XR_LEFT, XR_UPPER, 1, 1u << PAD_START},
        {XR_LEFT, XR_STICK, 1, 1u << PAD_Y},
        {XR_LEFT, XR_TRIGGER, 0.6, 1u << PAD_LEFT_TRIGGER},
        {XR_LEFT, XR_TRIGGER, 0.4, 0},
        {XR_RIGHT, XR_SQUEEZE, 0.9, 1u << PAD_RIGHT_SHOULDER},
        // The right trigger is the teleport's, no pad button.
        {XR_RIGHT, XR_TRIGGER, 1, 0},
    };
    for (const Case &c : cases) {
        XrControls controls = hands(0, 0, 0, 0);
        controls.hands[c.hand].buttons[c.button] = c.value;
        XrHold hold;
        EXPECT_EQ(translateControls(controls, hold, SNAP).buttons, c.buttons)
            << "hand " << c.hand << " button " << c.button << " at " << c.value;
    }
    XrHold hold;
    const double trigger[] = {0, 0.7, 1, 0.3, 0, 1};
    const bool aiming[] = {false, true, true, false, false, true};
    const bool teleport[] = {false, false, false, true, false, false};
    for (int i = 0; i < 6; ++i) {
        XrControls controls = hands(0, 0, 0, 0);
        controls.hands[XR_RIGHT].buttons[XR_TRIGGER] = trigger[i];
        const XrCommands out = translateControls(controls, hold, SNAP);
        EXPECT_EQ(out.aiming, aiming[i]) << "frame " << i;
        EXPECT_EQ(out.teleport, teleport[i]) << "frame " << i;
    }
}

TEST(XrControllers, WithThePanelOpenTheLeftStickIsItsDPadAndNothingWalks) {
    struct Case {
        double lx, ly;
        unsigned buttons;
    };
    const Case cases[] = {
        {0, -0.8, 1u << PAD_DPAD_UP},
        {0, 0.8, 1u << PAD_DPAD_DOWN},
        {-0.9, 0, 1u << PAD_DPAD_LEFT},
        {0.6, 0.1, 1u << PAD_DPAD_RIGHT},
        {0.3, -0.4, 0},
    };
    for (const Case &c : cases) {
        XrHold hold;
        const XrCommands out =
            translateControls(hands(c.lx, c.ly, 0, 0), hold, {0.15, true, 30, true});
        EXPECT_EQ(out.buttons, c.buttons) << c.lx << "," << c.ly;
        EXPECT_EQ(out.leftX, 0);
        EXPECT_EQ(out.leftY, 0);
    }
}

TEST(XrControllers, NoControllersNoPadAndTheHoldStartsAfresh) {
    XrHold hold;
    translateControls(hands(0, 0, 1, 0), hold, SNAP);
    EXPECT_FALSE(hold.turnArmed);
    const XrCommands none = translateControls(XrControls{}, hold, SNAP);
    EXPECT_FALSE(none.present);
    EXPECT_TRUE(hold.turnArmed);
    EXPECT_EQ(translateControls(hands(0, 0, 1, 0), hold, SNAP).turnLeft, -30);
}

TEST(XrControllers, ARayComesDownOnAFloorAndNotThroughAColumn) {
    // From 1.5 over the hall's floor, 45 degrees down toward +z: it reaches 0.1 over the floor
    // after 1.4 ahead.
    const float from[3] = {0, 1.5f, 8.4f};
    const float down45[3] = {0, -0.70710678f, 0.70710678f};
    float at[3];
    ASSERT_TRUE(teleportTarget(from, down45, at));
    EXPECT_NEAR(at[0], 0, 1e-4);
    EXPECT_NEAR(at[1], 0, 1e-4);
    EXPECT_NEAR(at[2], 8.4 + 1.4, 0.06);
    // Up, or level: it never comes down.
    const float up[3] = {0, 0.6f, 0.8f}, level[3] = {1, 0, 0};
    EXPECT_FALSE(teleportTarget(from, up, at));
    EXPECT_FALSE(teleportTarget(from, level, at));
    // Before the column a walker stops at x = -1.15 facing -x: the ray meets the column first.
    const float beforeColumn[3] = {-1.55f, 1.5f, -0.25f};
    const float towardColumn[3] = {-0.70710678f, -0.70710678f, 0};
    EXPECT_FALSE(teleportTarget(beforeColumn, towardColumn, at));
}

TEST(XrControllers, AHeadInsideAColumnIsInsideASolid) {
    const float inColumn[3] = {-1.75f, 1.6f, 0}, beside[3] = {-1.15f, 1.6f, 0};
    const float hall[3] = {0, 1.6f, 8}, through[3] = {-3.15f, 1.6f, 0};
    EXPECT_TRUE(headInsideSolid(inColumn));
    EXPECT_FALSE(headInsideSolid(beside));
    EXPECT_FALSE(headInsideSolid(hall));
    EXPECT_FALSE(headInsideSolid(through));
}

} // namespace
