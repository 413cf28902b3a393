// The program's one clock: seconds from a fixed point, which a test or the benchmark may replace.
#pragma once

using ClockFunction = double (*)();

// Seconds on a monotonic clock, or on the clock put in its place.
double programSeconds();
// Puts `clock` in the monotonic clock's place; null puts the monotonic clock back.
void useClock(ClockFunction clock);
