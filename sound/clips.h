// The sounds, made by our own code at start-up: a seeded generator and filters, so every run
// and every build makes the same samples.
#pragma once

#include <cstdint>
#include <vector>

constexpr int CLIP_RATE = 22050; // samples a second; stone, fire and wind need no more

// Footsteps first: a stride plays one of them, never the one its neighbour played.
enum SoundClip {
    CLIP_STEP_1,
    CLIP_STEP_2,
    CLIP_STEP_3,
    CLIP_STEP_4,
    CLIP_LANDING,
    CLIP_SHOT,
    CLIP_TORCH, // a loop
    CLIP_WIND,  // a loop
    CLIP_COUNT
};
constexpr int STEP_CLIP_COUNT = CLIP_STEP_4 - CLIP_STEP_1 + 1;

// One clip's mono samples; the loops join end to start without a click.
std::vector<int16_t> makeClip(int clip);
