// The animation tick: exhibits turn, flames advance, the shot flies, clouds scroll.
#pragma once

#include "sound/cues.h"

extern int exhibitAngle; // whole degrees: 0 .. 350 in steps of 10, or 2.5 rounded down if reduced
extern int flameFrame;   // 0 .. 7

// One step of the animation per call, or with a steady pace as many steps as the clock says
// are due (60 a second); the walker steps and a frame is asked for either way.
void onIdle();
// The motion part of a tick alone, at `now`: the sticks, the input frame, the walker, the ghost
// or a tour; what the walk made heard.
SoundMove stepMotion(double now);
// false: a step per idle call, as the program has always done; true: 60 steps a second.
void setSteadyPace(bool steady);
// false: as the program has always moved; true: the exhibits and clouds at a quarter speed and
// the flames changing under three times a second (at least 0.4 s apart, by the clock).
void setReducedMotion(bool on);
// The animation as the program starts it: the exhibits, the flames, the clouds and the shot at
// their start values, the pace and the flames' clock counted afresh from the next tick. Whether
// the pace is steady and motion reduced stays as set.
void resetAnimation();
