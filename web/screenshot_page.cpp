// F12 in the browser: the frame on screen handed to the page, which encodes it as PNG with the
// browser's own encoder and offers it as a download (there is no libpng for the page's build).
#include "frame/screenshot.h"

#include "nav/camera.h"
#include "nav/view.h"
#include "web/page_calls.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

// The page has no files of the visitor's to read: a view comes in its address instead.
bool readPngView(const char *path, std::string *, std::string *why) {
    *why = std::string("the page cannot read ") + path + "; give the view in its address (#view=)";
    return false;
}

bool writeScreenshot(const std::string &requestedPath) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<unsigned char> rgba(static_cast<size_t>(viewport[2]) * viewport[3] * 4);
    glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    const std::string path =
        requestedPath.empty() ? screenshotName(std::time(nullptr), 1) : requestedPath;
    page_offerPicture(path.c_str(), viewport[2], viewport[3], rgba.data(), SCREENSHOT_VIEW_KEYWORD,
                      viewText(camera).c_str());
    printf("saved %s\n", path.c_str());
    fflush(stdout);
    return true;
}
