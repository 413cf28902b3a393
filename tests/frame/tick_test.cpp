// The animation tick: turning exhibits, flame frames, the shot in flight, scrolling clouds.
#include "frame/tick.h"
#include "nav/keyboard.h"
#include "nav/shot.h"
#include "scene/init.h"
#include "support/gl_test.h"
#include "support/redisplay.h"
#include "support/x_probe.h"

#include <GL/freeglut.h>
#include <cmath>

namespace {

// Distance between two scroll offsets as the repeating texture shows them.
double scrollDistance(double a, double b) {
    const double d = std::fabs(a - b);
    return std::fmin(d, 1.0 - std::fmod(d, 1.0));
}

// Frames are counted only while the window is visible: no other window may cover it.
class Tick : public OwnDisplayGlTest {
  protected:
    void SetUp() override {
        OwnDisplayGlTest::SetUp();
        resetAnimation(); // the exhibits and flames at 0, the clouds at 0 and 1, no shot
        // Let the window's first exposure pass, so that only the ticks ask for frames.
        countDisplaysFromNowOn();
    }
};

struct TickCase {
    int ticks;
    int exhibitAngle;
    int flameFrame;
    bool shotInFlight; // a shot fired just before the first tick
    float shotZ;
    double cloudOffset1;
    double cloudScroll2; // what the upper layer shows, in repeats
};

void PrintTo(const TickCase &c, std::ostream *os) { *os << c.ticks << " ticks"; }

class TickCount : public Tick, public testing::WithParamInterface<TickCase> {};

TEST_P(TickCount, AdvancesEveryCounterAndAsksForOneFramePerTick) {
    const TickCase &c = GetParam();
    onKey('n', 0, 0);
    for (int i = 0; i < c.ticks; ++i) {
        onIdle();
        glutMainLoopEvent();
        ASSERT_GE(exhibitAngle, 0);
        ASSERT_LE(exhibitAngle, 350);
        ASSERT_LT(flameFrame, 8);
    }
    EXPECT_EQ(displaysSeen, c.ticks);
    EXPECT_EQ(exhibitAngle, c.exhibitAngle);
    EXPECT_EQ(flameFrame, c.flameFrame);
    EXPECT_EQ(shotInFlight, c.shotInFlight);
    EXPECT_FLOAT_EQ(shotZ, c.shotZ);
    EXPECT_NEAR(cloudOffset1, c.cloudOffset1, 1e-5);
    EXPECT_NEAR(scrollDistance(cloudOffset2, c.cloudScroll2), 0.0, 1e-4);
    EXPECT_GE(cloudOffset2, 0.0f);
    EXPECT_LT(cloudOffset2, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Counts, TickCount,
                         testing::Values(TickCase{36, 0, 4, false, 3.7f, 0.8, 0.36},
                                         TickCase{8, 80, 0, true, 5.2f, 0.4, 0.08},
                                         TickCase{11, 110, 3, false, 3.7f, 0.55, 0.11},
                                         TickCase{20, 200, 4, false, 3.7f, 0.0, 0.2},
                                         TickCase{100, 280, 4, false, 3.7f, 0.0, 0.0}),
                         [](const testing::TestParamInfo<TickCase> &info) {
                             return std::to_string(info.param.ticks) + "Ticks";
                         });

TEST_F(Tick, NoTickNoFrame) {
    glutMainLoopEvent();
    EXPECT_EQ(displaysSeen, 0);
}

TEST_F(Tick, FlameRunsThroughItsEightFramesInOrder) {
    for (int expected : {1, 2, 3, 4, 5, 6, 7, 0, 1}) {
        onIdle();
        EXPECT_EQ(flameFrame, expected);
    }
}

TEST_F(Tick, LowerCloudsComeBackToZeroEveryTwentyTicks) {
    for (int tick = 1; tick <= 60; ++tick) {
        onIdle();
        if (tick % 20 == 0)
            EXPECT_EQ(cloudOffset1, 0.0f) << "tick " << tick;
        else
            EXPECT_GT(cloudOffset1, 0.0f) << "tick " << tick;
    }
}

TEST_F(Tick, IdleShotIsLeftAlone) {
    // A shot that has run its course: from 9.2 to 3.7 in eleven ticks.
    onKey('n', 0, 0);
    for (int i = 0; i < 11; ++i)
        onIdle();
    ASSERT_FALSE(shotInFlight);
    ASSERT_FLOAT_EQ(shotZ, 3.7f);
    for (int i = 0; i < 30; ++i)
        onIdle();
    EXPECT_FALSE(shotInFlight);
    EXPECT_FLOAT_EQ(shotZ, 3.7f);
    EXPECT_FLOAT_EQ(shotStartZ, 9.2f);
}

// Left to grow, the offset would pass 2^17 after ten million ticks, where a float can no
// longer take a step of 0.01 and the upper clouds stand still.
TEST_F(Tick, UpperCloudsStillScrollAfterTenMillionTicks) {
    for (int i = 0; i < 10000000; ++i)
        onIdle();
    for (int i = 0; i < 200; ++i) {
        const float before = cloudOffset2;
        onIdle();
        ASSERT_GE(cloudOffset2, 0.0f);
        ASSERT_LT(cloudOffset2, 1.0f);
        const double step = std::fmod(cloudOffset2 - before + 1.0, 1.0);
        ASSERT_NEAR(step, 0.01, 1e-6) << "from " << before << " to " << cloudOffset2;
    }
}

TEST_F(Tick, WrappingTheUpperCloudsKeepsTheirPicture) {
    // From the start value, 1, the first tick wraps to one step.
    ASSERT_EQ(cloudOffset2, 1.0f);
    onIdle();
    EXPECT_NEAR(cloudOffset2, 0.01, 1e-6);
    // Across the next wraps the shown position moves on by exactly one step, as without them.
    int wraps = 0;
    for (int tick = 0; tick < 250; ++tick) {
        const double before = cloudOffset2;
        onIdle();
        const double after = cloudOffset2;
        if (after < before) {
            ++wraps;
            EXPECT_NEAR(after, before + 0.01 - 1.0, 1e-6) << "tick " << tick;
        } else {
            EXPECT_NEAR(after, before + 0.01, 1e-6) << "tick " << tick;
        }
    }
    EXPECT_EQ(wraps, 2);
}

} // namespace
