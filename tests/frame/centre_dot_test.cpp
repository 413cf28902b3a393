// The centre dot: a small white square ringed in black at the middle of the view, in a window
// of 640 x 480 and in a larger one, the rest of the frame untouched; off, the frame as before.
#include "app/gl_state.h"
#include "app/window.h"
#include "frame/centre_dot.h"
#include "frame/compose.h"
#include "nav/camera.h"
#include "support/gl_test.h"
#include "support/program_frame.h"

#include <algorithm>

namespace {

class CentreDot : public SceneTest {
  protected:
    void TearDown() override {
        setCentreDot(false);
        onReshape(WINDOW_WIDTH, WINDOW_HEIGHT);
    }
    static std::vector<unsigned char> frame(int width, int height) {
        return programFrame(width, height);
    }
};

TEST_F(CentreDot, AWhiteDotRingedInBlackAtTheMiddleAndNothingElse) {
    placeCamera({0.0f, 1.5f, 8.0f, 30.0f, 10.0f});
    // The window is 640 x 480; a viewport of 320 x 240 in it has its own middle.
    struct Size {
        int width, height, half; // the dot's half width in pixels: 2 at the help's size 12
    };
    for (const Size &s : {Size{WINDOW_WIDTH, WINDOW_HEIGHT, 2}, Size{320, 240, 2}}) {
        SCOPED_TRACE(s.width);
        setCentreDot(false);
        const std::vector<unsigned char> before = frame(s.width, s.height);
        setCentreDot(true);
        const std::vector<unsigned char> with = frame(s.width, s.height);
        expectRestingState();
        const int cx = s.width / 2, cy = s.height / 2;
        auto at = [&](const std::vector<unsigned char> &p, int x, int y) {
            return &p[4 * (static_cast<size_t>(y) * s.width + x)];
        };
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const bool dot =
                    x >= cx - s.half && x < cx + s.half && y >= cy - s.half && y < cy + s.half;
                const bool ring = !dot && x >= cx - s.half - 1 && x < cx + s.half + 1 &&
                                  y >= cy - s.half - 1 && y < cy + s.half + 1;
                const unsigned char *w = at(with, x, y), *b = at(before, x, y);
                if (dot) {
                    EXPECT_GE(std::min({w[0], w[1], w[2]}), 200) << x << "," << y;
                } else if (ring) {
                    EXPECT_LE(std::max({w[0], w[1], w[2]}), std::max({b[0], b[1], b[2]}) * 0.4 + 2)
                        << x << "," << y;
                } else if (!std::equal(w, w + 3, b)) {
                    ADD_FAILURE() << "changed away from the dot at " << x << "," << y;
                    return;
                }
            }
        setCentreDot(false);
        EXPECT_EQ(frame(s.width, s.height), before) << "off: as before";
    }
}

} // namespace
