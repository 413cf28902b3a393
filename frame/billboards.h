// The geometry made anew each frame: the torch flame and the two scrolling cloud layers.
#pragma once

constexpr int FLAME_FRAME_COUNT = 8;

// One flame with picture frame (0 .. 7), at the current origin, facing +z.
void drawFlame(int frame);
// The lower and upper cloud layers, flat on y = 0 at the current origin, seen from below.
void drawCloudLayer1();
void drawCloudLayer2();
