// A dot at the centre of the view, a still point for people whom motion makes unwell.
#pragma once

// Off at start (view.centre_dot).
void setCentreDot(bool on);
bool centreDotShown();
// Draws the dot over the frame as the help draws its text; leaves every GL state as it found it.
void drawCentreDot();
