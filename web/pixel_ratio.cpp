// The page's pixel ratio under display.render_scale, step by step with the frame time.
#include "web/pixel_ratio.h"

#include <algorithm>

namespace {

double mostRatio(double deviceRatio) { return std::min(deviceRatio, AUTO_MOST_RATIO); }

// The cap keeps least from passing most: at a device ratio of 0.25 the floor of 0.5 would exceed
// the most, 0.25, so both become 0.25.
double leastRatio(double deviceRatio) {
    const double least = std::max(deviceRatio * AUTO_LEAST_SHARE, AUTO_LEAST_RATIO);
    return std::min(least, mostRatio(deviceRatio));
}

} // namespace

PixelRatio startPixelRatio(double deviceRatio, double share) {
    if (share > 0) return {deviceRatio * share, 0, 0};
    return {mostRatio(deviceRatio), 0, 0};
}

PixelRatio stepPixelRatio(PixelRatio state, double deviceRatio, double share, double frameSeconds) {
    // A fixed share is worked out anew each frame, so it follows the device's ratio, whatever the
    // frame time.
    if (share > 0) return startPixelRatio(deviceRatio, share);
    const double most = mostRatio(deviceRatio), least = leastRatio(deviceRatio);
    // The device's ratio changes with the browser's zoom and when the page moves screens.
    state.ratio = std::min(std::max(state.ratio, least), most);
    // The clamp above still holds, but both runs keep their counts.
    if (frameSeconds > LONGEST_FRAME_SECONDS || frameSeconds < 0) return state;
    if (frameSeconds > SLOW_FRAME_SECONDS) {
        state.fastFrames = 0;
        if (++state.slowFrames >= SLOW_FRAMES_TO_LOWER) {
            // From 2.0, eight slow frames give 1.75; the next step needs eight more.
            state.ratio = std::max(least, state.ratio - RATIO_STEP);
            state.slowFrames = 0;
        }
    } else if (frameSeconds < FAST_FRAME_SECONDS) {
        state.slowFrames = 0;
        if (++state.fastFrames >= FAST_FRAMES_TO_RAISE) {
            state.ratio = std::min(most, state.ratio + RATIO_STEP);
            state.fastFrames = 0;
        }
    } else {
        // A frame between the two limits breaks either run.
        state.slowFrames = state.fastFrames = 0;
    }
    return state;
}
