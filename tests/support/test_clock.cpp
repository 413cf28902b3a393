/*
 * Keeps one time value that the program reads through an installed callback, so advancing it needs
 * no reinstalling.
 */
#include "support/test_clock.h"

#include "frame/clock.h"

namespace {

double now = 0;
double testClock() { return now; }

} // namespace

void holdClock(double seconds) {
    now = seconds;
    useClock(testClock);
}

void advanceClock(double seconds) { now += seconds; }

double heldClock() { return now; }

void releaseClock() { useClock(nullptr); }
