// Captions for the sounds, as a function: what is heard now in people's words, with the side it
// comes from by the listener's heading. Nothing here knows the scene: it is handed the listener,
// the fires' places and what happened.
#pragma once

#include "sound/cues.h"
#include "sound/voices.h"

#include <string>
#include <vector>

constexpr double CAPTION_SECONDS = 3.0;           // a one-shot's caption stays this long
constexpr double FOOTSTEPS_CAPTION_SECONDS = 1.0; // beyond the last footstep: two a stride
// A torch is captioned while its crackle reaches the listener at this share of its loudness
// or more: within 16 units.
constexpr double TORCH_CAPTION_SHARE = TORCH_REFERENCE_DISTANCE / 16.0;
// A landing at least this loud (a gain, STEP_GAIN's twice) is a heavy one.
constexpr double HEAVY_LANDING_GAIN = 2 * STEP_GAIN;

enum SoundSide { SIDE_AHEAD, SIDE_LEFT, SIDE_BEHIND, SIDE_RIGHT };
// Where a sound at `at` lies for a listener at `listener` with that heading (degrees, 0 looking
// along -z, positive turning left): within 45 degrees of ahead, behind, or else left or right.
SoundSide sideOf(const SoundPlace &listener, float yaw, const SoundPlace &at);
const char *sideWord(SoundSide side); // "ahead", "left", "behind", "right"

// When each sound was last heard (-infinity: never).
struct CaptionMemory {
    double stepAt;
    double landingAt;
    bool heavyLanding;
    double shotAt;
};
CaptionMemory freshCaptionMemory();

// What happened since the last call.
struct HeardSounds {
    SoundCues cues;
    bool shot;
};

struct CaptionTurn {
    CaptionMemory memory;
    std::vector<std::string> lines; // the continuous sounds first, then the newest one-shots
};

// The captions at `now` (seconds on any clock that only goes forward).
CaptionTurn stepCaptions(const CaptionMemory &memory, const SoundPlace &listener, float yaw,
                         const SoundSources &sources, const HeardSounds &heard, double now);
