// The page's pixel ratio under display.render_scale: a share of the device's, or with auto at
// most two, lowered step by step while frames are slow and raised again once they are fast.
#pragma once

// A phone's ratio of 3 draws 2.25 times the pixels of 2 for little more to see.
constexpr double AUTO_MOST_RATIO = 2.0;
// Slower than 30 frames a second lowers the ratio; faster than 45 raises it. The gap between
// the two keeps a ratio that is just right from going up and down.
constexpr double SLOW_FRAME_SECONDS = 1.0 / 30;
constexpr double FAST_FRAME_SECONDS = 1.0 / 45;
// Frames in a row before a step: a short stall changes nothing, and a raise waits longer than a
// lowering, so that a ratio just lowered is not tried again at once.
constexpr int SLOW_FRAMES_TO_LOWER = 8;
constexpr int FAST_FRAMES_TO_RAISE = 60;
constexpr double RATIO_STEP = 0.25;
// Auto goes no lower than a quarter of the device's ratio, nor below half a pixel per CSS pixel.
constexpr double AUTO_LEAST_SHARE = 0.25;
constexpr double AUTO_LEAST_RATIO = 0.5;
// A longer gap between frames is a page hidden or a tab put aside, not a slow frame.
constexpr double LONGEST_FRAME_SECONDS = 1.0;

struct PixelRatio {
    double ratio;   // device pixels drawn per CSS pixel
    int slowFrames; // frames in a row slower than SLOW_FRAME_SECONDS
    int fastFrames; // frames in a row faster than FAST_FRAME_SECONDS
};

// share is display.render_scale's value, 0 for auto. Auto starts at its highest ratio.
PixelRatio startPixelRatio(double deviceRatio, double share);
// One frame that took frameSeconds since the one before.
PixelRatio stepPixelRatio(PixelRatio state, double deviceRatio, double share, double frameSeconds);
