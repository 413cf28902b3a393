/*
 * Brackets each test with a held clock, leaving walk mode before holding it and again before
 * releasing it; a tick advances the clock, then runs onIdle.
 */
#include "support/clocked_walk.h"
#include "frame/clock.h"

#include "frame/tick.h"
#include "nav/tour.h"
#include "nav/walk.h"
#include "support/test_clock.h"

void ClockedWalkTest::SetUp() {
    GlTest::SetUp();
    loadTestScene();
    if (inWalkMode()) leaveWalkMode(programSeconds());
    holdClock();
}

void ClockedWalkTest::TearDown() {
    stopTour();
    if (inWalkMode()) leaveWalkMode(programSeconds());
    releaseClock();
}

void ClockedWalkTest::tick(double seconds) {
    advanceClock(seconds);
    onIdle();
}
