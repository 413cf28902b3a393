// What the walk makes heard, as a function: a stride's footstep by the distance walked on the
// ground, a landing by how fast the fall ended. The walker's numbers come in; cues go out.
#pragma once

#include <cstdint>

constexpr double STRIDE_LENGTH = 1.5;    // units walked per footstep: two a second at 3 a second
constexpr double SOFTEST_LANDING = 2.0;  // units per second: slower falls land unheard
constexpr double LOUDEST_LANDING = 12.0; // units per second: faster falls land no louder
// The landing's gain from the softest heard to the loudest: a step down lands about as a
// stride does (STEP_GAIN), a fall from the bridge's 5.5 more than twice as loud.
constexpr double QUIETEST_LANDING = 0.3;
constexpr double LOUDEST_LANDING_GAIN = 1.2;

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
    bool walking;     // moved on the ground last tick: setting off again is a footstep at once
};
constexpr StrideState FIRST_STRIDE = {0.0, -1, 2463534242u, false};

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
