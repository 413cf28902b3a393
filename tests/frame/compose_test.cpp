// The composed frame: mirror pass, translucent floor, upright pass, one swap, resting state kept.
#include "app/callbacks.h"
#include "app/gl_state.h"
#include "app/menu.h"
#include "frame/billboards.h"
#include "frame/compose.h"
#include "frame/tick.h"
#include "nav/camera.h"
#include "scene/init.h"
#include "support/gl_test.h"
#include "support/x_probe.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;

using Frame = std::vector<unsigned char>; // RGBA, rows bottom-up

class Composition : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        initGlState(WIDTH, HEIGHT);
        resetAnimation();
    }

    // The frame as the display callback draws it; the swap copies, so the back buffer keeps it.
    static Frame render(const Camera &eye) {
        placeCamera(eye);
        onDisplay();
        return readBackPixels(0, 0, WIDTH, HEIGHT);
    }

    // Window position of a world point seen from the camera.
    static std::array<double, 2> project(const Camera &eye, double x, double y, double z) {
        glPushMatrix();
        glLoadIdentity();
        glRotatef(-eye.pitch, 1, 0, 0);
        glRotatef(-eye.yaw, 0, 1, 0);
        glTranslatef(-eye.x, -eye.y, -eye.z);
        GLdouble view[16], projection[16], wx, wy, wz;
        glGetDoublev(GL_MODELVIEW_MATRIX, view);
        glPopMatrix();
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        const GLint viewport[4] = {0, 0, WIDTH, HEIGHT};
        gluProject(x, y, z, view, projection, viewport, &wx, &wy, &wz);
        return {wx, wy};
    }
};

int luminance(const Frame &f, size_t pixel) {
    return f[pixel * 4] + f[pixel * 4 + 1] + f[pixel * 4 + 2];
}

int difference(const Frame &a, const Frame &b, size_t pixel) {
    int d = 0;
    for (int c = 0; c < 3; ++c)
        d += std::abs(a[pixel * 4 + c] - b[pixel * 4 + c]);
    return d;
}

TEST_F(Composition, KeepsTheStackAndLeavesTheRestingState) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1, 2, 3);
    const std::vector<float> top = getFloats(GL_MODELVIEW_MATRIX, 16);
    const GLint depth = getInteger(GL_MODELVIEW_STACK_DEPTH);
    drawFrame();
    EXPECT_EQ(getInteger(GL_MODELVIEW_STACK_DEPTH), depth);
    EXPECT_EQ(getFloats(GL_MODELVIEW_MATRIX, 16), top);
    expectRestingState();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Composition, LightZeroIsSentUnderThePlainView) {
    glLoadIdentity();
    drawFrame();
    GLfloat position[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, position); // eye coordinates of the last send
    EXPECT_EQ(std::vector<float>(position, position + 4), std::vector<float>({0, 2, -2, 1}));
}

// The swaps are counted from the damage they do to the window: no other window may cover it.
class Presenting : public Composition {
  protected:
    bool ownDisplay() const override { return true; }
};

TEST_F(Presenting, EveryFrameReachesTheWindowWithExactlyOneSwap) {
    for (int i = 0; i < 10; ++i)
        glutMainLoopEvent();
    startCountingSwaps();
    EXPECT_EQ(swapsCounted(), 0.0);
    onDisplay();
    EXPECT_EQ(swapsCounted(), 1.0);
    for (int i = 0; i < 3; ++i)
        onDisplay();
    EXPECT_EQ(swapsCounted(), 3.0);
}

// Nine units on from the start, past the dais that hides the exhibits' reflection from the
// start itself, looking down at the floor in front of the exhibits.
constexpr Camera BEFORE_THE_EXHIBITS = {0, 1.5f, -1, 0, -15};

struct ExhibitPlace {
    const char *name;
    DisplayList list;
    float x;
};
const ExhibitPlace EXHIBIT_PLACES[] = {{"box-built exhibit", LIST_BOX_EXHIBIT, -2},
                                       {"lightning sprite", LIST_LIGHTNING, 0},
                                       {"bazooka exhibit", LIST_BAZOOKA, 2}};

// Where the exhibits show in each of the given frames: each frame drawn with them against the
// same frame with their lists emptied for a moment.
std::vector<std::vector<int>> exhibitPixels(const std::vector<std::function<Frame()>> &frames) {
    std::vector<Frame> with;
    for (const auto &frame : frames)
        with.push_back(frame());
    for (const ExhibitPlace &place : EXHIBIT_PLACES) {
        glNewList(place.list, GL_COMPILE);
        glEndList();
    }
    std::vector<std::vector<int>> strengths;
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame without = frames[i]();
        std::vector<int> strength(WIDTH * HEIGHT);
        for (size_t pixel = 0; pixel < strength.size(); ++pixel)
            strength[pixel] = difference(with[i], without, pixel);
        strengths.push_back(strength);
    }
    buildDisplayLists();
    return strengths;
}

struct Rows {
    int count = 0;
    int lowest = HEIGHT, highest = -1;
    double strength = 0;
};

// Exhibit pixels in a band of columns, above or below a row.
Rows rowsIn(const std::vector<int> &strength, int left, int right, int split, bool above) {
    Rows rows;
    for (int y = 0; y < HEIGHT; ++y) {
        if ((y > split) != above) continue;
        for (int x = std::max(left, 0); x < std::min(right, WIDTH); ++x) {
            const int s = strength[static_cast<size_t>(y) * WIDTH + x];
            if (s <= 3) continue;
            ++rows.count;
            rows.strength += s;
            rows.lowest = std::min(rows.lowest, y);
            rows.highest = std::max(rows.highest, y);
        }
    }
    if (rows.count) rows.strength /= rows.count;
    return rows;
}

// Exhibit pixels beyond the rows where a copy is widest (its body): above and below it.
std::array<int, 2> appendages(const std::vector<int> &strength, int left, int right,
                              const Rows &copy) {
    std::vector<int> widths;
    for (int y = copy.lowest; y <= copy.highest; ++y) {
        int width = 0;
        for (int x = std::max(left, 0); x < std::min(right, WIDTH); ++x)
            if (strength[static_cast<size_t>(y) * WIDTH + x] > 3) ++width;
        widths.push_back(width);
    }
    const int widest = *std::max_element(widths.begin(), widths.end());
    int bodyLow = -1, bodyHigh = -1;
    for (size_t i = 0; i < widths.size(); ++i)
        if (widths[i] * 2 > widest) {
            if (bodyLow < 0) bodyLow = static_cast<int>(i);
            bodyHigh = static_cast<int>(i);
        }
    std::array<int, 2> aboveBelow = {0, 0};
    for (size_t i = 0; i < widths.size(); ++i) {
        if (static_cast<int>(i) > bodyHigh) aboveBelow[0] += widths[i];
        if (static_cast<int>(i) < bodyLow) aboveBelow[1] += widths[i];
    }
    return aboveBelow;
}

TEST_F(Composition, ExhibitsAppearASecondTimeUpsideDownInTheFloor) {
    const Camera eye = BEFORE_THE_EXHIBITS;
    // The bazooka as the frame places it at angle 0, in world coordinates.
    const std::vector<FbVertex> bazooka = feedbackVertices([] {
        glTranslatef(2.0f, 1.3f, -6.0f);
        glTranslatef(-0.5f, 0.15f, 0.15f);
        glCallList(LIST_BAZOOKA);
    });
    ASSERT_FALSE(bazooka.empty());
    const std::vector<int> strength = exhibitPixels({[&] { return render(eye); }})[0];

    Rows bazookaUpright, bazookaMirrored;
    int bazookaLeft = 0, bazookaRight = 0;
    for (const ExhibitPlace &place : EXHIBIT_PLACES) {
        SCOPED_TRACE(place.name);
        const auto foot = project(eye, place.x, 0.0, -6.0);
        const int left = static_cast<int>(foot[0]) - 90, right = left + 180;
        const int floorRow = static_cast<int>(foot[1]);
        const Rows upright = rowsIn(strength, left, right, floorRow, true);
        const Rows mirrored = rowsIn(strength, left, right, floorRow, false);
        EXPECT_GT(upright.count, 100);
        EXPECT_GT(mirrored.count, 100);
        // The floor is drawn with alpha 0.7 over the reflection, so 30 % of it shows. The
        // reflection is seen from below and lit by light 0 sent again under the mirror, so its
        // own contrast differs from the upright copy's: within a factor of 1.5 either way.
        EXPECT_GT(mirrored.strength, 0.3 / 1.5 * upright.strength);
        EXPECT_LT(mirrored.strength, 0.3 * 1.5 * upright.strength);
        if (place.list == LIST_BAZOOKA)
            bazookaUpright = upright, bazookaMirrored = mirrored, bazookaLeft = left,
            bazookaRight = right;
    }

    // Both copies stand where the model's vertices project to, the second one mirrored in y = 0.
    double top = -1e9, bottom = 1e9, mirroredTop = -1e9, mirroredBottom = 1e9;
    for (const FbVertex &v : bazooka) {
        const double y = project(eye, v.x, v.y, v.z)[1];
        const double mirroredY = project(eye, v.x, -v.y, v.z)[1];
        top = std::max(top, y), bottom = std::min(bottom, y);
        mirroredTop = std::max(mirroredTop, mirroredY);
        mirroredBottom = std::min(mirroredBottom, mirroredY);
    }
    EXPECT_NEAR(bazookaUpright.highest, top, 2.0);
    EXPECT_NEAR(bazookaUpright.lowest, bottom, 2.0);
    EXPECT_NEAR(bazookaMirrored.highest, mirroredTop, 2.0);
    EXPECT_NEAR(bazookaMirrored.lowest, mirroredBottom, 2.0);

    // Upside down: what sticks out below the upright bazooka sticks out above its reflection.
    const auto upright = appendages(strength, bazookaLeft, bazookaRight, bazookaUpright);
    const auto mirrored = appendages(strength, bazookaLeft, bazookaRight, bazookaMirrored);
    EXPECT_GT(upright[1], 2 * upright[0]) << upright[0] << " above, " << upright[1] << " below";
    EXPECT_GT(mirrored[0], 2 * mirrored[1]) << mirrored[0] << " above, " << mirrored[1] << " below";
}

bool anyAbove(const std::vector<FbPolygon> &polygons, float y) {
    for (const FbPolygon &polygon : polygons)
        for (const FbVertex &v : polygon)
            if (v.y > y) return true;
    return false;
}

TEST_F(Composition, WireframeDrawsTheUprightSceneAsLinesAndTheMirrorFilled) {
    placeCamera({0, 1.5f, 8, 0, 0});
    const auto frame = [] { drawFrame(); };
    // Filled, both passes reach GL as polygons; in wireframe only the mirror pass does, since
    // its visible faces are back faces, whose polygon mode stays filled.
    const std::vector<FbPolygon> filled = captureFeedback(frame, Culling::On);
    onMenu(MENU_WIREFRAME);
    const std::vector<FbPolygon> wireframe = captureFeedback(frame, Culling::On);
    EXPECT_TRUE(anyAbove(filled, 0.01f));
    EXPECT_FALSE(anyAbove(wireframe, 0.001f));
    EXPECT_GT(wireframe.size(), filled.size() / 4);

    // On screen: the upright exhibits thin out to their edges, their reflection stays whole.
    const Camera eye = BEFORE_THE_EXHIBITS;
    const auto strengths = exhibitPixels({[&] {
                                              onMenu(MENU_FILLED);
                                              return render(eye);
                                          },
                                          [&] {
                                              onMenu(MENU_WIREFRAME);
                                              return render(eye);
                                          }});
    const int floorRow = static_cast<int>(project(eye, 0, 0, -6)[1]);
    const Rows filledUpright = rowsIn(strengths[0], 0, WIDTH, floorRow, true);
    const Rows filledMirrored = rowsIn(strengths[0], 0, WIDTH, floorRow, false);
    const Rows lineUpright = rowsIn(strengths[1], 0, WIDTH, floorRow, true);
    const Rows lineMirrored = rowsIn(strengths[1], 0, WIDTH, floorRow, false);
    // As lines two pixels wide, the upright exhibits keep only the outlines of their faces:
    // for shapes some tens of pixels across, less than half their area.
    EXPECT_LT(lineUpright.count, filledUpright.count / 2);
    // The mirror pass stays filled, and with the floor drawn as lines the reflection is no
    // longer dimmed; it loses only the pixels that the floor's and the upright exhibits' lines
    // cover, a fifth at most.
    EXPECT_GT(lineMirrored.count, filledMirrored.count * 8 / 10);
}

struct LightSwitch {
    int darker = 0, brighter = 0, unchangedBright = 0, total = 0;
    double litBefore = 0, litAfter = 0;
};

// What switching light 0 off does to the pixels of a region of the frame.
LightSwitch switchLightOff(const Frame &on, const Frame &off, int left, int bottom, int right,
                           int top) {
    LightSwitch result;
    for (int y = std::max(bottom, 0); y < std::min(top, HEIGHT); ++y)
        for (int x = std::max(left, 0); x < std::min(right, WIDTH); ++x) {
            const size_t pixel = static_cast<size_t>(y) * WIDTH + x;
            const int before = luminance(on, pixel), after = luminance(off, pixel);
            ++result.total;
            if (after > before + 3) ++result.brighter;
            if (after < before - 3) {
                ++result.darker;
                result.litBefore += before;
                result.litAfter += after;
            }
            if (std::abs(after - before) <= 3 && before > 150) ++result.unchangedBright;
        }
    return result;
}

TEST_F(Composition, LightOffDarkensLitSurfacesButNotFlamesAndClouds) {
    // Facing the right torch from the back of the hall, and looking up at the sky from the start.
    const Camera atTheTorch = {4, 1.5f, -8, 309.2f, 5.8f};
    const Camera atTheSky = {0, 1.5f, 8, 0, 60};
    const Frame torchOn = render(atTheTorch), skyOn = render(atTheSky);
    onMenu(MENU_WHITE_LIGHT);
    const Frame torchOff = render(atTheTorch), skyOff = render(atTheSky);

    double left = WIDTH, right = 0, bottom = HEIGHT, top = 0;
    const double yaw = atTheTorch.yaw * M_PI / 180;
    for (double sx : {-0.2, 0.2})
        for (double sy : {-0.5, 0.5}) {
            const auto corner =
                project(atTheTorch, 7.8 + sx * std::cos(yaw), 2 + sy, -11.1 - sx * std::sin(yaw));
            left = std::min(left, corner[0]), right = std::max(right, corner[0]);
            bottom = std::min(bottom, corner[1]), top = std::max(top, corner[1]);
        }
    const LightSwitch flame =
        switchLightOff(torchOn, torchOff, static_cast<int>(left), static_cast<int>(bottom),
                       static_cast<int>(right) + 1, static_cast<int>(top) + 1);
    const LightSwitch room = switchLightOff(torchOn, torchOff, 0, 0, WIDTH, HEIGHT);
    const LightSwitch sky = switchLightOff(skyOn, skyOff, 0, 0, WIDTH, HEIGHT);
    // Nothing gets brighter; the lit room loses more than half its brightness.
    EXPECT_EQ(room.brighter, 0);
    EXPECT_EQ(sky.brighter, 0);
    EXPECT_GT(room.darker, room.total * 9 / 10);
    EXPECT_LT(room.litAfter, 0.6 * room.litBefore);
    // The flame keeps its brightness, and it is the only thing in that view that does: no
    // pixel outside the flame's rectangle, which holds every pixel its corners reach, stays
    // bright.
    EXPECT_GT(flame.unchangedBright, flame.total / 6);
    EXPECT_EQ(room.unchangedBright - flame.unchangedBright, 0);
    // Looking up, the clouds keep theirs while the walls around them darken.
    EXPECT_GT(sky.unchangedBright, sky.total / 4);
    EXPECT_GT(sky.darker, sky.total / 50);
}

// Every vertex of a capture, found again within 1e-3 wherever it lies.
class VertexIndex {
  public:
    explicit VertexIndex(const std::vector<FbPolygon> &polygons) {
        for (const FbPolygon &polygon : polygons)
            for (const FbVertex &v : polygon)
                byX.emplace(key(v.x), v);
    }
    bool contains(const FbVertex &v) const {
        for (long k = key(v.x) - 1; k <= key(v.x) + 1; ++k) {
            const auto range = byX.equal_range(k);
            for (auto it = range.first; it != range.second; ++it)
                if (std::fabs(it->second.x - v.x) < 1e-3 && std::fabs(it->second.y - v.y) < 1e-3 &&
                    std::fabs(it->second.z - v.z) < 1e-3)
                    return true;
        }
        return false;
    }

  private:
    static long key(float x) { return std::lround(x * 100); }
    std::multimap<long, FbVertex> byX;
};

// How many of a piece's vertices the frame does not contain, drawn upright and mirrored.
std::array<int, 2> missingFrom(const VertexIndex &frame, const std::function<void()> &piece) {
    std::array<int, 2> missing = {0, 0};
    for (int mirrored = 0; mirrored < 2; ++mirrored) {
        const std::vector<FbVertex> vertices = feedbackVertices([&] {
            if (mirrored) glScalef(1, -1, 1);
            piece();
        });
        EXPECT_FALSE(vertices.empty());
        for (const FbVertex &v : vertices)
            if (!frame.contains(v)) ++missing[mirrored];
    }
    return missing;
}

TEST_F(Composition, PlacesTorchesAndExhibitsInBothPasses) {
    placeCamera({0, 1.5f, 8, 30, 0});
    // 43 ticks: the exhibits at 430 - 360 = 70 degrees, the flames at frame 43 mod 8 = 3.
    for (int tick = 0; tick < 43; ++tick)
        onIdle();
    ASSERT_EQ(exhibitAngle, 70);
    ASSERT_EQ(flameFrame, 3);
    const VertexIndex frame(captureFeedback([] { drawFrame(); }));
    struct Piece {
        const char *name;
        std::function<void()> draw;
    };
    const Piece pieces[] = {
        {"right flame",
         [] {
             glTranslatef(8.8f, 1, -20), glTranslatef(-1, 1, 8.9f), glRotatef(30, 0, 1, 0);
             drawFlame(3);
         }},
        {"right bracket",
         [] {
             glTranslatef(8.8f, 1, -20), glTranslatef(-1.1f, 0.7f, 9);
             glCallList(LIST_TORCH_BRACKET);
         }},
        {"left flame",
         [] {
             glTranslatef(-8.8f, 1, -20), glTranslatef(1, 1, 8.95f), glRotatef(30, 0, 1, 0);
             drawFlame(3);
         }},
        {"left bracket",
         [] {
             glTranslatef(-8.8f, 1, -20), glTranslatef(1.1f, 0.7f, 8.85f);
             glRotatef(180, 0, 1, 0);
             glCallList(LIST_TORCH_BRACKET);
         }},
        {"box-built exhibit",
         [] {
             glTranslatef(-2, 1.3f, -6), glRotatef(70, 0, 1, 0), glTranslatef(-0.15f, 0, 0.025f);
             glCallList(LIST_BOX_EXHIBIT);
         }},
        {"lightning sprite",
         [] {
             glTranslatef(0, 1.3f, -6), glRotatef(70, 0, 0, 1);
             glCallList(LIST_LIGHTNING);
         }},
        {"bazooka exhibit",
         [] {
             glTranslatef(2, 1.3f, -6), glRotatef(70, 0, 1, 0), glTranslatef(-0.5f, 0.15f, 0.15f);
             glCallList(LIST_BAZOOKA);
         }},
        {"floor",
         [] {
             glTranslatef(0, 0, 40);
             glCallList(LIST_FLOOR);
         }},
    };
    for (const Piece &piece : pieces) {
        const std::array<int, 2> missing = missingFrom(frame, piece.draw);
        EXPECT_EQ(missing[0], 0) << piece.name << " upright";
        // The floor lies in the mirror plane itself: its mirror image would coincide with it.
        if (std::string(piece.name) != "floor") {
            EXPECT_EQ(missing[1], 0) << piece.name << " mirrored";
        }
    }
}

} // namespace
