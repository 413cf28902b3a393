// Keys as the walker presses them: every binding, the shot and its console line, Escape.
#include "frame/tick.h"
#include "nav/camera.h"
#include "nav/keyboard.h"
#include "nav/mouse.h"
#include "nav/shot.h"
#include "scene/init.h"
#include "support/gl_test.h"
#include "support/x_probe.h"

#include <GL/freeglut.h>
#include <cstdio>

namespace {

// Key presses are fed straight to the keyboard handlers, and the shared globals they change
// (camera, mouse sense, shot state) are then compared with expected values. Those globals outlive
// a test, so set-up puts them back before each one. A table checks single presses, while separate
// tests cover sequences, the shot's flight tick by tick and its printed line. Escape ends the
// process, so its tests run the key in a child process and read the pointer afterwards from the
// parent.
class Keys : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        placeCamera({0, 1.5f, 8, 0, 0});
        // Back to the start's sense and no shot, through the key and the tick.
        if (!invertMouseY) onKey('i', 0, 0);
        // moveShot itself clears the flag at the end of the flight, which is what ends this loop.
        // A shot left flying would make the next 'n' print nothing.
        while (shotInFlight)
            moveShot();
    }
};

// The flag special picks the handler, because GLUT's special codes overlap the characters:
// GLUT_KEY_UP is 101, which is also 'e'.
struct KeyCase {
    const char *name;
    bool special;
    int key;
    Camera start;
    Camera expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in place of its raw
// bytes.
void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

class Key : public Keys, public testing::WithParamInterface<KeyCase> {};

TEST_P(Key, MovesTheCameraAsBound) {
    const KeyCase &c = GetParam();
    placeCamera(c.start);
    if (c.special)
        onSpecialKey(c.key, 320, 240);
    else
        onKey(static_cast<unsigned char>(c.key), 320, 240);
    // The step goes through sine and cosine in floating point, so x and z get a tolerance. The
    // height is compared exactly, since no case here changes it.
    EXPECT_NEAR(camera.x, c.expected.x, 1e-6);
    EXPECT_EQ(camera.y, 1.5f);
    EXPECT_NEAR(camera.z, c.expected.z, 1e-6);
    EXPECT_FLOAT_EQ(camera.yaw, c.expected.yaw);
    EXPECT_FLOAT_EQ(camera.pitch, c.expected.pitch);
    // A movement key must not also toggle the mouse sense or fire.
    EXPECT_TRUE(invertMouseY);
    EXPECT_FALSE(shotInFlight);
}

constexpr Camera START = {0, 1.5f, 8, 0, 0};
// Ignored keys start here because x, yaw and pitch are all nonzero, so a handler that wrongly
// reset the camera would show as well as one that moved it.
constexpr Camera TURNED = {1, 1.5f, 5, 30, 10};

// At yaw 90 a step of 0.25 goes to x = 0 - 0.25 * sin 90 = -0.25 and leaves z at 8; the pitch of
// 40 does not shorten it. Yaw stays in 0 to below 360: 359 + 1 gives 0, and 0 - 1 gives 359.
INSTANTIATE_TEST_SUITE_P(
    Bindings, Key,
    testing::Values(KeyCase{"UpWalksForward", true, GLUT_KEY_UP, START, {0, 1.5f, 7.75f, 0, 0}},
                    KeyCase{"DownWalksBack", true, GLUT_KEY_DOWN, START, {0, 1.5f, 8.25f, 0, 0}},
                    KeyCase{"LeftTurnsLeft", true, GLUT_KEY_LEFT, START, {0, 1.5f, 8, 1, 0}},
                    KeyCase{"RightTurnsRight", true, GLUT_KEY_RIGHT, START, {0, 1.5f, 8, 359, 0}},
                    KeyCase{"LeftPast359WrapsToZero",
                            true,
                            GLUT_KEY_LEFT,
                            {0, 1.5f, 8, 359, 0},
                            {0, 1.5f, 8, 0, 0}},
                    KeyCase{"UpAlongTheHeading",
                            true,
                            GLUT_KEY_UP,
                            {0, 1.5f, 8, 90, 40},
                            {-0.25f, 1.5f, 8, 90, 40}},
                    KeyCase{"PageUpIgnored", true, GLUT_KEY_PAGE_UP, TURNED, TURNED},
                    KeyCase{"F1Ignored", true, GLUT_KEY_F1, TURNED, TURNED},
                    KeyCase{"aLooksUp", false, 'a', START, {0, 1.5f, 8, 0, 1}},
                    KeyCase{"ALooksUp", false, 'A', START, {0, 1.5f, 8, 0, 1}},
                    KeyCase{"aStopsAt90", false, 'a', {0, 1.5f, 8, 0, 90}, {0, 1.5f, 8, 0, 90}},
                    KeyCase{"qLooksDown", false, 'q', START, {0, 1.5f, 8, 0, -1}},
                    KeyCase{"QLooksDown", false, 'Q', START, {0, 1.5f, 8, 0, -1}},
                    KeyCase{
                        "qStopsAtMinus90", false, 'q', {0, 1.5f, 8, 0, -90}, {0, 1.5f, 8, 0, -90}},
                    KeyCase{"wStepsLeft", false, 'w', START, {-0.25f, 1.5f, 8, 0, 0}},
                    KeyCase{"WStepsLeft", false, 'W', START, {-0.25f, 1.5f, 8, 0, 0}},
                    KeyCase{"xStepsRight", false, 'x', START, {0.25f, 1.5f, 8, 0, 0}},
                    KeyCase{"XStepsRight", false, 'X', START, {0.25f, 1.5f, 8, 0, 0}},
                    KeyCase{"NIgnored", false, 'N', TURNED, TURNED},
                    KeyCase{"zIgnored", false, 'z', TURNED, TURNED},
                    KeyCase{"SpaceIgnored", false, ' ', TURNED, TURNED},
                    KeyCase{"High8BitIgnored", false, 0xE9, TURNED, TURNED}),
    [](const testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

TEST_F(Keys, UpThenWMovesFromTheStart) {
    onSpecialKey(GLUT_KEY_UP, 0, 0);
    EXPECT_FLOAT_EQ(camera.z, 7.75f);
    onKey('w', 0, 0);
    EXPECT_NEAR(camera.x, -0.25f, 1e-6);
    EXPECT_FLOAT_EQ(camera.z, 7.75f);
}

TEST_F(Keys, ITogglesTheMouseLookSense) {
    onKey('i', 0, 0);
    EXPECT_FALSE(invertMouseY);
    onKey('I', 0, 0);
    EXPECT_TRUE(invertMouseY);
}

// The flush moves text still in stdio's buffer into the capture before it is read back. GoogleTest
// allows one stdout capture at a time, so the action must not start its own.
std::string printedBy(const std::function<void()> &action) {
    testing::internal::CaptureStdout();
    action();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// Each tick takes 0.5 off shotZ: ten ticks give 9.2 - 5 = 4.2 with the shot still flying, and the
// eleventh gives 3.7 and ends it.
TEST_F(Keys, ShotPrintsOnceAndAgainOnlyAfterItsEleventhTick) {
    EXPECT_EQ(printedBy([] { onKey('n', 0, 0); }), "tir est false\n");
    EXPECT_TRUE(shotInFlight);
    EXPECT_FLOAT_EQ(shotZ, 9.2f);
    EXPECT_EQ(shotStartZ, shotZ);
    onIdle();
    EXPECT_FLOAT_EQ(shotZ, 8.7f);
    // Tick 1 has already run, so the loop adds nine. The 4.2 checked afterwards also proves that
    // the presses in between did not restart the flight.
    for (int tick = 2; tick <= 10; ++tick) {
        EXPECT_EQ(printedBy([] { onKey('n', 0, 0); }), "") << "after tick " << tick - 1;
        onIdle();
    }
    EXPECT_TRUE(shotInFlight);
    EXPECT_FLOAT_EQ(shotZ, 4.2f);
    EXPECT_EQ(printedBy([] { onKey('n', 0, 0); }), "");
    onIdle();
    EXPECT_FALSE(shotInFlight);
    EXPECT_FLOAT_EQ(shotZ, 3.7f);
    EXPECT_EQ(printedBy([] { onKey('n', 0, 0); }), "tir est false\n");
    EXPECT_TRUE(shotInFlight);
    // The new shot starts from 9.2 again, not from the 3.7 where the last one stopped.
    EXPECT_FLOAT_EQ(shotZ, 9.2f);
}

TEST_F(Keys, UpperCaseNNeverShoots) {
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(printedBy([] { onKey('N', 0, 0); }), "");
    EXPECT_FALSE(shotInFlight);
}

// Escape needs the pointer to itself: the test runs on its own X server.
class Escape : public Keys {
  protected:
    bool ownDisplay() const override { return true; }

    // In the threadsafe style the child starts the test program anew and runs this set-up itself,
    // instead of using an X connection inherited through a fork. The flag has to be set before
    // EXPECT_EXIT is reached.
    void SetUp() override {
        Keys::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(Escape, GivesThePointerBackThenEndsWithStatusZero) {
    EXPECT_EXIT(
        {
            capturePointer(100, 50);
            onKey(27, 320, 240);
        },
        testing::ExitedWithCode(0), "");
    // The child's variables are gone with it, but the pointer belongs to the X server, so the
    // parent can still see where Escape put it: the place given to capturePointer.
    const PointerPosition at = queryPointer();
    EXPECT_EQ(at.x, 100);
    EXPECT_EQ(at.y, 50);
}

// Nothing was captured, so there is no place to return to and the pointer must stay where the warp
// left it.
TEST_F(Escape, EndsAtOnceWhenThePointerIsFree) {
    EXPECT_EXIT(
        {
            glutWarpPointer(200, 100);
            onKey(27, 320, 240);
        },
        testing::ExitedWithCode(0), "");
    const PointerPosition at = queryPointer();
    EXPECT_EQ(at.x, 200);
    EXPECT_EQ(at.y, 100);
}

} // namespace
