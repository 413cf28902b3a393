// The footsteps' choice of clip: a few variations, never the same twice running, all heard.
#include "sound/cues.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(SoundCues, NeighbouringFootstepsDifferAndEveryVariationIsHeard) {
    StrideState s = FIRST_STRIDE;
    std::set<int> heard;
    int previous = -1;
    for (int stride = 0; stride < 200; ++stride) {
        // A stride and a half in one long tick: one footstep due, the half carried over.
        const CueTurn turn = stepCues(s, {true, stride % 2 ? 2.0 : 1.0, false, 0.0});
        s = turn.state;
        if (turn.cues.steps == 0) continue;
        EXPECT_NE(turn.cues.stepClip, previous) << "stride " << stride;
        previous = turn.cues.stepClip;
        heard.insert(previous);
    }
    EXPECT_EQ(heard.size(), 4u);
}

} // namespace
