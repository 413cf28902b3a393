// What the walk makes heard, as a function: a stride's footstep by the distance walked on the
// ground, a landing by how fast the fall ended.
#include "sound/cues.h"

#include "sound/clips.h"

#include <algorithm>

namespace {

uint32_t nextSeed(uint32_t s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

} // namespace

CueTurn stepCues(const StrideState &state, const SoundMove &move) {
    CueTurn turn{state, {0, state.lastStep, 0.0}};
    StrideState &s = turn.state;
    if (move.landed) {
        // The landing is the sound of that foot: the strides count again from it.
        s.sinceStep = 0;
        s.walking = true;
        if (move.landingSpeed >= SOFTEST_LANDING) {
            const double t = std::min(1.0, (move.landingSpeed - SOFTEST_LANDING) /
                                               (LOUDEST_LANDING - SOFTEST_LANDING));
            turn.cues.landingGain =
                QUIETEST_LANDING + (LOUDEST_LANDING_GAIN - QUIETEST_LANDING) * t;
        }
        return turn;
    }
    const bool setsOff = move.onFoot && move.groundDistance > 0 && !s.walking;
    s.walking = move.onFoot && move.groundDistance > 0;
    if (!move.onFoot) return turn;
    if (setsOff) {
        // The first foot comes down as the walker sets off, not a stride later.
        s.sinceStep = 0;
        turn.cues.steps = 1;
    }
    s.sinceStep += move.groundDistance;
    while (s.sinceStep >= STRIDE_LENGTH) {
        s.sinceStep -= STRIDE_LENGTH;
        ++turn.cues.steps;
    }
    if (turn.cues.steps > 0) {
        // Strides that one long tick holds together are heard as one footstep, which is one of
        // the others: no two neighbours alike.
        s.seed = nextSeed(s.seed);
        const int others = s.lastStep < 0 ? STEP_CLIP_COUNT : STEP_CLIP_COUNT - 1;
        int clip = static_cast<int>(s.seed % static_cast<uint32_t>(others));
        if (s.lastStep >= 0 && clip >= s.lastStep) ++clip;
        s.lastStep = clip;
    }
    turn.cues.stepClip = s.lastStep;
    return turn;
}
