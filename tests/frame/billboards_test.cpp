// The flame and the cloud layers: their quads, texture coordinates, scrolling, cut-out and state.
#include "app/callbacks.h"
#include "app/gl_state.h"
#include "assets/textures.h"
#include "frame/billboards.h"
#include "frame/tick.h"
#include "scene/init.h"
#include "scene/materials.h"
#include "nav/camera.h"
#include "support/gl_test.h"
#include "support/test_clock.h"

#include <GL/glu.h>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

class Billboards : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        glMatrixMode(GL_MODELVIEW);
        glEnable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
    }
};

using Corner = std::array<float, 4>; // x, y, s, t

// The distinct corners GL received, whatever order and triangulation Mesa chose.
std::vector<Corner> cornersOf(const std::vector<FbPolygon> &polygons) {
    std::vector<Corner> corners;
    for (const FbPolygon &polygon : polygons)
        for (const FbVertex &v : polygon) {
            const Corner c = {v.x, v.y, v.s, v.t};
            const bool seen = std::any_of(corners.begin(), corners.end(), [&](const Corner &o) {
                for (int i = 0; i < 4; ++i)
                    if (std::fabs(o[i] - c[i]) > 1e-4) return false;
                return true;
            });
            if (!seen) corners.push_back(c);
        }
    std::sort(corners.begin(), corners.end());
    return corners;
}

void expectCorners(const std::vector<FbPolygon> &polygons, std::vector<Corner> expected) {
    std::sort(expected.begin(), expected.end());
    const std::vector<Corner> actual = cornersOf(polygons);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(actual[i][k], expected[i][k], 1e-4) << "corner " << i << " value " << k;
}

// The resting state, with the cut-out left set for whoever enables the alpha test next.
void expectRestingStateAfterASprite() {
    expectRestingState();
    EXPECT_EQ(getInteger(GL_ALPHA_TEST_FUNC), GL_GREATER);
    EXPECT_FLOAT_EQ(getFloat(GL_ALPHA_TEST_REF), 0.9f);
}

TEST_F(Billboards, FlameIsAMirroredQuadFacingPlusZ) {
    const auto polygons = captureFeedback([] { drawFlame(0); }, Culling::On);
    EXPECT_EQ(polygons.size(), 2u);
    expectCorners(
        polygons,
        {{-0.2f, -0.5f, 1, 0}, {0.2f, -0.5f, 0, 0}, {0.2f, 0.5f, 0, 1}, {-0.2f, 0.5f, 1, 1}});
    for (const FbPolygon &polygon : polygons)
        for (const FbVertex &v : polygon) {
            EXPECT_EQ(v.z, 0.0f);
            EXPECT_EQ(std::vector<float>({v.r, v.g, v.b, v.a}), std::vector<float>({1, 1, 1, 1}))
                << "drawn unlit in white";
        }
    // Seen from behind it is culled.
    const auto fromBehind = captureFeedback(
        [] {
            glRotatef(180, 0, 1, 0);
            drawFlame(0);
        },
        Culling::On);
    EXPECT_TRUE(fromBehind.empty());
}

TEST_F(Billboards, FlameFramesShowTheirEightPicturesInOrder) {
    for (int frame = 0; frame < FLAME_FRAME_COUNT; ++frame) {
        drawFlame(frame);
        EXPECT_EQ(static_cast<GLuint>(getInteger(GL_TEXTURE_BINDING_2D)),
                  textureNames[TEX_FLAME1 + frame])
            << "frame " << frame;
        expectRestingStateAfterASprite();
    }
}

struct CloudCase {
    const char *name;
    void (*draw)();
    int ticks;         // from the start values, 0 and 1
    float offsetValue; // where those ticks have scrolled the layer
    float repeats;
    TextureSlot texture;
};

void PrintTo(const CloudCase &c, std::ostream *os) { *os << c.name; }

class CloudLayer : public Billboards, public testing::WithParamInterface<CloudCase> {};

TEST_P(CloudLayer, ScrollsItsRepeatingTextureThroughTheTextureMatrix) {
    const CloudCase &c = GetParam();
    resetAnimation();
    for (int tick = 0; tick < c.ticks; ++tick)
        onIdle();
    const float r = c.repeats, o = c.offsetValue;
    // Seen from below (turned to face the capture), the layer arrives as one quad.
    const auto fromBelow = captureFeedback(
        [&] {
            glRotatef(-90, 1, 0, 0);
            c.draw();
        },
        Culling::On);
    EXPECT_EQ(fromBelow.size(), 2u);
    // t runs along x and s along z; both repeat r times, t shifted by the offset.
    expectCorners(fromBelow,
                  {{-50, -50, 0, o}, {50, -50, 0, r + o}, {50, 50, r, r + o}, {-50, 50, r, o}});
    const auto fromAbove = captureFeedback(
        [&] {
            glRotatef(90, 1, 0, 0);
            c.draw();
        },
        Culling::On);
    EXPECT_TRUE(fromAbove.empty());
}

TEST_P(CloudLayer, LeavesWhiteCurrentAndTheRestingState) {
    const CloudCase &c = GetParam();
    applyMaterialSet(MAT_BROWN);
    c.draw();
    EXPECT_EQ(static_cast<GLuint>(getInteger(GL_TEXTURE_BINDING_2D)), textureNames[c.texture]);
    expectRestingStateAfterASprite();
    // The white set: emission, diffuse, ambient, specular.
    const Material white = {
        {0.2f, 0.2f, 0.2f, 0}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    const std::pair<GLenum, const float *> vectors[] = {{GL_EMISSION, white.emission},
                                                        {GL_DIFFUSE, white.diffuse},
                                                        {GL_AMBIENT, white.ambient},
                                                        {GL_SPECULAR, white.specular}};
    for (const auto &vector : vectors) {
        GLfloat value[4];
        glGetMaterialfv(GL_FRONT, vector.first, value);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(value[i], vector.second[i]) << vector.first << " " << i;
    }
    GLfloat shininess;
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_EQ(shininess, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, CloudLayer,
    testing::Values(CloudCase{"Lower", drawCloudLayer1, 10, 0.5f, 6, TEX_CLOUD},
                    CloudCase{"Upper", drawCloudLayer2, 25, 0.25f, 5, TEX_CLOUD2}),
    [](const testing::TestParamInfo<CloudCase> &info) { return std::string(info.param.name); });

// Draws under a plain perspective looking along -z, on a transparent black background.
std::vector<unsigned char> drawnAlone(const std::function<void()> &draw) {
    glViewport(0, 0, 640, 480);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, 640.0 / 480.0, 0.1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw();
    return readBackPixels(0, 0, 640, 480);
}

TEST_F(Billboards, FlameHasNoHalfTransparentFringeAtAnyDistance) {
    for (float distance : {0.7f, 3.0f, 12.0f, 40.0f}) {
        SCOPED_TRACE(distance);
        const auto pixels = drawnAlone([&] {
            glTranslatef(0, 0, -distance);
            drawFlame(2);
        });
        int opaque = 0, partial = 0;
        for (size_t i = 3; i < pixels.size(); i += 4) {
            if (pixels[i] > 229) ++opaque;
            // Only the polygon's own outline may be partly covered by the multisampling.
            else if (pixels[i] > 0)
                ++partial;
        }
        EXPECT_GT(opaque, 0);
        // The quad faces the eye square-on, so its outline runs along pixel rows and columns and
        // partly covers one pixel per pixel of its length: 2 x (0.4 + 1) units at
        // 240 / tan(22.5 degrees) pixels per unit of height at distance 1. Each of the four
        // edges may reach into one more pixel at either end.
        const double pixelsPerUnit = 240 / std::tan(22.5 * M_PI / 180) / distance;
        EXPECT_LE(partial, 2 * (0.4 + 1) * pixelsPerUnit + 4 * 2) << opaque << " opaque";
    }
}

TEST_F(Billboards, AWholeRepeatOfScrollLooksTheSame) {
    // Each layer as the ticks have scrolled it, looking straight up.
    const auto lookUp = [](void (*drawLayer)(), int ticks) {
        resetAnimation();
        for (int tick = 0; tick < ticks; ++tick)
            onIdle();
        return drawnAlone([&] {
            glRotatef(-90, 1, 0, 0);
            glTranslatef(0, 12, 0);
            drawLayer();
        });
    };
    const auto share = [](const std::vector<unsigned char> &a,
                          const std::vector<unsigned char> &b) {
        int differing = 0;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::abs(a[i] - b[i]) > 8) ++differing;
        return static_cast<double>(differing) / a.size();
    };
    // The upper layer starts at a whole repeat, 1, and is back at one (0) after 100 steps of
    // 0.01; only the rounding of the shifted coordinates differs.
    const auto upperAtOne = lookUp(drawCloudLayer2, 0);
    EXPECT_LT(share(lookUp(drawCloudLayer2, 100), upperAtOne), 0.002);
    EXPECT_GT(share(lookUp(drawCloudLayer2, 50), upperAtOne), 0.1);
    EXPECT_GT(
        std::count_if(upperAtOne.begin(), upperAtOne.end(), [](unsigned char v) { return v > 0; }),
        100000);
    // The lower layer starts at 0 and is half a repeat on after 10 steps of 0.05.
    const auto lowerAtZero = lookUp(drawCloudLayer1, 0);
    EXPECT_GT(share(lookUp(drawCloudLayer1, 10), lowerAtZero), 0.1);
    EXPECT_GT(std::count_if(lowerAtZero.begin(), lowerAtZero.end(),
                            [](unsigned char v) { return v > 0; }),
              100000);
}

} // namespace

// ---- Reduced motion, as the eye sees the start view ----

// The start view at a quarter of 640 x 480's pixels, which keeps 600 frames cheap; its squares
// of SQUARE pixels are 32 x 32 at 640 x 480, about the size of an exhibit there.
constexpr int VIEW_WIDTH = 320;
constexpr int VIEW_HEIGHT = 240;
// The program's ticks at 60 a second, a picture read back after every TICKS_PER_PICTURE of them:
// fast enough for any flash three times a second.
constexpr int TICKS_PER_SECOND = 60;
constexpr int TICKS_PER_PICTURE = 3;
constexpr int PICTURES_PER_SECOND = TICKS_PER_SECOND / TICKS_PER_PICTURE;
constexpr int CELL = 4;   // pixels a side of the cells squares are made of
constexpr int SQUARE = 4; // cells a side of a square; squares start at every cell
constexpr int CELL_COLUMNS = VIEW_WIDTH / CELL;
constexpr int CELL_ROWS = VIEW_HEIGHT / CELL;
// A change of brightness is a move of a tenth of full brightness from the level last counted
// (a slow drift counts once it has gone that far); a flash is a change that undoes the one before,
// as in the usual guidance on flashing content (a pair of opposing changes of 10 % or more).
constexpr double CHANGE = 0.1;

// Each frame's cells' mean brightness (0 .. 1), for `seconds` of frames from the start view with
// the program's clock held at each frame's time and one idle call per frame.
std::vector<std::vector<float>> startViewCells(double seconds) {
    std::vector<std::vector<float>> frames;
    const double origin = heldClock();
    const int count = static_cast<int>(seconds * TICKS_PER_SECOND);
    for (int tick = 1; tick <= count; ++tick) {
        holdClock(origin + static_cast<double>(tick) / TICKS_PER_SECOND);
        onIdle();
        if (tick % TICKS_PER_PICTURE != 0) continue;
        placeCamera({CAMERA_START_X, CAMERA_START_Y, CAMERA_START_Z, 0.0f, 0.0f});
        onDisplay();
        const std::vector<unsigned char> p = readBackPixels(0, 0, VIEW_WIDTH, VIEW_HEIGHT);
        std::vector<float> cells(CELL_COLUMNS * CELL_ROWS, 0.0f);
        for (int y = 0; y < VIEW_HEIGHT; ++y)
            for (int x = 0; x < VIEW_WIDTH; ++x) {
                const unsigned char *rgb = &p[static_cast<size_t>(y * VIEW_WIDTH + x) * 4];
                cells[static_cast<size_t>((y / CELL) * CELL_COLUMNS + x / CELL)] +=
                    static_cast<float>(rgb[0] + rgb[1] + rgb[2]) / (3 * 255 * CELL * CELL);
            }
        frames.push_back(cells);
    }
    return frames;
}

// The most flashes any square shows within one second.
int mostFlashesInOneSecond(const std::vector<std::vector<float>> &frames) {
    int most = 0;
    for (int row = 0; row + SQUARE <= CELL_ROWS; ++row)
        for (int column = 0; column + SQUARE <= CELL_COLUMNS; ++column) {
            double level = -1;
            int lastWay = 0;     // +1 brighter, -1 darker: the change counted last
            std::vector<int> at; // frames that completed a flash
            for (size_t f = 0; f < frames.size(); ++f) {
                double mean = 0;
                for (int r = row; r < row + SQUARE; ++r)
                    for (int c = column; c < column + SQUARE; ++c)
                        mean += frames[f][static_cast<size_t>(r * CELL_COLUMNS + c)];
                mean /= SQUARE * SQUARE;
                if (level < 0) level = mean;
                if (std::fabs(mean - level) <= CHANGE) continue;
                const int way = mean > level ? 1 : -1;
                if (lastWay == -way) {
                    at.push_back(static_cast<int>(f));
                    lastWay = 0; // the next flash needs two changes of its own
                } else {
                    lastWay = way;
                }
                level = mean;
            }
            for (size_t i = 0; i < at.size(); ++i) {
                size_t j = i;
                while (j < at.size() && at[j] < at[i] + PICTURES_PER_SECOND)
                    ++j;
                most = std::max(most, static_cast<int>(j - i));
            }
        }
    return most;
}

// With motion.reduced no square of the start view flashes more than three times a second over
// ten seconds; as the program has always moved, the exhibits and skies do (4 at the sky's top edge
// against 1 reduced, at the time of writing).
TEST_F(Billboards, ReducedMotionFlashesNoSquareOfTheStartViewMoreThanThreeTimesASecond) {
    initGlState(VIEW_WIDTH, VIEW_HEIGHT);
    resetAnimation();
    holdClock();
    const int today = mostFlashesInOneSecond(startViewCells(2.0));
    setReducedMotion(true);
    const int reduced = mostFlashesInOneSecond(startViewCells(10.0));
    setReducedMotion(false);
    releaseClock();
    EXPECT_GT(today, 3) << "the measure sees the flashes of today's motion";
    EXPECT_LE(reduced, 3);
}
