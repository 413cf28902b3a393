// The program's one clock: seconds from a fixed point, which a test or the benchmark may replace.
#include "frame/clock.h"

#include <chrono>

namespace {

double steadySeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// The program clock.
struct ProgramClock {
    ClockFunction currentClock; // what reads it: the steady clock, or a test's
};
ProgramClock programClock = {steadySeconds};

} // namespace

double programSeconds() { return programClock.currentClock(); }

void useClock(ClockFunction clock) {
    programClock.currentClock = clock != nullptr ? clock : steadySeconds;
}
