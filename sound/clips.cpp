// The sounds, made by our own code at start-up: a seeded generator and filters, so every run
// and every build makes the same samples.
#include "sound/clips.h"

#include "sound/angles.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr double TWO_PI = 2 * HALF_TURN_RADIANS;
constexpr double PEAK = 0.9 * 32767;       // every clip is scaled to this peak; sources set levels
constexpr double END_FADE_SECONDS = 0.005; // a one-shot ends without a click

// One clip as filtered noise, a falling tone and scattered crackles under one envelope.
struct Recipe {
    SoundClip clip;
    unsigned seed;
    double seconds;
    bool loop;         // filtered round the end, so the last sample leads into the first
    double noiseGain;  // white noise through the band below
    double lowPassHz;  // one-pole low-pass of the noise
    double highPassHz; // one-pole high-pass of the noise (0: none)
    double decay;      // seconds for the envelope to fall by e (0: steady)
    double toneHz;     // a thump or a crack's body (0: none)
    double toneGain;
    double toneDecay; // seconds
    double toneDrop;  // fraction the pitch falls by over the clip
    double cracklesPerSecond;
    double crackleGain;
    double swellCycles; // slow rise and fall of a loop, whole cycles per loop
    double swellDepth;
};

// Stone footsteps: a dull knock and a short scuff, each step a little different; the landing a
// heavier knock; the shot a sharp crack that drops; the torch a low roar under crackles; the
// wind a band of noise that swells.
const Recipe RECIPES[] = {
    {CLIP_STEP_1, 101, 0.16, false, 0.6, 2400, 120, 0.025, 95, 1.0, 0.03, 0.3, 0, 0, 0, 0},
    {CLIP_STEP_2, 202, 0.16, false, 0.7, 2000, 140, 0.022, 105, 0.9, 0.028, 0.35, 0, 0, 0, 0},
    {CLIP_STEP_3, 303, 0.17, false, 0.5, 2800, 100, 0.028, 88, 1.0, 0.032, 0.25, 0, 0, 0, 0},
    {CLIP_STEP_4, 404, 0.15, false, 0.65, 2200, 130, 0.02, 112, 0.85, 0.026, 0.3, 0, 0, 0, 0},
    {CLIP_LANDING, 505, 0.35, false, 0.8, 1500, 60, 0.06, 62, 1.2, 0.08, 0.4, 0, 0, 0, 0},
    {CLIP_SHOT, 606, 0.3, false, 1.0, 6000, 400, 0.04, 900, 0.5, 0.05, 0.7, 0, 0, 0, 0},
    {CLIP_TORCH, 707, 2.0, true, 0.35, 500, 40, 0, 0, 0, 0, 0, 14, 1.0, 3, 0.2},
    {CLIP_WIND, 808, 4.0, true, 1.0, 700, 150, 0, 0, 0, 0, 0, 0, 0, 1, 0.5},
};

// xorshift32: the same numbers from the same seed everywhere.
struct Noise {
    uint32_t state;
    double next() { // -1 .. 1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state / 2147483647.5 - 1.0;
    }
    double unit() { return 0.5 * (next() + 1.0); } // 0 .. 1
};

double poleFor(double hz) { return 1.0 - std::exp(-TWO_PI * hz / CLIP_RATE); }

// The noise through a low-pass and a high-pass; a loop's is filtered twice round, so the
// filters' state at its start is the one its end leaves.
std::vector<double> filteredNoise(const Recipe &r, Noise &noise, size_t count) {
    std::vector<double> white(count);
    for (double &s : white)
        s = noise.next();
    std::vector<double> out(count);
    const double low = poleFor(r.lowPassHz);
    const double high = r.highPassHz > 0 ? poleFor(r.highPassHz) : 0.0;
    double lowState = 0, highState = 0;
    for (int pass = 0; pass < (r.loop ? 2 : 1); ++pass)
        for (size_t i = 0; i < count; ++i) {
            lowState += low * (white[i] - lowState);
            highState += high * (lowState - highState);
            out[i] = lowState - (r.highPassHz > 0 ? highState : 0.0);
        }
    return out;
}

// Short bright bursts at random places, wrapping round a loop's end.
void addCrackles(const Recipe &r, Noise &noise, std::vector<double> &samples) {
    const size_t count = samples.size();
    const int crackles = static_cast<int>(std::lround(r.cracklesPerSecond * r.seconds));
    for (int c = 0; c < crackles; ++c) {
        const size_t at = static_cast<size_t>(noise.unit() * count) % count;
        const double gain = r.crackleGain * (0.3 + 0.7 * noise.unit());
        const int length = static_cast<int>(CLIP_RATE * (0.002 + 0.004 * noise.unit()));
        const double fall = 1.0 / (CLIP_RATE * 0.001);
        for (int k = 0; k < length; ++k)
            samples[(at + k) % count] += gain * noise.next() * std::exp(-k * fall);
    }
}

std::vector<int16_t> render(const Recipe &r) {
    const size_t count = static_cast<size_t>(std::lround(r.seconds * CLIP_RATE));
    Noise noise{r.seed};
    std::vector<double> samples = filteredNoise(r, noise, count);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / CLIP_RATE;
        const double envelope = r.decay > 0 ? std::exp(-t / r.decay) : 1.0;
        const double swell = 1.0 + r.swellDepth * std::sin(TWO_PI * r.swellCycles * t / r.seconds);
        samples[i] *= r.noiseGain * envelope * swell;
        if (r.toneHz > 0) {
            phase += TWO_PI * r.toneHz * (1.0 - r.toneDrop * t / r.seconds) / CLIP_RATE;
            samples[i] += r.toneGain * std::exp(-t / r.toneDecay) * std::sin(phase);
        }
    }
    if (r.cracklesPerSecond > 0) addCrackles(r, noise, samples);
    if (!r.loop) {
        const size_t fade = static_cast<size_t>(END_FADE_SECONDS * CLIP_RATE);
        for (size_t k = 0; k < fade && k < count; ++k)
            samples[count - 1 - k] *= static_cast<double>(k) / fade;
    }
    double peak = 0;
    for (double s : samples)
        peak = std::max(peak, std::fabs(s));
    std::vector<int16_t> out(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<int16_t>(std::lround(samples[i] * PEAK / (peak > 0 ? peak : 1.0)));
    return out;
}

} // namespace

static_assert(std::size(RECIPES) == CLIP_COUNT, "a recipe for every clip");

std::vector<int16_t> makeClip(int clip) {
    for (const Recipe &r : RECIPES)
        if (r.clip == clip) return render(r);
    return {};
}
