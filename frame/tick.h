// The animation tick: exhibits turn, flames advance, the shot flies, clouds scroll.
#pragma once

extern int exhibitAngle;   // whole degrees, 0 .. 350 in steps of 10
extern int flameFrame;     // 0 .. 7
extern float cloudOffset1; // texture repeats, lower cloud layer
extern float cloudOffset2; // texture repeats, upper cloud layer

void onIdle();
