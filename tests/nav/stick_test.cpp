// The touch stick through the real idle callback, with the clock in the test's hands: held in
// walk mode and smooth ghost motion at walk mode's speeds, steps repeated at a steady rate in
// ghost steps, nothing inside the dead zone, and no quarrel with the keys.
#include "nav/camera.h"
#include "frame/clock.h"
#include "nav/keyboard.h"
#include "nav/stick.h"
#include "nav/walk.h"
#include "support/clocked_walk.h"

#include <GL/freeglut.h>
#include <cmath>

namespace {

enum Mode { GHOST_STEPS, GHOST_SMOOTH, WALK };

struct StickCase {
    const char *name;
    Mode mode;
    double x, y;    // the stick's deflection
    double seconds; // held for
    Camera start;
    Camera expected;
};

void PrintTo(const StickCase &c, std::ostream *os) { *os << c.name; }

class Stick : public ClockedWalkTest, public testing::WithParamInterface<StickCase> {
  protected:
    void TearDown() override {
        setStick(0, 0, programSeconds());
        setSmoothGhost(false, programSeconds());
        ClockedWalkTest::TearDown();
    }
    void run(double seconds) {
        for (long i = std::lround(seconds / TEST_TICK); i > 0; --i)
            tick();
    }
    void expectAt(const Camera &c) {
        EXPECT_NEAR(camera.x, c.x, 1e-3);
        EXPECT_NEAR(camera.z, c.z, 1e-3);
        EXPECT_NEAR(camera.yaw, c.yaw, 1e-3);
        EXPECT_NEAR(camera.pitch, c.pitch, 1e-3);
    }
};

TEST_P(Stick, MovesAsItsActionsAndStopsWhenLetGo) {
    const StickCase &c = GetParam();
    placeCamera(c.start);
    setSmoothGhost(c.mode == GHOST_SMOOTH, programSeconds());
    if (c.mode == WALK) enterWalkMode(programSeconds());
    setStick(c.x, c.y, programSeconds());
    run(c.seconds);
    setStick(0, 0, programSeconds());
    expectAt(c.expected);
    run(1);
    expectAt(c.expected);
}

// Ghost steps: 0.25 a step and 1 degree a turn, one at the push and then 25 a second: in 63/64 s
// the push and 24 repeats, in 1/2 s the push and 12. Held: 3 units and 90 degrees a second.
const StickCase CASES[] = {
    {"StepsForward", GHOST_STEPS, 0, 1, 63 * TEST_TICK, {0, 1.5f, 8, 0, 0}, {0, 1.5f, 1.75f, 0, 0}},
    {"StepsTurningLeft", GHOST_STEPS, -1, 0.1, 0.5, {0, 1.5f, 8, 0, 0}, {0, 1.5f, 8, 13, 0}},
    {"StepsBack", GHOST_STEPS, 0.1, -0.8, 0.5, {0, 1.5f, 0, 0, 0}, {0, 1.5f, 3.25f, 0, 0}},
    {"StepsTurningRight", GHOST_STEPS, 0.8, 0, 0.5, {0, 1.5f, 0, 0, 0}, {0, 1.5f, 0, 347, 0}},
    {"InsideTheDeadZone", GHOST_STEPS, 0.2, -0.2, 1, {0, 1.5f, 8, 0, 0}, {0, 1.5f, 8, 0, 0}},
    {"SmoothBack", GHOST_SMOOTH, 0, -1, 1, {0, 1.5f, 0, 0, 0}, {0, 1.5f, 3, 0, 0}},
    {"WalksForward", WALK, 0, 0.9, 1, {0, 1.5f, 8, 180, 0}, {0, 1.5f, 11, 180, 0}},
    // Half way out, past the dead zone: a thumb need not push to the rim.
    {"WalksAtHalfDeflection", WALK, 0, 0.5, 1, {0, 1.5f, 8, 180, 0}, {0, 1.5f, 11, 180, 0}},
    {"StepsTurningRightAtHalfDeflection",
     GHOST_STEPS,
     0.5,
     0,
     0.5,
     {0, 1.5f, 0, 0, 0},
     {0, 1.5f, 0, 347, 0}},
    {"SmoothBackAtHalfDeflection",
     GHOST_SMOOTH,
     0,
     -0.5,
     1,
     {0, 1.5f, 0, 0, 0},
     {0, 1.5f, 3, 0, 0}},
    {"WalkTurningRight", WALK, 1, 0, 0.5, {0, 1.5f, 8, 180, 0}, {0, 1.5f, 8, 135, 0}},
};

INSTANTIATE_TEST_SUITE_P(Deflections, Stick, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<StickCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(Stick, HeldAcrossEnteringWalkModeWalksOn) {
    placeCamera({0, 1.5f, 8, 180, 0});
    setStick(0, 1, programSeconds()); // a step at once: yaw 180 looks along +z
    EXPECT_NEAR(camera.z, 8.25, 1e-4);
    onKey('g', 0, 0);
    ASSERT_TRUE(inWalkMode());
    run(0.5);
    EXPECT_NEAR(camera.z, 9.75, 1e-3);
}

TEST_F(Stick, LettingGoDoesNotEndAKeyHeldForTheSameAction) {
    placeCamera({0, 1.5f, 8, 180, 0});
    enterWalkMode(programSeconds());
    onSpecialKey(GLUT_KEY_UP, 0, 0);
    setStick(0, 1, programSeconds());
    setStick(0, 0, programSeconds());
    run(0.5);
    EXPECT_NEAR(camera.z, 9.5, 1e-3);
    onSpecialKeyUp(GLUT_KEY_UP, 0, 0);
    run(0.5);
    EXPECT_NEAR(camera.z, 9.5, 1e-3);
}

} // namespace
