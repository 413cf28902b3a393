// Captions as a function: the side of a sound by the listener's heading, worked out here at
// headings all round; how long each caption stays; which fires are near enough to caption.
#include "sound/captions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double DEG = 3.14159265358979323846 / 180.0;

struct Heading {
    double ax, az; // ahead
    double lx, lz; // the left hand
};

// Yaw 0 looks along -z; a positive yaw turns left, so the left hand is ahead turned by 90.
Heading headingOf(double yaw) {
    return {-std::sin(yaw * DEG), -std::cos(yaw * DEG), -std::sin((yaw + 90) * DEG),
            -std::cos((yaw + 90) * DEG)};
}

SoundPlace offset(const SoundPlace &from, const Heading &h, double ahead, double left) {
    return {static_cast<float>(from.x + h.ax * ahead + h.lx * left), from.y,
            static_cast<float>(from.z + h.az * ahead + h.lz * left)};
}

bool has(const std::vector<std::string> &lines, const std::string &line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(CaptionSides, FromTheListenersHeadingAllRound) {
    struct Where {
        double ahead, left;
        const char *side;
    };
    // Off to each side a little ahead or behind, straight ahead and behind with a little to one
    // side, and near the 45 degree bounds.
    const Where WHERES[] = {
        {1, 5, "left"},   {-1.5, 4, "left"}, {1, -5, "right"},    {-2, -3, "right"},
        {6, 1, "ahead"},  {6, -2, "ahead"},  {-6, 1, "behind"},   {-5, -2, "behind"},
        {3, 3.3, "left"}, {3, 2.7, "ahead"}, {-3, -3.3, "right"}, {-3, -2.7, "behind"},
    };
    const SoundPlace listeners[] = {{0, 1.5f, 0}, {-3.5f, 7, 20}, {12, 1.5f, -4}};
    for (const SoundPlace &listener : listeners)
        for (double yaw : {0.0, 30.0, 75.0, 90.0, 122.0, 180.0, 235.0, 270.0, 318.0, 359.0})
            for (const Where &w : WHERES) {
                const SoundPlace at = offset(listener, headingOf(yaw), w.ahead, w.left);
                EXPECT_STREQ(sideWord(sideOf(listener, static_cast<float>(yaw), at)), w.side)
                    << "yaw " << yaw << ", " << w.ahead << " ahead, " << w.left << " left";
            }
}

TEST(Captions, EachSoundInWordsForAsLongAsItIsHeard) {
    const SoundPlace listener = {0, 1.5f, 0};
    SoundSources sources{2, {}};
    sources.torches[0] = {-4, 2, 0};  // 4 to the left at yaw 0
    sources.torches[1] = {3, 2, -20}; // 20 away: not heard enough to caption
    CaptionMemory m = freshCaptionMemory();
    auto at = [&](double now, HeardSounds heard) {
        const CaptionTurn t = stepCaptions(m, listener, 0.0f, sources, heard, now);
        m = t.memory;
        return t.lines;
    };
    std::vector<std::string> lines = at(10.0, {});
    EXPECT_EQ(lines, (std::vector<std::string>{"Torch crackling, left", "Wind"}));
    // A footstep, a soft landing and the shot at 11.
    lines = at(11.0, {{1, 0, 0.0}, true});
    EXPECT_TRUE(has(lines, "Footsteps"));
    EXPECT_TRUE(has(lines, "Shot"));
    lines = at(11.5, {{0, 0, 0.5}, false});
    EXPECT_TRUE(has(lines, "A landing"));
    EXPECT_TRUE(has(lines, "Footsteps")) << "within a second of the last";
    lines = at(12.05, {});
    EXPECT_FALSE(has(lines, "Footsteps")) << "a second after the last";
    EXPECT_TRUE(has(lines, "Shot"));
    lines = at(13.95, {});
    EXPECT_TRUE(has(lines, "Shot")) << "three seconds";
    lines = at(14.05, {});
    EXPECT_FALSE(has(lines, "Shot"));
    EXPECT_TRUE(has(lines, "A landing"));
    // A landing from high up is a heavy one: over twice a stride's gain.
    lines = at(15.0, {{0, 0, 0.95}, false});
    EXPECT_TRUE(has(lines, "A heavy landing"));
    EXPECT_FALSE(has(lines, "A landing"));
    lines = at(18.1, {});
    EXPECT_FALSE(has(lines, "A heavy landing"));
    EXPECT_EQ(lines.size(), 2u);

    // The far fire comes into its caption within 16 units, ahead of a listener facing it.
    const SoundPlace nearer = {3, 1.5f, -5};
    const CaptionTurn t = stepCaptions(m, nearer, 0.0f, sources, {}, 20.0);
    EXPECT_TRUE(has(t.lines, "Torch crackling, ahead"));
    EXPECT_TRUE(has(t.lines, "Torch crackling, left"));
}

} // namespace
