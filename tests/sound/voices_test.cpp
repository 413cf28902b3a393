// The sounds as OpenAL Soft mixes them, sample for sample: a loopback device rendered after each
// simulated step of a walker on a floor of the test's own, with no window and no sound card.
#include "nav/walk.h"
#include "scene/collision.h"
#include "sound/cues.h"
#include "sound/voices.h"

#include <gtest/gtest.h>

#include <AL/alc.h>
#include <AL/alext.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int RATE = 48000;
constexpr double TICK = 1.0 / 64;          // exact in binary, so distances add up exactly
constexpr int FRAMES_PER_TICK = RATE / 64; // 750
constexpr double STRIDE = 1.5;             // two footsteps a second at walking pace
constexpr float EYE = 1.5f;
constexpr float LOUD = 0.01f; // a footstep's samples reach far above this

const HeldInput NOTHING = {0, 0, 0, 0};
const HeldInput FORWARD = {1, 0, 0, 0};

CollisionModel floorWorld() {
    CollisionPolygon floor = {4, {{-40, 0, 40}, {40, 0, 40}, {40, 0, -40}, {-40, 0, -40}}, false};
    return makeCollisionModel({floor});
}

// Interleaved left, right, as floats: no dither, so silence is exactly zero.
using Stereo = std::vector<float>;

double rms(const Stereo &s, int channel) {
    double sum = 0;
    for (size_t i = channel; i < s.size(); i += 2)
        sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / (s.size() / 2));
}

Stereo difference(const Stereo &a, const Stereo &b) {
    Stereo d(a.size());
    for (size_t i = 0; i < a.size(); ++i)
        d[i] = a[i] - b[i];
    return d;
}

float peak(const Stereo &s) {
    float most = 0;
    for (float v : s)
        most = std::max(most, std::fabs(v));
    return most;
}

// A walker's ticks: where it stands and what it heard.
struct Tick {
    Camera eye;
    SoundMove move;
};

// The walker from `start` for `ticks` ticks with `held`, as the program's tick feeds the sound.
std::vector<Tick> walk(const CollisionModel &world, Walker w, HeldInput held, int ticks,
                       double *groundDistance = nullptr) {
    std::vector<Tick> out;
    for (int t = 0; t < ticks; ++t) {
        const WalkStep s = stepWalker(w, world, held, TICK);
        w = s.walker;
        if (groundDistance) *groundDistance += s.groundDistance;
        out.push_back({w.eye, {true, s.groundDistance, s.landed, s.landingSpeed}});
    }
    return out;
}

class SoundLoopback : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
            alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    }
    void SetUp() override {
        ASSERT_TRUE(alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"));
        device = open(nullptr);
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override {
        stopVoices();
        alcCloseDevice(device);
    }

    // The voices started anew with these torches; the clips begin again from their start.
    void start(std::vector<SoundPlace> torches) {
        stopVoices();
        SoundSources sources{static_cast<int>(torches.size()), {}};
        for (size_t t = 0; t < torches.size(); ++t)
            sources.torches[t] = torches[t];
        const ALCint attributes[] = {ALC_FREQUENCY,
                                     RATE,
                                     ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_HRTF_SOFT,
                                     ALC_FALSE,
                                     0};
        ASSERT_TRUE(startVoices(device, attributes, sources));
    }

    // Each tick played as the program plays it, then rendered; `after` ticks more at the last
    // place let the last sound ring out.
    Stereo play(const std::vector<Tick> &ticks, double gain = 0.7, int after = 16, int shotAt = -1,
                double ambience = 1.0, double effects = 1.0) {
        StrideState strides = FIRST_STRIDE;
        Stereo out;
        for (size_t t = 0; t < ticks.size() + after; ++t) {
            const Tick &k = ticks[std::min(t, ticks.size() - 1)];
            SoundFrame frame{{k.eye.x, k.eye.y, k.eye.z},   k.eye.yaw, k.eye.pitch, gain, {},
                             static_cast<int>(t) == shotAt, ambience,  effects};
            if (t < ticks.size()) {
                const CueTurn turn = stepCues(strides, k.move);
                strides = turn.state;
                frame.cues = turn.cues;
            }
            playVoices(frame);
            out.resize(out.size() + 2 * FRAMES_PER_TICK);
            renderSamples(device, out.data() + out.size() - 2 * FRAMES_PER_TICK, FRAMES_PER_TICK);
        }
        return out;
    }

    // The loudest of the landing in these ticks alone: heard with it and without.
    float landingAlone(std::vector<Tick> ticks) {
        start({});
        const Stereo with = play(ticks);
        for (Tick &t : ticks)
            t.move.landed = false;
        start({});
        return peak(difference(with, play(ticks)));
    }

    // The same ticks heard twice, with and without the given torches: the fires alone.
    Stereo torchesAlone(std::vector<SoundPlace> torches, const std::vector<Tick> &ticks) {
        start(torches);
        const Stereo with = play(ticks);
        start({});
        return difference(with, play(ticks));
    }

    static LPALCLOOPBACKOPENDEVICESOFT open;
    static LPALCRENDERSAMPLESSOFT renderSamples;
    ALCdevice *device = nullptr;
};
LPALCLOOPBACKOPENDEVICESOFT SoundLoopback::open;
LPALCRENDERSAMPLESSOFT SoundLoopback::renderSamples;

// Rising edges of loudness, one tick at a time.
int onsets(const Stereo &s) {
    int count = 0;
    bool loud = false;
    for (size_t at = 0; at < s.size(); at += 2 * FRAMES_PER_TICK) {
        float most = 0;
        for (size_t i = at; i < at + 2 * FRAMES_PER_TICK && i < s.size(); ++i)
            most = std::max(most, std::fabs(s[i]));
        if (most > LOUD && !loud) ++count;
        loud = most > LOUD;
    }
    return count;
}

Walker standingAt(const CollisionModel &world, float x, float z, float yaw) {
    return placeWalker(world, {x, EYE, z, yaw, 0.0f});
}

// A loopback device takes a context only with its format named: refused, the start says
// OpenAL's own reason and leaves nothing current; the same device then starts as asked.
TEST_F(SoundLoopback, ARefusedContextGivesOpenAlsReason) {
    const ALCint noFormat[] = {ALC_FREQUENCY, RATE, 0};
    std::string why;
    EXPECT_FALSE(startVoices(device, noFormat, {0, {}}, &why));
    EXPECT_EQ(why, "Invalid Value");
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    start({{1, 1.5f, 0}});
    EXPECT_NE(alcGetCurrentContext(), nullptr);
}

TEST_F(SoundLoopback, FootstepsOnePerStrideNoneStanding) {
    const CollisionModel world = floorWorld();
    const Walker walker = standingAt(world, 0, 10, 0);
    // Nothing fed but the place: the fires and the air alone.
    const std::vector<Tick> placeOnly(128, {walker.eye, {true, 0.0, false, 0.0}});
    start({{3, EYE, 0}, {-3, EYE, -5}});
    const Stereo quiet = play(placeOnly);
    EXPECT_GT(rms(quiet, 0), 1e-3) << "the torches and the air are heard";
    start({{3, EYE, 0}, {-3, EYE, -5}});
    EXPECT_EQ(play(walk(world, walker, NOTHING, 128)), quiet) << "standing still, no footstep";

    // Without torches, which a moving listener hears change, the footsteps are all that differ.
    double walked = 0;
    const std::vector<Tick> walking = walk(world, walker, FORWARD, 128, &walked);
    EXPECT_DOUBLE_EQ(walked, 6.0) << "2 s at 3 units a second";
    start({});
    const Stereo steps = play(walking);
    start({});
    const Stereo still = play(walk(world, walker, NOTHING, 128));
    // One as the walker sets off, then one a stride.
    EXPECT_EQ(onsets(difference(steps, still)), 1 + static_cast<int>(std::floor(walked / STRIDE)));

    // The ghost walks no footsteps.
    std::vector<Tick> ghost = walking;
    for (Tick &t : ghost)
        t.move.onFoot = false;
    start({});
    EXPECT_EQ(onsets(difference(play(ghost), still)), 0);
}

TEST_F(SoundLoopback, ATorchIsHeardFromItsSideAndFainterFarther) {
    const CollisionModel world = floorWorld();
    // Looking along -z, -x is on the left; turned half round, on the right.
    const Walker facing = standingAt(world, 0, 0, 0);
    const Walker turned = standingAt(world, 0, 0, 180);
    const Stereo left = torchesAlone({{-3, EYE, 0}}, walk(world, facing, NOTHING, 64));
    EXPECT_GT(rms(left, 0), 1.5 * rms(left, 1));
    const Stereo swapped = torchesAlone({{-3, EYE, 0}}, walk(world, turned, NOTHING, 64));
    EXPECT_GT(rms(swapped, 1), 1.5 * rms(swapped, 0));

    // Straight ahead at 2 and at 8 units: a quarter as loud, by inverse distance from 2 units.
    const Stereo near = torchesAlone({{0, EYE, -2}}, walk(world, facing, NOTHING, 64));
    const Stereo far = torchesAlone({{0, EYE, -8}}, walk(world, facing, NOTHING, 64));
    EXPECT_NEAR(rms(far, 0) / rms(near, 0), 0.25, 0.03);
    EXPECT_NEAR(rms(near, 0), rms(near, 1), 0.05 * rms(near, 0)) << "ahead: both ears alike";
}

// Facing sideways and between: the side is the listener's own, worked out here from the line of
// sight (-sin yaw, 0, -cos yaw) and its right hand (cos yaw, 0, -sin yaw).
TEST_F(SoundLoopback, ATorchIsHeardFromItsSideWhicheverWayTheListenerFaces) {
    const CollisionModel world = floorWorld();
    struct {
        float yaw;
        float torchX, torchZ;
    } const CASES[] = {{90, 0, -3}, {270, 0, -3}, {45, -3, 0}, {225, -3, 0}, {300, 2, 2}};
    for (const auto &c : CASES) {
        const double yaw = c.yaw * 3.141592653589793 / 180;
        const double right = c.torchX * std::cos(yaw) - c.torchZ * std::sin(yaw);
        const Stereo heard = torchesAlone({{c.torchX, EYE, c.torchZ}},
                                          walk(world, standingAt(world, 0, 0, c.yaw), NOTHING, 64));
        const int louder = right > 0 ? 1 : 0;
        EXPECT_GT(rms(heard, louder), 1.5 * rms(heard, 1 - louder)) << "yaw " << c.yaw;
    }
    // Facing it, sideways to the hall: both ears alike.
    const Stereo ahead =
        torchesAlone({{-3, EYE, 0}}, walk(world, standingAt(world, 0, 0, 90), NOTHING, 64));
    EXPECT_NEAR(rms(ahead, 0), rms(ahead, 1), 0.05 * rms(ahead, 0));
}

TEST_F(SoundLoopback, VolumeZeroIsSilenceAndTheShotIsHeardOnce) {
    const CollisionModel world = floorWorld();
    const Walker walker = standingAt(world, 0, 0, 0);
    start({{-3, EYE, 0}, {3, EYE, 0}});
    EXPECT_EQ(peak(play(walk(world, walker, FORWARD, 64), 0.0, 16, 10)), 0.0f);

    const std::vector<Tick> standing = walk(world, walker, NOTHING, 64);
    start({});
    const Stereo shot = play(standing, 0.7, 16, 10);
    start({});
    EXPECT_EQ(onsets(difference(shot, play(standing))), 1);
}

TEST_F(SoundLoopback, ALandingFromHigherIsLouder) {
    const CollisionModel world = floorWorld();
    // In the air above the floor, falling from rest.
    auto landingFrom = [&](float height) {
        Walker w{{0, height + EYE, 0, 0, 0}, height, 0.0, false};
        std::vector<Tick> ticks = walk(world, w, NOTHING, 64);
        int landings = 0;
        for (const Tick &t : ticks)
            landings += t.move.landed;
        EXPECT_EQ(landings, 1) << "from " << height;
        return landingAlone(ticks);
    };
    const float low = landingFrom(0.5f), high = landingFrom(3.0f);
    EXPECT_GT(low, LOUD) << "heard at all";
    EXPECT_GT(high, 1.5 * low);
}

// ---- What the sounds say: their own volumes, a landing by its height, the shot, setting off ----

double decibels(double louder, double quieter) { return 20 * std::log10(louder / quieter); }

TEST_F(SoundLoopback, AmbienceVolumeSetsTheFiresAndTheAirAndEffectsVolumeTheSteps) {
    const CollisionModel world = floorWorld();
    const Walker walker = standingAt(world, 0, 10, 30);
    const std::vector<Tick> standing = walk(world, walker, NOTHING, 96);
    const std::vector<Tick> walking = walk(world, walker, FORWARD, 96);
    const std::vector<SoundPlace> fires = {{3, EYE, 8}, {-3, EYE, 4}};
    // Each pair heard at full ambience and effects first, then at the pair's shares.
    struct Shares {
        double ambience, effects;
    };
    const Shares CASES[] = {{1, 1}, {0.5, 1}, {0.25, 0.3}, {1, 0.3}, {0.8, 0.55}, {0, 1}, {1, 0}};
    start(fires);
    const double fullAir = rms(play(standing), 0);
    start({});
    const Stereo stillFull = play(standing);
    start({});
    const double fullSteps = rms(difference(play(walking), stillFull), 0);
    ASSERT_GT(fullAir, 1e-3);
    ASSERT_GT(fullSteps, 1e-3);
    for (const Shares &c : CASES) {
        SCOPED_TRACE(testing::Message() << "ambience " << c.ambience << ", effects " << c.effects);
        start(fires);
        const double air = rms(play(standing, 0.7, 16, -1, c.ambience, c.effects), 0);
        EXPECT_NEAR(air, fullAir * c.ambience, 0.01 * fullAir) << "the fires and the wind";
        start({});
        const Stereo still = play(standing, 0.7, 16, -1, c.ambience, c.effects);
        start({});
        const Stereo steps = play(walking, 0.7, 16, -1, c.ambience, c.effects);
        EXPECT_NEAR(rms(difference(steps, still), 0), fullSteps * c.effects, 0.01 * fullSteps)
            << "the footsteps";
    }
}

TEST_F(SoundLoopback, ALandingIsHeavierTheHigherTheFallSixDecibelsOverAStrideFromTheBridge) {
    const CollisionModel world = floorWorld();
    // A stride's footstep alone, the loudest of a few.
    const Walker walker = standingAt(world, 0, 10, 0);
    start({});
    const Stereo still = play(walk(world, walker, NOTHING, 128));
    start({});
    const float stride = peak(difference(play(walk(world, walker, FORWARD, 128)), still));
    ASSERT_GT(stride, LOUD);
    auto landingFrom = [&](float height) {
        Walker w{{0, height + EYE, 0, 0, 0}, height, 0.0, false};
        std::vector<Tick> ticks = walk(world, w, NOTHING, 96);
        return landingAlone(ticks);
    };
    // The dais's step, a unit, three, and the bridge's 5.5 above the floor.
    const float heights[] = {0.5f, 1.0f, 3.0f, 5.5f};
    float before = 0;
    for (float h : heights) {
        const float landing = landingFrom(h);
        SCOPED_TRACE(testing::Message()
                     << "from " << h << ": " << decibels(landing, stride) << " dB over a stride");
        EXPECT_GT(landing, before * 1.12f) << "louder by 1 dB at least than from lower";
        before = landing;
        if (h >= 5.5f) {
            EXPECT_GE(decibels(landing, stride), 6.0);
        }
        if (h <= 0.5f) {
            EXPECT_LT(decibels(landing, stride), 3.0);
        }
    }
}

TEST_F(SoundLoopback, TheShotStandsOutFromATorchCloseBy) {
    const CollisionModel world = floorWorld();
    const Walker walker = standingAt(world, 0, 0, 0);
    const std::vector<Tick> standing = walk(world, walker, NOTHING, 128);
    // A torch 2.3 units off on the left, over two seconds of its crackle.
    const float torch = peak(torchesAlone({{-2.3f, EYE, 0}}, standing));
    start({});
    const Stereo without = play(standing);
    start({});
    const float shot = peak(difference(play(standing, 0.7, 16, 10), without));
    EXPECT_GE(decibels(shot, torch), 6.0) << shot << " against " << torch;
}

TEST_F(SoundLoopback, TheFirstFootstepFallsWithinAQuarterSecondOfSettingOff) {
    const CollisionModel world = floorWorld();
    for (float yaw : {0.0f, 133.0f}) {
        const Walker walker = standingAt(world, 1, 5, yaw);
        // Standing for a while, then walking: the ticks as the program feeds them.
        std::vector<Tick> ticks = walk(world, walker, NOTHING, 20);
        const std::vector<Tick> onward = walk(world, walker, FORWARD, 44);
        ticks.insert(ticks.end(), onward.begin(), onward.end());
        start({});
        const Stereo still = play(walk(world, walker, NOTHING, 64));
        start({});
        const Stereo d = difference(play(ticks), still);
        size_t first = 0;
        while (first < d.size() && std::fabs(d[first]) <= LOUD)
            ++first;
        ASSERT_LT(first, d.size()) << "a footstep heard";
        const double after = (first / 2) / double(RATE) - 20 * TICK;
        EXPECT_GE(after, 0.0) << "none before setting off";
        EXPECT_LE(after, 0.25);
    }
}

} // namespace
