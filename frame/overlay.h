// The help and figures drawn over the frame on F1: controls, mode, frame rate, eye position.
#pragma once

#include <string>

constexpr const char *FONT_FILE_NAME = "font.tga"; // inside the data folder
constexpr double FRAME_RATE_WINDOW = 1.0;          // seconds of wall-clock time averaged
constexpr int FRAME_TIMES_KEPT = 4096;             // more frames than any second will hold

// The controls, as the overlay and --help list them.
struct ControlLine {
    const char *keys;
    const char *action;
};
constexpr int CONTROL_COUNT = 14;
extern const ControlLine CONTROLS[CONTROL_COUNT];

// Off at start; F1 switches it.
void toggleOverlay();
bool overlayShown();

// Every frame notes the time it was drawn, whether or not the overlay shows.
void noteFrameTime(double seconds);
// Frames per second over the FRAME_RATE_WINDOW ending at `now`; 0 with fewer than two frames.
double framesPerSecond(double now);
// Forgets every frame noted.
void clearFrameTimes();

// "ghost" or "walk".
const char *currentModeName();
// The overlay's text, in the markup of text/markup.h.
std::string overlayText(double now);
// Draws the overlay in a pixel projection of its own, after the frame and before the swap,
// loading the font on first use; leaves every GL state as it found it.
void drawOverlay();
