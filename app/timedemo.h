// --timedemo N: N frames along the fixed path, then one line of figures and exit status 0.
#pragma once

#include <string>
#include <vector>

// Takes over the display callback: every frame the camera moves along the path and the frame's
// time is measured; after the last one the figures are printed and the program ends.
void startTimeDemo(int frames);

// The line printed at the end, from the whole run's seconds and each frame's milliseconds:
// "N frames in T s: F fps (frame ms: min A, median B, p95 C, max D)".
std::string timeDemoReport(double totalSeconds, std::vector<double> frameMs);
