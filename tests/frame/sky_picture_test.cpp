// Looking straight up from the start: the hall is open to a sky, never to the black clear colour.
#include "app/callbacks.h"
#include "app/gl_state.h"
#include "frame/tick.h"
#include "nav/camera.h"
#include "support/gl_test.h"

#include <GL/glu.h>
#include <vector>

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
// The walls' tops and the lower cloud layer lie at this height; everything seen above it (or
// nowhere, at the cleared depth) is sky.
constexpr double SKY_FROM_Y = 11.99;
// Darker than any sky colour: every channel below this is black to the eye.
constexpr int BLACK_BELOW = 16;

class SkyPicture : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        initGlState(WIDTH, HEIGHT);
    }
};

struct SkyCount {
    int sky = 0;   // pixels whose point seen lies at or above SKY_FROM_Y
    int black = 0; // of those, the black ones
    int firstBlackX = -1, firstBlackY = -1;
};

// The frame from the start position looking straight up, each pixel's point found again from
// the depth buffer under the frame's own matrices.
SkyCount lookStraightUp() {
    placeCamera({0.0f, 1.5f, 8.0f, 0.0f, 90.0f});
    onDisplay();
    const std::vector<unsigned char> rgba = readBackPixels(0, 0, WIDTH, HEIGHT);
    std::vector<GLfloat> depth(static_cast<size_t>(WIDTH) * HEIGHT);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());

    GLdouble view[16], projection[16];
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    applyViewTransform();
    glGetDoublev(GL_MODELVIEW_MATRIX, view);
    glPopMatrix();
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    const GLint viewport[4] = {0, 0, WIDTH, HEIGHT};

    SkyCount count;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            const size_t i = static_cast<size_t>(y) * WIDTH + x;
            GLdouble wx, wy, wz;
            gluUnProject(x + 0.5, y + 0.5, depth[i], view, projection, viewport, &wx, &wy, &wz);
            if (wy < SKY_FROM_Y) continue;
            ++count.sky;
            const unsigned char *p = &rgba[4 * i];
            if (p[0] < BLACK_BELOW && p[1] < BLACK_BELOW && p[2] < BLACK_BELOW) {
                if (count.black++ == 0) count.firstBlackX = x, count.firstBlackY = y;
            }
        }
    return count;
}

TEST_F(SkyPicture, LookingStraightUpFromTheStartShowsNoBlack) {
    // At the start and as the two layers scroll their different ways over twenty ticks.
    for (int tick = 0; tick <= 20; tick += 5) {
        SCOPED_TRACE(tick);
        const SkyCount count = lookStraightUp();
        // Between the walls most of the view is sky.
        EXPECT_GT(count.sky, WIDTH * HEIGHT / 2);
        EXPECT_EQ(count.black, 0) << "first at (" << count.firstBlackX << ", " << count.firstBlackY
                                  << ") of " << count.sky << " sky pixels";
        for (int i = 0; i < 5; ++i)
            onIdle();
    }
}

} // namespace
