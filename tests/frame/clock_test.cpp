// The program's one clock: the monotonic clock by default, a clock of the caller's in its place.
#include "frame/clock.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

double fixedTime = 0.0;
double fixedClock() { return fixedTime; }

double steadyNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TEST(ProgramClock, ReadsTheMonotonicClock) {
    const double before = steadyNow();
    const double read = programSeconds();
    const double after = steadyNow();
    EXPECT_LE(before, read);
    EXPECT_LE(read, after);
}

TEST(ProgramClock, AClockPutInItsPlaceIsReadUntilTakenAway) {
    useClock(fixedClock);
    for (const double t : {0.0, 12.5, -3.0, 1e9}) {
        fixedTime = t;
        EXPECT_EQ(programSeconds(), t);
    }
    useClock(nullptr);
    const double before = steadyNow();
    const double read = programSeconds();
    EXPECT_LE(before, read);
    EXPECT_LE(read, steadyNow());
}

} // namespace
