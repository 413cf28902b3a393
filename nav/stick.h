// Thumb sticks: the page's touch stick, whose deflection presses the walker's moving actions, and
// a pad's left stick, whose deflection is a share of walking speed.
#pragma once

// Below this share of full deflection an axis presses nothing, so a resting thumb stays still.
constexpr double STICK_DEAD_ZONE = 0.25;
// Where a step is taken per key event, a held stick steps at this steady rate (X's default key
// repeat rate).
constexpr double STICK_STEPS_PER_SECOND = 25.0;
// How far a step goes in ghost steps (nav/keyboard.cpp's step on the camera's scale).
constexpr double GHOST_STEP_LENGTH = 0.25;

// The stick's deflection, each axis from -1 to 1: x to the right (turning right), y forward.
// Past the dead zone an axis presses forward or back, turn right or left, as their keys would:
// held in walk mode and in smooth ghost motion, one step at once in ghost steps.
void setStick(double x, double y, double now);
// A pad's left stick past its own dead zone, as shares of walking speed from -1 to 1: forward
// and to the left. Walk mode and smooth ghost motion walk at that share of their speed; in ghost
// steps a push steps at once, then at the pace that goes as far in the same time.
void setStickWalk(double forward, double left, double now);
// Auto-walk: a full share forward added to the pad's, walking on as a held key would (a step
// at a time, at the pace that goes as far, in ghost steps) until set off.
void setAutowalk(bool on, double now);
bool autowalking();
// One tick at `now` on the program clock: a held stick keeps its actions held across a change of
// mode, and in ghost steps repeats its steps at the steady rate.
void stepStick(double now);
