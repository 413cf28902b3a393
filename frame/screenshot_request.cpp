// F12's request, the same on every platform: whether the frame being drawn is to be saved, and
// where; the saving itself is each platform's (writeScreenshot).
#include "frame/screenshot.h"

namespace {

// What the request remembers.
struct ScreenshotRequest {
    bool requested;   // the frame being drawn is to be saved before its swap
    std::string path; // empty: the next free screenshot name
};
ScreenshotRequest request = {false, {}};

} // namespace

void requestScreenshot(const char *path) {
    request.path = path ? path : "";
    request.requested = true;
}

bool screenshotRequested() { return request.requested; }

bool saveRequestedScreenshot() {
    request.requested = false;
    return writeScreenshot(request.path);
}
