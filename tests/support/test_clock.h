// The program's clock in the test's hands: the program reads the time held here, which moves
// only when the test moves it.
#pragma once

// Hands the program this clock, at `seconds`; again later, it sets the time.
void holdClock(double seconds = 1000);
void advanceClock(double seconds);
double heldClock();
// Gives the program its own clock back.
void releaseClock();
