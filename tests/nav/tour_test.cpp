// The guided tour: the mover against the test's own legs and easing on places of its own, the
// cuts of reduced motion, and the commands' handlers on the program's eye and walker.
#include "frame/tick.h"
#include "frame/clock.h"
#include "nav/camera.h"
#include "nav/places.h"
#include "nav/tour.h"
#include "nav/walk.h"
#include "support/gl_test.h"
#include "support/test_clock.h"

#include <cmath>
#include <cstring>

namespace {

const Camera START = {0.0f, 1.5f, 4.0f, 350.0f, 0.0f};
const Camera PLACES_HERE[] = {
    {0.0f, 1.5f, 0.0f, 0.0f, 0.0f},
    {6.0f, 1.5f, -8.0f, 300.0f, 10.0f},
    {6.0f, 4.0f, -8.0f, 10.0f, -20.0f},
};
constexpr int COUNT = 3;
constexpr double PAUSE = 3.0;

// Each leg's glide in seconds, worked out by hand: 2 s at least, else the way at 2.5 units a
// second or the turn at 45 degrees a second, whichever is longer.
struct Leg {
    Camera from, to;
    double glide;
};
const Leg LEGS[] = {
    {START, PLACES_HERE[0], 2.0},          // 4 units, 10 degrees
    {PLACES_HERE[0], PLACES_HERE[1], 4.0}, // 10 units, 60 degrees (300 is 60 to the right)
    {PLACES_HERE[1], PLACES_HERE[2], 2.0}, // 2.5 units, 70 degrees the short way, over 360
    {PLACES_HERE[2], PLACES_HERE[0], std::sqrt(36.0 + 6.25 + 64.0) / 2.5}, // 30 degrees of pitch
};

double smooth(double s) { return s * s * (3 - 2 * s); }

// The eye the test expects at time t since the tour began.
Camera expectedAt(double t) {
    int leg = 0;
    for (;;) {
        const Leg &l = LEGS[leg < 4 ? leg : 1 + (leg - 1) % 3];
        if (t < l.glide) {
            const double e = smooth(t / l.glide);
            double turn = l.to.yaw - l.from.yaw;
            if (turn > 180) turn -= 360;
            if (turn < -180) turn += 360;
            double yaw = l.from.yaw + turn * e;
            if (yaw < 0) yaw += 360;
            if (yaw >= 360) yaw -= 360;
            return {float(l.from.x + (l.to.x - l.from.x) * e),
                    float(l.from.y + (l.to.y - l.from.y) * e),
                    float(l.from.z + (l.to.z - l.from.z) * e), float(yaw),
                    float(l.from.pitch + (l.to.pitch - l.from.pitch) * e)};
        }
        if (t < l.glide + PAUSE) return l.to;
        t -= l.glide + PAUSE;
        ++leg;
    }
}

double yawApart(double a, double b) {
    const double d = std::fabs(std::fmod(a - b + 540.0, 360.0) - 180.0);
    return d;
}

TEST(Tour, GlidesEasingInAndOutThenPausesAtEachPlaceInTurn) {
    // Ticks that fall evenly into no leg; more than one round of the places.
    constexpr double DT = 0.0173;
    TourState state = {START, 0, 0.0};
    int between = 0, paused = 0;
    for (int k = 1; k * DT < 40.0; ++k) {
        const TourStep step = stepTour(state, PLACES_HERE, COUNT, DT, false);
        state = step.state;
        const Camera want = expectedAt(k * DT);
        const Camera &got = step.eye;
        SCOPED_TRACE(k);
        EXPECT_NEAR(got.x, want.x, 2e-3);
        EXPECT_NEAR(got.y, want.y, 2e-3);
        EXPECT_NEAR(got.z, want.z, 2e-3);
        EXPECT_NEAR(yawApart(got.yaw, want.yaw), 0.0, 0.02);
        EXPECT_NEAR(got.pitch, want.pitch, 0.02);
        bool atPlace = false;
        for (const Camera &p : PLACES_HERE)
            atPlace = atPlace || (got.x == p.x && got.y == p.y && got.z == p.z);
        (atPlace ? paused : between)++;
    }
    EXPECT_GT(between, 500);
    EXPECT_GT(paused, 500);

    // Easing: the first and last tenth of a glide cover far less than a tenth of the way.
    const TourStep early = stepTour({START, 0, 0.0}, PLACES_HERE, COUNT, 0.2, false);
    EXPECT_NEAR(early.eye.z, 4.0 - 4.0 * smooth(0.1), 1e-4);
    EXPECT_GT(early.eye.z, 4.0 - 0.4 * 0.5);
    const TourStep late = stepTour({START, 0, 0.0}, PLACES_HERE, COUNT, 1.8, false);
    EXPECT_LT(late.eye.z, 0.0 + 0.4 * 0.5);
    // One long step goes through legs as many small ones do.
    const TourStep jump = stepTour({START, 0, 0.0}, PLACES_HERE, COUNT, 13.5, false);
    EXPECT_EQ(jump.state.to, 2);
    EXPECT_NEAR(jump.state.time, 13.5 - 2.0 - PAUSE - 4.0 - PAUSE, 1e-9);
}

TEST(Tour, CutsFromPlaceToPlaceNeverShowingAPointBetween) {
    constexpr double DT = 1.0 / 60;
    TourState state = {START, 0, 0.0};
    Camera before = START;
    int jumps = 0, ticksAtOne = 0, longestHold = 0;
    for (int k = 1; k * DT < 20.0; ++k) {
        const TourStep step = stepTour(state, PLACES_HERE, COUNT, DT, true);
        state = step.state;
        int which = -1;
        for (int p = 0; p < COUNT; ++p)
            if (std::memcmp(&step.eye, &PLACES_HERE[p], sizeof(Camera)) == 0) which = p;
        ASSERT_GE(which, 0) << "tick " << k << " shows a point between places";
        if (std::memcmp(&step.eye, &before, sizeof(Camera)) != 0) {
            ++jumps;
            ticksAtOne = 0;
        }
        longestHold = std::max(longestHold, ++ticksAtOne);
        before = step.eye;
    }
    EXPECT_EQ(before.x, PLACES_HERE[0].x);
    EXPECT_EQ(jumps, 7) << "a place every 3 s: 0, 1, 2, 0, 1, 2, 0";
    EXPECT_NEAR(longestHold, PAUSE * 60, 1);
}

class TourCommands : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        holdClock(500);
        placeCamera({0.0f, 1.5f, 8.0f, 0.0f, 0.0f});
    }
    void TearDown() override {
        stopTour();
        setTourCuts(false);
        if (inWalkMode()) leaveWalkMode(programSeconds());
        releaseClock();
    }
};

// The keys 1 to 9 stand the eye at the first nine places, written out here.
const Camera FIRST_NINE[] = {
    {0.0f, 1.5f, 38.5f, 0.0f, 0.0f},   {0.0f, 1.5f, 6.5f, 0.0f, 12.0f},
    {-3.0f, 1.5f, -8.0f, 58.0f, 3.0f}, {3.0f, 1.5f, -8.0f, 302.0f, 3.0f},
    {0.0f, 7.0f, 26.5f, 0.0f, -12.0f}, {-6.0f, 7.0f, 37.0f, 0.0f, -5.0f},
    {6.0f, 7.0f, 37.0f, 0.0f, -5.0f},  {-15.0f, 1.5f, 2.0f, 270.0f, 0.0f},
    {15.0f, 1.5f, 2.0f, 90.0f, 0.0f},
};

TEST_F(TourCommands, APlaceStandsTheGhostThereAndTheWalkerOnTheFloorBelow) {
    for (bool walking : {false, true}) {
        if (walking) enterWalkMode(programSeconds());
        for (int p = 0; p < 9; ++p) {
            goToPlace(p, programSeconds());
            SCOPED_TRACE(std::to_string(p) + (walking ? " walking" : " ghost"));
            EXPECT_EQ(inWalkMode(), walking);
            EXPECT_FLOAT_EQ(camera.x, FIRST_NINE[p].x);
            EXPECT_FLOAT_EQ(camera.z, FIRST_NINE[p].z);
            EXPECT_FLOAT_EQ(camera.yaw, FIRST_NINE[p].yaw);
            EXPECT_FLOAT_EQ(camera.pitch, FIRST_NINE[p].pitch);
            // Every one of these stands 1.5 above its floor: the ground or a gallery's.
            EXPECT_FLOAT_EQ(camera.y, FIRST_NINE[p].y);
        }
    }
    // Above the floor, walk mode stands the walker down on it.
    leaveWalkMode(programSeconds());
    placeCamera({0.0f, 4.0f, 8.0f, 0.0f, 0.0f});
    enterWalkMode(programSeconds());
    goToPlace(1, programSeconds());
    EXPECT_FLOAT_EQ(camera.y, 1.5f);
}

TEST_F(TourCommands, NextPlaceGoesRoundEveryPlaceInOrder) {
    goToPlace(PLACE_COUNT - 2, programSeconds());
    goToNextPlace(programSeconds());
    EXPECT_EQ(currentPlace(), PLACE_COUNT - 1);
    goToNextPlace(programSeconds());
    EXPECT_EQ(currentPlace(), 0);
    EXPECT_FLOAT_EQ(camera.z, 38.5f);
    goToNextPlace(programSeconds());
    EXPECT_FLOAT_EQ(camera.z, 6.5f);
}

TEST_F(TourCommands, TheTickMovesTheTourAndAStopLeavesTheEyeWhereItIs) {
    goToPlace(0, programSeconds());
    enterWalkMode(programSeconds());
    startTour(heldClock());
    EXPECT_FALSE(inWalkMode()) << "the tour goes in ghost mode";
    EXPECT_TRUE(tourRunning());
    // The entrance to the dais: 32 units, 12.8 s of glide; at a quarter of its time the eye
    // has gone smooth(0.25) of the way.
    const double glide = 32.0 / 2.5;
    for (int k = 0; k < 32; ++k) {
        advanceClock(glide / 4 / 32);
        onIdle();
    }
    const double e = 0.25 * 0.25 * (3 - 2 * 0.25);
    EXPECT_NEAR(camera.z, 38.5 - 32.0 * e, 1e-3);
    EXPECT_NEAR(camera.pitch, 12.0 * e, 1e-3);
    stopTour();
    const Camera stopped = camera;
    advanceClock(1.0);
    onIdle();
    EXPECT_FALSE(tourRunning());
    EXPECT_EQ(camera.z, stopped.z) << "ended where it was";
    // Again, reduced: the first tick is at the next place already.
    setTourCuts(true);
    startTour(heldClock());
    advanceClock(0.02);
    onIdle();
    EXPECT_FLOAT_EQ(camera.z, 6.5f);
    toggleTour(heldClock());
    EXPECT_FALSE(tourRunning());
}

} // namespace
