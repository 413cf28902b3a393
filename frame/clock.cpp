// The program's one clock: seconds from a fixed point, which a test or the benchmark may replace.
#include "frame/clock.h"

#include <chrono>

namespace {

double steadySeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

ClockFunction currentClock = steadySeconds;

} // namespace

double programSeconds() { return currentClock(); }

void useClock(ClockFunction clock) { currentClock = clock != nullptr ? clock : steadySeconds; }
