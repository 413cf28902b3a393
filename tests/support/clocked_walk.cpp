#include "support/clocked_walk.h"

#include "frame/tick.h"
#include "nav/clock.h"
#include "nav/walk.h"

namespace {

constexpr double START_SECONDS = 1000;

double now = START_SECONDS;
double testClock() { return now; }

} // namespace

void ClockedWalkTest::SetUp() {
    GlTest::SetUp();
    loadTestScene();
    if (inWalkMode()) leaveWalkMode();
    now = START_SECONDS;
    useClock(testClock);
}

void ClockedWalkTest::TearDown() {
    if (inWalkMode()) leaveWalkMode();
    useClock(nullptr);
}

void ClockedWalkTest::tick(double seconds) {
    now += seconds;
    onIdle();
}
