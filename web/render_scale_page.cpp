// display.render_scale in the page: the canvas's drawing buffer at a share of the device's
// pixels, which the browser stretches over the canvas, so the frame itself draws as always.
#include "frame/render_scale.h"

#include "web/pixel_ratio.h"
#include "web/render_scale.h"

#include <emscripten/html5.h>

namespace {

double share = 0; // the setting's value, 0 for auto
PixelRatio pixelRatio = {0, 0, 0};
bool started = false;

} // namespace

void setRenderScale(double s) {
    share = s;
    pixelRatio = startPixelRatio(emscripten_get_device_pixel_ratio(), share);
    started = true;
}

void beginScaledScene() {}
void endScaledScene() {}

double canvasPixelRatio() {
    if (!started) setRenderScale(share);
    return pixelRatio.ratio;
}

void noteFrameInterval(double seconds) {
    if (!started) setRenderScale(share);
    pixelRatio = stepPixelRatio(pixelRatio, emscripten_get_device_pixel_ratio(), share, seconds);
}
