// The help and figures drawn over the frame on F1: controls, mode, frame rate, eye position.
#pragma once

#include <GL/gl.h>
#include <string>
#include <vector>

constexpr const char *FONT_FILE_NAME = "font.tga"; // inside the data folder
constexpr double FRAME_RATE_WINDOW = 1.0;          // seconds of wall-clock time averaged
constexpr int FRAME_TIMES_KEPT = 4096;             // more frames than any second will hold

// While a pad is connected the help lists its controls too.
void setOverlayPad(bool connected);
// A line the help shows about the pads (null: none), as for a joystick without a mapping.
void setOverlayPadNote(const char *line);
// A question the help puts first while it is set (null: none), as whether to quit.
void setOverlayQuestion(const char *line);

// Off at start; F1 switches it.
void toggleOverlay();
// The text as the help draws it: each piece whole lines that one print shows, each starting in
// the colour the text is in where it begins.
std::vector<std::string> overlayPieces(const std::string &text);
bool overlayShown();

// The times the last frames were drawn, a ring.
struct FrameTimes {
    double times[FRAME_TIMES_KEPT];
    int count; // how many of the entries hold a time
    int next;  // the entry the next time goes to
};
void noteFrameTime(FrameTimes &ring, double seconds);
// Frames per second over the FRAME_RATE_WINDOW ending at `now`; 0 with fewer than two frames.
double framesPerSecond(const FrameTimes &ring, double now);
// Every frame notes the time it was drawn, whether or not the overlay shows.
void noteFrameTime(double seconds);
// The frame rate the help shows, now.
double shownFrameRate();

// A line the help adds below the controls (null: none), as when key releases may go unseen.
void setOverlayNotice(const char *line);
// The overlay's text, in the markup of text/markup.h, showing the frame rate given (0: none).
std::string overlayText(double framesPerSecond);
// The places the help lists below it, numbered as their keys.
std::string overlayPlacesText();
// Draws the overlay in a pixel projection of its own, after the frame and before the swap,
// loading the font on first use; leaves every GL state as it found it.
void drawOverlay();

// The text's size in pixels: 0 (the default) grows it with the window, 12 up to 640 x 480 and a
// whole multiple of 12 in larger windows; any other value is used as it is.
void setOverlayTextSize(int pixels);
int overlayTextSize(int width, int height);

// What every panel of text over the frame shares with the help: the font (loaded on first use;
// false when it cannot be), the state saved and set for drawing in pixels, and the dark panel.
bool overlayFontReady();
void beginTextOverlay(const GLint *viewport);
void drawTextPanel(int x, int y, int width, int height);
void endTextOverlay();
