// The frame as the program draws it at the camera, in a window of the given size: the reshape,
// the resting GL state the program's start leaves, the view transform, then the frame.
#pragma once

#include <vector>

// The reshape, the resting state and the view from the camera, ready for drawFrame (or for F12).
void prepareProgramFrame(int width, int height);
// drawFrame after that, and the back buffer read before any swap (RGBA, rows bottom-up).
std::vector<unsigned char> programFrame(int width, int height);
