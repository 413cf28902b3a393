// Captions for the sounds, as a function: what is heard now in people's words, with the side it
// comes from by the listener's heading.
#include "sound/captions.h"

#include "sound/angles.h"

#include <cmath>

namespace {

constexpr double NEVER = -HUGE_VAL;

// The captions stay in English here; xgettext takes N_ as the mark of a text that the frame
// translates where it draws the lines (sound/ knows no catalogue).
#define N_(text) text

// A torch's whole line for each side, so that a language can put the side where it goes.
constexpr const char *TORCH_LINES[] = {N_("Torch crackling, ahead"), N_("Torch crackling, left"),
                                       N_("Torch crackling, behind"), N_("Torch crackling, right")};

} // namespace

SoundSide sideOf(const SoundPlace &listener, float yaw, const SoundPlace &at) {
    const double dx = at.x - listener.x, dz = at.z - listener.z;
    // Right of the way ahead (x, z) is (-z, x).
    const FloorDirection<double> way = facing(yaw * RADIANS_PER_DEGREE);
    const double ahead = way.x * dx + way.z * dz;
    const double right = -way.z * dx + way.x * dz;
    const double bearing = std::atan2(right, ahead) / RADIANS_PER_DEGREE; // 0 ahead, 90 right
    if (std::fabs(bearing) <= 45.0) return SIDE_AHEAD;
    if (std::fabs(bearing) >= 135.0) return SIDE_BEHIND;
    return bearing > 0 ? SIDE_RIGHT : SIDE_LEFT;
}

const char *sideWord(SoundSide side) {
    switch (side) {
    case SIDE_AHEAD: return "ahead";
    case SIDE_LEFT: return "left";
    case SIDE_BEHIND: return "behind";
    case SIDE_RIGHT: return "right";
    }
    return "ahead";
}

CaptionMemory freshCaptionMemory() { return {NEVER, NEVER, false, NEVER}; }

CaptionTurn stepCaptions(const CaptionMemory &memory, const SoundPlace &listener, float yaw,
                         const SoundSources &sources, const HeardSounds &heard, double now) {
    CaptionTurn turn{memory, {}};
    CaptionMemory &m = turn.memory;
    if (heard.cues.steps > 0) m.stepAt = now;
    if (heard.cues.landingGain > 0) {
        m.landingAt = now;
        m.heavyLanding = heard.cues.landingGain >= HEAVY_LANDING_GAIN;
    }
    if (heard.shot) m.shotAt = now;

    // The fires and the air, while they are heard.
    for (int t = 0; t < sources.torchCount && t < MAX_TORCHES; ++t) {
        const SoundPlace &p = sources.torches[t];
        const double d = std::sqrt(double(p.x - listener.x) * (p.x - listener.x) +
                                   double(p.y - listener.y) * (p.y - listener.y) +
                                   double(p.z - listener.z) * (p.z - listener.z));
        if (d > TORCH_REFERENCE_DISTANCE / TORCH_CAPTION_SHARE) continue;
        turn.lines.push_back(TORCH_LINES[sideOf(listener, yaw, p)]);
    }
    turn.lines.push_back(N_("Wind"));
    if (now - m.stepAt < FOOTSTEPS_CAPTION_SECONDS) turn.lines.push_back(N_("Footsteps"));
    if (now - m.landingAt < CAPTION_SECONDS)
        turn.lines.push_back(m.heavyLanding ? N_("A heavy landing") : N_("A landing"));
    if (now - m.shotAt < CAPTION_SECONDS) turn.lines.push_back(N_("Shot"));
    return turn;
}
