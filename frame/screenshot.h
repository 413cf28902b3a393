// F12: the frame on screen saved as a PNG file, read from the back buffer before the swap.
#pragma once

#include <ctime>
#include <string>

constexpr const char *SCREENSHOT_PREFIX = "super-vorandel-";
constexpr const char *SCREENSHOT_SUFFIX = ".png";
// The PNG text chunk that holds the view a screenshot was taken from (nav/view.h's form).
constexpr const char *SCREENSHOT_VIEW_KEYWORD = "Super Vorandel view";

// Whether the frame being drawn is to be saved before its swap.
bool screenshotRequested();

// Asks for the next frame to be saved: into `path` when given, else under the next free
// screenshot name in the working directory.
void requestScreenshot(const char *path = nullptr);
// Called by the frame between its last drawing and its swap when a screenshot is requested:
// saves the viewport's pixels (writeScreenshot) and clears the request. True when saved.
bool saveRequestedScreenshot();

// super-vorandel-YYYYMMDD-HHMMSS.png for the local time `when`; attempt 1 is the plain name,
// attempt n > 1 adds "-n" before the extension.
std::string screenshotName(std::time_t when, int attempt);

// Platform bodies: frame/screenshot.cpp (desktop), web/screenshot_page.cpp (page).
// The viewport's pixels saved into `path`, or where it is empty under the next free screenshot
// name (the page offers the picture as a download); prints "saved NAME" on standard output, or
// one line on standard error when the file cannot be written. True when saved.
bool writeScreenshot(const std::string &path);
// The view a PNG file carries under SCREENSHOT_VIEW_KEYWORD, as text still to be checked. False
// with the reason in why: the file cannot be read, is not a PNG, or carries no view (the page
// reads no file of the visitor's).
bool readPngView(const char *path, std::string *view, std::string *why);
// End of platform bodies.

// The desktop's alone, for its tools and tests (libpng). Writes RGB pixels (rows bottom-up, as GL
// reads them) as an 8-bit RGB PNG, with `view` (when given) in a text chunk under
// SCREENSHOT_VIEW_KEYWORD. `exclusive`: fails with EEXIST rather than replace a file. False with
// errno set, or with a libpng message in `error`, when it cannot.
bool writePng(const char *path, int width, int height, const unsigned char *rgbBottomUp,
              bool exclusive, std::string *error, const char *view = nullptr);
