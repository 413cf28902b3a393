// A thumb stick (the page's touch stick): its deflection is the walker's moving actions.
#pragma once

// Below this share of full deflection an axis presses nothing, so a resting thumb stays still.
constexpr double STICK_DEAD_ZONE = 0.25;
// Where a step is taken per key event, a held stick steps at this steady rate (X's default key
// repeat rate).
constexpr double STICK_STEPS_PER_SECOND = 25.0;

// The stick's deflection, each axis from -1 to 1: x to the right (turning right), y forward.
// Past the dead zone an axis presses forward or back, turn right or left, as their keys would:
// held in walk mode and in smooth ghost motion, one step at once in ghost steps.
void setStick(double x, double y);
// One tick at `now` on the program clock: a held stick keeps its actions held across a change of
// mode, and in ghost steps repeats its steps at the steady rate.
void stepStick(double now);
