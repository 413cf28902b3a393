// A pad's mapping on its own, as a table of {sticks, buttons, feel} against the motion and the
// actions the test works out itself: the radial dead zone, the look's curve, the invert, the
// bindings and their names.
#include "nav/pad.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr PadFeel USUAL = {0.15, 120, false};

struct MotionCase {
    const char *name;
    PadReading reading;
    PadFeel feel;
    PadMotion expected;
};

void PrintTo(const MotionCase &c, std::ostream *os) { *os << c.name; }

// Past the dead zone d a deflection s counts (s - d) / (1 - d); the look squares that share.
const double HALF = (0.5 - 0.15) / 0.85;
const double DIAGONAL = (std::hypot(0.6, 0.8) - 0.15) / 0.85; // a length of 1: the rim
// Just outside the dead zone on a diagonal: neither axis alone reaches it, their length does.
const double NEAR_RIM = std::hypot(0.11, 0.11);
const double JUST_PAST = (NEAR_RIM - 0.15) / 0.85;
const MotionCase MOTION_CASES[] = {
    {"AtRest", {1, 0, 0, 0, 0, 0}, USUAL, {0, 0, 0, 0}},
    {"DiagonalJustOutsideTheDeadZone",
     {1, 0.11, 0.11, 0, 0, 0},
     USUAL,
     {0.11 / NEAR_RIM * JUST_PAST, -0.11 / NEAR_RIM *JUST_PAST, 0, 0}},
    {"LookDownLeftHalfwayOnTheCurve",
     {1, 0, 0, -0.3, -0.4, 0},
     USUAL,
     {0, 0, 0.6 * 120 * HALF *HALF, -0.8 * 120 * HALF *HALF}},
    {"RestingThumbInsideTheDeadZone", {1, 0.1, 0.1, -0.1, 0.1, 0}, USUAL, {0, 0, 0, 0}},
    {"JustInsideAlongOneAxis", {1, 0.149, 0, 0, -0.149, 0}, USUAL, {0, 0, 0, 0}},
    {"FullForward", {1, 0, 1, 0, 0, 0}, USUAL, {1, 0, 0, 0}},
    {"HalfBack", {1, 0, -0.5, 0, 0, 0}, USUAL, {-HALF, 0, 0, 0}},
    {"RightStepsRight", {1, 1, 0, 0, 0, 0}, USUAL, {0, -1, 0, 0}},
    {"DiagonalKeepsItsDirection",
     {1, -0.6, 0.8, 0, 0, 0},
     USUAL,
     {0.8 * DIAGONAL, 0.6 * DIAGONAL, 0, 0}},
    {"BeyondTheRimIsTheRim", {1, 0, 1.4, 0, 0, 0}, USUAL, {1, 0, 0, 0}},
    {"LookRightAtFullSpeed", {1, 0, 0, 1, 0, 0}, USUAL, {0, 0, -120, 0}},
    {"LookUpHalfwayOnTheCurve", {1, 0, 0, 0, 0.5, 0}, USUAL, {0, 0, 0, 120 * HALF *HALF}},
    {"InvertFlipsPitchOnly",
     {1, 0, 0, -1, 1, 0},
     {0.15, 120, true},
     {0, 0, 120 / std::sqrt(2.0), -120 / std::sqrt(2.0)}},
    {"LookSpeedScales", {1, 0, 0, -1, 0, 0}, {0.15, 300, false}, {0, 0, 300, 0}},
    {"NoDeadZone", {1, 0, 0.1, 0, 0, 0}, {0, 120, false}, {0.1, 0, 0, 0}},
    {"WiderDeadZone", {1, 0, 0.5, 0, 0, 0}, {0.5, 120, false}, {0, 0, 0, 0}},
};

class PadMapping : public testing::TestWithParam<MotionCase> {};

TEST_P(PadMapping, SticksGiveTheirShareOfSpeed) {
    const MotionCase &c = GetParam();
    const PadMotion m = padMotion(c.reading, c.feel);
    EXPECT_NEAR(m.forward, c.expected.forward, 1e-9);
    EXPECT_NEAR(m.left, c.expected.left, 1e-9);
    EXPECT_NEAR(m.turnLeft, c.expected.turnLeft, 1e-9);
    EXPECT_NEAR(m.lookUp, c.expected.lookUp, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Sticks, PadMapping, testing::ValuesIn(MOTION_CASES),
                         [](const testing::TestParamInfo<MotionCase> &info) {
                             return std::string(info.param.name);
                         });

constexpr unsigned bit(int button) { return 1u << button; }

struct ButtonCase {
    const char *names; // as a setting gives them
    bool valid;
    unsigned buttons; // what they name
    const char *text; // as the file holds them, or the reason
};

const ButtonCase BUTTON_CASES[] = {
    {"", true, 0, ""},
    {"a", true, bit(0), "a"},
    {" DPUP , start ", true, bit(11) | bit(6), "start, dpup"},
    {"righttrigger, lefttrigger, leftshoulder", true, bit(22) | bit(21) | bit(9),
     "leftshoulder, lefttrigger, righttrigger"},
    {"touchpad,paddle4,misc1,guide", true, bit(20) | bit(19) | bit(15) | bit(5),
     "guide, misc1, paddle4, touchpad"},
    {"a,,b", false, 0, "has an empty button name"},
    {"z", false, 0, "names no button: z"},
    {"dpup; a", false, 0, "names no button: dpup; a"},
};

TEST(PadButtons, NamesAreSdlsAndTheFileHoldsThemInSdlsOrder) {
    for (const ButtonCase &c : BUTTON_CASES) {
        unsigned buttons = 12345;
        std::string why;
        ASSERT_EQ(parsePadButtons(c.names, &buttons, &why), c.valid) << c.names;
        if (c.valid) {
            EXPECT_EQ(buttons, c.buttons) << c.names;
            EXPECT_EQ(padButtonsText(buttons), c.text) << c.names;
        } else {
            EXPECT_EQ(why, c.text) << c.names;
        }
    }
}

TEST(PadButtons, ACommandIsDownWhileAnyOfItsButtonsIs) {
    ASSERT_TRUE(bindPadButtons(CMD_FIRE, "a, righttrigger"));
    ASSERT_TRUE(bindPadButtons(CMD_MODE, "y"));
    ASSERT_TRUE(bindPadButtons(CMD_FORWARD, "dpup, a"));
    EXPECT_FALSE(bindPadButtons(CMD_MODE, "q")); // the binding stays as it was
    EXPECT_FALSE(bindPadButtons(CMD_TURN_LEFT, "x")) << "no pad setting binds turning";
    const auto bitOf = [](int command) { return 1ull << command; };
    struct {
        unsigned buttons;
        unsigned long long commands;
    } const CASES[] = {
        {0, 0},
        {bit(22), bitOf(CMD_FIRE)},
        {bit(0), bitOf(CMD_FIRE) | bitOf(CMD_FORWARD)},
        {bit(3) | bit(11), bitOf(CMD_MODE) | bitOf(CMD_FORWARD)},
        {bit(1) | bit(2), 0},
    };
    const unsigned long long watched = bitOf(CMD_FIRE) | bitOf(CMD_MODE) | bitOf(CMD_FORWARD);
    for (const auto &c : CASES)
        EXPECT_EQ(padCommandsDown(c.buttons) & watched, c.commands) << c.buttons;
    // In people's words, as help shows them.
    EXPECT_EQ(padButtonsLabel(CMD_FIRE), "A or right trigger");
    EXPECT_EQ(padButtonsLabel(CMD_FORWARD), "A or D-pad up");
    ASSERT_TRUE(bindPadButtons(CMD_FORWARD, "dpup"));
    EXPECT_EQ(padButtonsLabel(CMD_FORWARD), "D-pad up");
}

} // namespace

namespace {

// Two pads as one: each stick as the one pushed further (by its length, whatever its direction),
// the buttons of both, both counted.
TEST(PadsTogether, EachStickIsThePadThatPushesItFurthest) {
    struct {
        const char *name;
        PadReading all, one, expected;
    } const CASES[] = {
        {"NoneYet", {0, 0, 0, 0, 0, 0}, {1, 0.3, -0.4, -0.6, 0.2, 1}, {1, 0.3, -0.4, -0.6, 0.2, 1}},
        {"ShorterKeepsTheFirst",
         {1, -0.6, 0.0, 0.0, 0.9, 2},
         {1, 0.3, 0.4, 0.5, -0.5, 4},
         {2, -0.6, 0.0, 0.0, 0.9, 6}},
        // 0.5 across and 0.5 back is longer than 0.6 across: the length decides, not one axis.
        {"LongerDiagonalWins",
         {2, 0.6, 0.0, -0.2, -0.2, 0},
         {1, -0.5, -0.5, 0.1, 0.1, 8},
         {3, -0.5, -0.5, -0.2, -0.2, 8}},
        {"EachStickOnItsOwn",
         {1, 0.9, 0.1, 0.05, 0.0, 1},
         {1, 0.1, 0.1, -0.25, 0.75, 1},
         {2, 0.9, 0.1, -0.25, 0.75, 1}},
    };
    for (const auto &c : CASES) {
        const PadReading got = withPad(c.all, c.one);
        EXPECT_EQ(got.pads, c.expected.pads) << c.name;
        EXPECT_DOUBLE_EQ(got.leftX, c.expected.leftX) << c.name;
        EXPECT_DOUBLE_EQ(got.leftY, c.expected.leftY) << c.name;
        EXPECT_DOUBLE_EQ(got.rightX, c.expected.rightX) << c.name;
        EXPECT_DOUBLE_EQ(got.rightY, c.expected.rightY) << c.name;
        EXPECT_EQ(got.buttons, c.expected.buttons) << c.name;
    }
}

} // namespace
