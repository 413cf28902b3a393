// What the walk makes heard, as a function: a stride's footstep by the distance walked on the
// ground, a landing by how fast the fall ended. The walker's numbers come in; cues go out.
#pragma once

#include <cstdint>

constexpr double STRIDE_LENGTH = 1.5;     // units walked per footstep: two a second at 3 a second
constexpr double SOFTEST_LANDING = 2.0;   // units per second: slower falls land unheard
constexpr double LOUDEST_LANDING = 12.0;  // units per second: faster falls land no louder
constexpr double QUIETEST_LANDING = 0.25; // gain of the softest landing heard, the loudest's 1

// One tick of the walk as the sound hears it.
struct SoundMove {
    bool onFoot;           // walk mode: no footsteps for the ghost
    double groundDistance; // walked on the ground this tick
    bool landed;           // came down after a fall
    double landingSpeed;   // units per second, at the landing
};

// The strides so far.
struct StrideState {
    double sinceStep; // distance walked on the ground since the last footstep
    int lastStep;     // the clip played last (0 .. STEP_CLIP_COUNT - 1), or -1
    uint32_t seed;    // the generator choosing the next footstep
};
constexpr StrideState FIRST_STRIDE = {0.0, -1, 2463534242u};

// What to play on this tick.
struct SoundCues {
    int steps;          // strides ended (a long tick may hold more than one); heard as one
    int stepClip;       // its clip: 0 .. STEP_CLIP_COUNT - 1, never the one heard before
    double landingGain; // 0: no landing
};

struct CueTurn {
    StrideState state;
    SoundCues cues;
};

CueTurn stepCues(const StrideState &state, const SoundMove &move);
