// display.render_scale in the page: the canvas's drawing buffer at a share of the device's
// pixels, which the browser stretches over the canvas, so the frame itself draws as always.
#include "frame/render_scale.h"

#include "web/pixel_ratio.h"
#include "web/render_scale.h"

#include <emscripten/html5.h>

namespace {

// What the canvas's scale remembers.
struct PageScale {
    double share;          // the setting's value, 0 for auto
    PixelRatio pixelRatio; // the canvas's pixels per CSS pixel, and how auto steps it
    bool started;          // pixelRatio was worked out from the device's ratio
};
PageScale page = {0, {0, 0, 0}, false};

} // namespace

void setRenderScale(double s) {
    page.share = s;
    page.pixelRatio = startPixelRatio(emscripten_get_device_pixel_ratio(), page.share);
    page.started = true;
}

void beginScaledScene() {}
void endScaledScene() {}

double canvasPixelRatio() {
    if (!page.started) setRenderScale(page.share);
    return page.pixelRatio.ratio;
}

void noteFrameInterval(double seconds) {
    if (!page.started) setRenderScale(page.share);
    page.pixelRatio =
        stepPixelRatio(page.pixelRatio, emscripten_get_device_pixel_ratio(), page.share, seconds);
}
