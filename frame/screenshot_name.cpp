// The name a screenshot is saved under, shared by the desktop writer and the browser's download.
#include "frame/screenshot.h"

#include "frame/picture_file.h"

std::string screenshotName(std::time_t when, int attempt) {
    const std::tm local = localTimeOf(when);
    char stamp[32];
    strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = std::string(SCREENSHOT_PREFIX) + stamp;
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name + SCREENSHOT_SUFFIX;
}
