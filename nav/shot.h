// The shot: fired from the keyboard, it flies a fixed distance over the ticks and is never drawn.
#pragma once

// A shot starts at the sum of these two depths.
constexpr float SHOT_ORIGIN_Z = 10.0f;
constexpr float SHOT_OFFSET_Z = -0.8f;
constexpr float SHOT_STEP = 0.5f;  // depth covered per tick
constexpr double SHOT_RANGE = 5.0; // depth covered before the shot ends

extern bool shotInFlight; // a shot has been fired and has not yet run its course
extern float shotZ;       // current depth of the shot
extern float shotStartZ;  // depth at which the current shot started

// Announces the shot on standard output, unless one is already in flight.
void fireShot();
// One tick of flight.
void moveShot();
// No shot in flight, as the program starts.
void resetShot();
