// The animation's pace: a step per idle call by default, or 60 steps a second by a clock,
// whatever the frame rate, catching up at most a quarter of a second after a stall.
#include "frame/tick.h"
#include "scene/init.h"
#include "support/gl_test.h"
#include "support/test_clock.h"

#include <cmath>

namespace {

class Pace : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        resetAnimation();
        holdClock();
        setSteadyPace(false);
    }
    void TearDown() override {
        setSteadyPace(false);
        setReducedMotion(false);
        releaseClock();
    }
};

// Two seconds of idle calls at a given frame rate, the clock read at each.
void runFor(double seconds, int framesPerSecond) {
    const double start = heldClock();
    const int calls = static_cast<int>(seconds * framesPerSecond);
    for (int i = 0; i <= calls; ++i) {
        holdClock(start + static_cast<double>(i) / framesPerSecond);
        onIdle();
    }
}

TEST_F(Pace, SteadyGivesTheSameAngleAtTwentyAndAtAHundredAndTwentyFramesASecond) {
    // 2 s at 60 steps a second: 120 steps of 10 degrees, 1200 = 3 turns and 120 degrees;
    // the flame's 8 frames go round 15 times.
    for (int rate : {20, 120, 7, 60}) {
        resetAnimation();
        setSteadyPace(true);
        runFor(2.0, rate);
        EXPECT_EQ(exhibitAngle, 120) << rate << " frames a second";
        EXPECT_EQ(flameFrame, 0) << rate << " frames a second";
    }
}

TEST_F(Pace, FrameIsAStepPerIdleCallWhateverTheClock) {
    runFor(2.0, 20); // 41 calls
    EXPECT_EQ(exhibitAngle, 410 % 360);
    EXPECT_EQ(flameFrame, 41 % 8);
}

TEST_F(Pace, AStallCatchesUpAQuarterOfASecondAtMost) {
    setSteadyPace(true);
    onIdle(); // the clock's starting point
    EXPECT_EQ(exhibitAngle, 0);
    advanceClock(3.0); // three seconds without an idle call
    onIdle();
    EXPECT_EQ(exhibitAngle, 150) << "15 steps, a quarter of a second";
    advanceClock(1.0 / 60);
    onIdle();
    EXPECT_EQ(exhibitAngle, 160) << "then on from the present";
    advanceClock(0.004); // less than a step
    onIdle();
    EXPECT_EQ(exhibitAngle, 160);
}

// Reduced motion: the exhibits a quarter step a tick (10 degrees every four, in whole degrees),
// the flames a picture every 0.4 s of the clock however many frames come, at either pace.
TEST_F(Pace, ReducedMotionTurnsAQuarterAsFastAndChangesTheFlamesByTheClock) {
    struct Case {
        bool steady;
        int framesPerSecond;
        int angle; // after 2 s
        int steps; // animation steps in those 2 s
    };
    // Frame rates whose frame times are exact in binary. Frame pace: 2 s at 16 frames a second
    // is 33 calls, 82.5 degrees; at 256, 513 calls. Steady: 120 steps of 2.5 degrees whatever the
    // frames. The flames: a change at the first frame 0.4 s or more after the last, 4 in 2 s.
    const Case CASES[] = {{false, 16, 82, 33},
                          {false, 256, 1282 % 360, 513},
                          {true, 16, 300, 120},
                          {true, 64, 300, 120},
                          {true, 256, 300, 120}};
    for (const Case &c : CASES) {
        resetAnimation(); // the upper clouds at 1, which shows as 0
        setSteadyPace(c.steady);
        setReducedMotion(true);
        runFor(2.0, c.framesPerSecond);
        EXPECT_EQ(exhibitAngle, c.angle) << c.framesPerSecond << (c.steady ? " steady" : "");
        // The clouds at a quarter of their step too: 0.05 and 0.01 of a repeat a step, whole
        // repeats dropped.
        const double lower = c.steps * 0.05 / 4, upper = c.steps * 0.01 / 4;
        EXPECT_NEAR(cloudOffset1, lower - std::floor(lower), 1e-4) << c.framesPerSecond;
        EXPECT_NEAR(cloudOffset2, upper - std::floor(upper), 1e-4) << c.framesPerSecond;
        EXPECT_EQ(flameFrame, 4) << c.framesPerSecond << (c.steady ? " steady" : "");
        setReducedMotion(false);
        advanceClock(1.0 / 60);
        onIdle();
        EXPECT_EQ(exhibitAngle, (c.angle + 10) % 360) << "off again, a whole step a tick";
    }
}

} // namespace
