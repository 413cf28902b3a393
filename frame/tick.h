// The animation tick: exhibits turn, flames advance, the shot flies, clouds scroll.
#pragma once

extern int exhibitAngle; // whole degrees, 0 .. 350 in steps of 10
extern int flameFrame;   // 0 .. 7

void onIdle();
