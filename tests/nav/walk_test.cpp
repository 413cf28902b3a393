// Walk mode through the real key and idle callbacks, with the clock in the test's hands: walls,
// the dais, both staircases, the galleries and the bridge, falls, corners and random walks.
#include "app/callbacks.h"
#include "frame/clock.h"
#include "app/gl_state.h"
#include "app/window.h"
#include "nav/camera.h"
#include "nav/keyboard.h"
#include "nav/walk.h"
#include "scene/collision_world.h"
#include "support/building_capture.h"
#include "support/clocked_walk.h"
#include "support/gl_test.h"
#include "support/x_probe.h"

#include <GL/freeglut.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>

namespace {

constexpr double RADIUS = 0.25;
constexpr double EYE_ABOVE_FEET = 1.5;

struct Key {
    bool special;
    int key;
    const char *name;
};

const Key UP = {true, GLUT_KEY_UP, "Up"};
const Key DOWN = {true, GLUT_KEY_DOWN, "Down"};
const Key LEFT = {true, GLUT_KEY_LEFT, "Left"};
const Key RIGHT = {true, GLUT_KEY_RIGHT, "Right"};
const Key STEP_LEFT = {false, 'w', "w"};
const Key STEP_RIGHT = {false, 'x', "x"};
const Key LOOK_UP = {false, 'a', "a"};
const Key LOOK_DOWN = {false, 'q', "q"};
const Key NONE = {false, 0, "nothing"};

void press(const Key &k) {
    if (k.special)
        onSpecialKey(k.key, 320, 240);
    else if (k.key != 0)
        onKey(static_cast<unsigned char>(k.key), 320, 240);
}

void release(const Key &k) {
    if (k.special)
        onSpecialKeyUp(k.key, 320, 240);
    else if (k.key != 0)
        onKeyUp(static_cast<unsigned char>(k.key), 320, 240);
}

// ---- Geometry of the test's own, to judge where the walker has been ----

struct V3 {
    double x, y, z;
};
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator*(double s, V3 a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The building's faces as its lists draw them, read back through feedback mode.
struct Face {
    float v[3][3];
    float minX, minY, minZ, maxX, maxY, maxZ;
};

const std::vector<Face> &buildingFaces() {
    static std::vector<Face> faces;
    if (!faces.empty()) return faces;
    for (const CollisionPolygon &p : captureBuildingPolygons())
        for (int k = 1; k + 1 < p.count; ++k) {
            Face f;
            const int corners[3] = {0, k, k + 1};
            for (int i = 0; i < 3; ++i)
                for (int c = 0; c < 3; ++c)
                    f.v[i][c] = p.corners[corners[i]][c];
            f.minX = std::min({f.v[0][0], f.v[1][0], f.v[2][0]});
            f.maxX = std::max({f.v[0][0], f.v[1][0], f.v[2][0]});
            f.minY = std::min({f.v[0][1], f.v[1][1], f.v[2][1]});
            f.maxY = std::max({f.v[0][1], f.v[1][1], f.v[2][1]});
            f.minZ = std::min({f.v[0][2], f.v[1][2], f.v[2][2]});
            f.maxZ = std::max({f.v[0][2], f.v[1][2], f.v[2][2]});
            faces.push_back(f);
        }
    return faces;
}

V3 corner(const Face &t, int k) { return {t.v[k][0], t.v[k][1], t.v[k][2]}; }

// The point of triangle abc nearest p, by the regions of its corners and edges.
V3 closestOnTriangle(V3 p, V3 a, V3 b, V3 c) {
    const V3 ab = b - a, ac = c - a, ap = p - a;
    const double d1 = dot(ab, ap), d2 = dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const V3 bp = p - b;
    const double d3 = dot(ab, bp), d4 = dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + (d1 / (d1 - d3)) * ab;
    const V3 cp = p - c;
    const double d5 = dot(ab, cp), d6 = dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + (d2 / (d2 - d6)) * ac;
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
        return b + ((d4 - d3) / ((d4 - d3) + (d5 - d6))) * (c - b);
    const double denominator = 1 / (va + vb + vc);
    return a + (vb * denominator) * ab + (vc * denominator) * ac;
}

bool segmentCrosses(V3 from, V3 to, const Face &t) {
    const V3 a = corner(t, 0), e1 = corner(t, 1) - a, e2 = corner(t, 2) - a, d = to - from;
    const V3 h = cross(d, e2);
    const double det = dot(e1, h);
    if (std::fabs(det) < 1e-12) return false;
    const V3 s = from - a;
    const double u = dot(s, h) / det;
    if (u < 0 || u > 1) return false;
    const V3 q = cross(s, e1);
    const double v = dot(d, q) / det;
    if (v < 0 || u + v > 1) return false;
    const double along = dot(e2, q) / det;
    return along > 0 && along < 1;
}

// Whether the nearest face along a horizontal ray from p is seen from behind, in any of four
// directions: so it is from inside a box or a column's open shaft, and from outside the walls.
bool seesABackFace(V3 p) {
    const V3 directions[4] = {{1, 0, 0.01}, {-0.01, 0, 1}, {-1, 0, -0.01}, {0.01, 0, -1}};
    for (const V3 &d : directions) {
        double nearest = 1e9;
        bool behind = false;
        for (const Face &t : buildingFaces()) {
            if (t.minY > p.y || t.maxY < p.y) continue;
            const V3 a = corner(t, 0), e1 = corner(t, 1) - a, e2 = corner(t, 2) - a;
            const V3 h = cross(d, e2);
            const double det = dot(e1, h);
            if (std::fabs(det) < 1e-12) continue;
            const V3 s = p - a;
            const double u = dot(s, h) / det;
            if (u < 0 || u > 1) continue;
            const V3 q = cross(s, e1);
            const double v = dot(d, q) / det;
            if (v < 0 || u + v > 1) continue;
            const double along = dot(e2, q) / det;
            if (along <= 0 || along >= nearest) continue;
            nearest = along;
            behind = dot(cross(e1, e2), d) > 0;
        }
        if (behind) return true;
    }
    return false;
}

// Nearest face to p among all the building's triangles, and which one it is.
double nearestFace(V3 p, double within, std::string &which) {
    double best = 1e9;
    for (const Face &t : buildingFaces()) {
        if (t.minX > p.x + within || t.maxX < p.x - within || t.minY > p.y + within ||
            t.maxY < p.y - within || t.minZ > p.z + within || t.maxZ < p.z - within)
            continue;
        const V3 q = closestOnTriangle(p, corner(t, 0), corner(t, 1), corner(t, 2));
        const double d = std::sqrt(dot(p - q, p - q));
        if (d < best) {
            best = d;
            char text[160];
            std::snprintf(text, sizeof text, "(%g %g %g) (%g %g %g) (%g %g %g)", t.v[0][0],
                          t.v[0][1], t.v[0][2], t.v[1][0], t.v[1][1], t.v[1][2], t.v[2][0],
                          t.v[2][1], t.v[2][2]);
            which = text;
        }
    }
    return best;
}

// The building's plan: the hall, 16 wide from z -20 to 40, and the wings out to x +-18
// between z -8 and 12.
bool insidePlan(double x, double z) {
    const bool hall = x >= -8 && x <= 8 && z >= -20 && z <= 40;
    const bool wings = x >= -18 && x <= 18 && z >= -8 && z <= 12;
    return hall || wings;
}

V3 eye() { return {camera.x, camera.y, camera.z}; }

// Where the walker stands is sound: no face within the radius of its axis at the knee, the
// waist or the eye, not inside any solid, no face crossed by the eye since the last check, feet
// not under the floor, inside the outer walls.
testing::AssertionResult soundPlace(V3 before) {
    const V3 now = eye();
    const double feet = now.y - EYE_ABOVE_FEET;
    if (feet < -1e-4) return testing::AssertionFailure() << "feet under the floor at " << feet;
    if (!insidePlan(now.x, now.z))
        return testing::AssertionFailure() << "outside the building at " << now.x << ", " << now.z;
    for (double up : {0.5, 1.0, EYE_ABOVE_FEET}) {
        std::string which;
        const double d = nearestFace({now.x, feet + up, now.z}, RADIUS, which);
        if (d < RADIUS - 1e-3)
            return testing::AssertionFailure()
                   << "a face " << d << " from the axis " << up << " above the feet at " << now.x
                   << ", " << feet << ", " << now.z << ": " << which;
    }
    // Off the 0.1 grid of the building's heights, so that no ray runs along an edge.
    if (seesABackFace({now.x, feet + 0.987, now.z}))
        return testing::AssertionFailure()
               << "inside a solid at " << now.x << ", " << feet << ", " << now.z;
    for (const Face &t : buildingFaces())
        if (segmentCrosses(before, now, t))
            return testing::AssertionFailure()
                   << "the eye passed through a face between (" << before.x << ", " << before.y
                   << ", " << before.z << ") and (" << now.x << ", " << now.y << ", " << now.z
                   << ")";
    return testing::AssertionSuccess();
}

class Walk : public ClockedWalkTest {
  protected:
    void SetUp() override {
        ClockedWalkTest::SetUp();
        placeCamera({0, 1.5f, 8, 0, 0});
    }

    void startAt(Camera start) {
        placeCamera(start);
        enterWalkMode(programSeconds());
        ASSERT_TRUE(inWalkMode());
    }

    // Runs the idle callback for the given time, one tick per step of the clock.
    void run(double seconds, double step = TEST_TICK, bool checkEveryTick = false) {
        const int ticks = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < ticks; ++i) {
            const V3 before = eye();
            tick(step);
            if (heights.empty() || std::fabs(heights.back() - camera.y) > 1e-3)
                heights.push_back(camera.y);
            lowestEye = std::min(lowestEye, double(camera.y));
            highestEye = std::max(highestEye, double(camera.y));
            if (checkEveryTick) {
                ASSERT_TRUE(soundPlace(before)) << "tick " << i;
            }
        }
    }

    void hold(const Key &k, double seconds, double step = TEST_TICK, bool check = false) {
        press(k);
        run(seconds, step, check);
        release(k);
    }

    double lowestEye = 1e9, highestEye = -1e9;
    std::vector<double> heights; // each eye height the walk stood or fell through, in turn
};

// ---- Scripted walks ----

constexpr double ANY = NAN;

struct Hold {
    Key key;
    double seconds;
    double x, y, z; // where the eye is afterwards; ANY where it does not matter
};

struct Script {
    const char *name;
    Camera start; // the ghost camera when g is pressed
    Hold holds[4];
    double lowestEye, highestEye; // over the whole walk, ANY where it does not matter
    bool rails = true;            // the stairs' open sides railed, as walk mode has them
};

void PrintTo(const Script &s, std::ostream *os) { *os << s.name; }

const Script SCRIPTS[] = {
    {"DaisHeadOnStopsAtTheRadius", {0, 1.5f, 8, 0, 0}, {{UP, 2, 0, 1.5, 3.65}}, 1.5, 1.5},
    {"BackWallHeadOn", {0, 1.5f, -15, 0, 0}, {{UP, 2, 0, 1.5, -19.75}}, 1.5, 1.5},
    {"FrontWallHeadOnThroughThePortal", {0, 1.5f, 36, 180, 0}, {{UP, 2, 0, 1.5, 39.75}}, 1.5, 1.5},
    // 1.83 s to the wall, then 0.67 s sliding at 3 sin 30 = 1.5 units per second.
    {"BackWallAt30DegreesSlides", {0, 1.5f, -15, 30, 0}, {{UP, 2.5, -3.75, 1.5, -19.75}}, 1.5, 1.5},
    // Along the dais front, then stopped by the front left dais column.
    {"DaisAndColumnCorner", {1, 1.5f, 6, 45, 0}, {{UP, 3, -1.15, 1.5, 3.65}}, 1.5, 1.5},
    {"UpTheLeftStaircase",
     {-1.5f, 1.5f, 8.7f, 90, 0},
     {{UP, 1.5, -6, 4.6, 8.7}, {LEFT, 1, -6, 4.6, 8.7}, {UP, 3.8, -6, 7, 20.1}},
     1.5,
     7},
    {"UpTheRightStaircase",
     {1.5f, 1.5f, 8.7f, 270, 0},
     {{UP, 1.5, 6, 4.6, 8.7}, {RIGHT, 1, 6, 4.6, 8.7}, {UP, 3.8, 6, 7, 20.1}},
     1.5,
     7},
    {"DownTheLeftStaircase",
     {-6, 7, 11.7f, 0, 0},
     {{UP, 1, -6, 4.6, 8.7}, {RIGHT, 1, -6, 4.6, 8.7}, {UP, 1.5, -1.5, 1.5, 8.7}},
     1.5,
     7},
    {"AlongTheLeftGallery", {-6, 7, 38, 0, 0}, {{UP, 6, -6, 7, 20}}, 7, 7},
    {"AlongTheRightGallery", {6, 7, 38, 0, 0}, {{UP, 6, 6, 7, 20}}, 7, 7},
    {"AcrossTheBridgeToTheRightWall", {-6, 7, 26.6f, 270, 0}, {{UP, 5, 7.75, 7, 26.6}}, 7, 7},
    {"OffTheLeftGallerysOpenEdge",
     {-6, 7, 20, 270, 0},
     {{UP, 1, -3, ANY, 20}, {NONE, 2, -3, 1.5, 20}},
     1.5,
     7},
    {"OffTheBridgeSide",
     {0, 7, 26.6f, 0, 0},
     {{UP, 2, 0, ANY, 20.6}, {NONE, 2, 0, 1.5, 20.6}},
     1.5,
     7},
    {"OffTheTurnLandingSide",
     {-6, 4.6f, 8.6f, 90, 0},
     {{UP, 1, -9, ANY, 8.6}, {NONE, 2, -9, 1.5, 8.6}},
     1.5,
     4.6,
     false},
    // The rail along the landing's outer side, at x -6.5.
    {"TurnLandingSideRailed",
     {-6, 4.6f, 8.6f, 90, 0},
     {{UP, 1, -6.25, 4.6, 8.6}, {NONE, 1, -6.25, 4.6, 8.6}},
     4.6,
     4.6},
    // Along the front rail at z 8.0 and into the corner with the outer one.
    {"TurnLandingCornerRailed", {-6, 4.6f, 8.6f, 45, 0}, {{UP, 1, -6.25, 4.6, 8.25}}, 4.6, 4.6},
    {"OffTheDais", {0, 2.5f, 2.8f, 180, 0}, {{UP, 1, 0, 1.5, 5.8}}, 1.5, 2.5},
    {"StepsLeftAndRight",
     {0, 1.5f, 5.5f, 0, 0},
     {{STEP_LEFT, 1, -3, 1.5, 5.5}, {STEP_RIGHT, 1, 0, 1.5, 5.5}, {DOWN, 1, 0, 1.5, 8.5}},
     1.5,
     1.5},
};

class ScriptedWalk : public Walk, public testing::WithParamInterface<Script> {};

TEST_P(ScriptedWalk, EndsWhereExpected) {
    const Script &s = GetParam();
    setStairRails(s.rails);
    startAt(s.start);
    lowestEye = highestEye = camera.y;
    heights = {camera.y};
    int n = 0;
    for (const Hold &h : s.holds) {
        if (h.seconds == 0) break;
        ASSERT_NO_FATAL_FAILURE(hold(h.key, h.seconds, TEST_TICK, true));
        SCOPED_TRACE(std::string("after holding ") + h.key.name);
        std::printf("%s, hold %d (%s %g s): eye at %.4f, %.4f, %.4f\n", s.name, ++n, h.key.name,
                    h.seconds, camera.x, camera.y, camera.z);
        if (!std::isnan(h.x)) {
            EXPECT_NEAR(camera.x, h.x, 0.02);
        }
        if (!std::isnan(h.y)) {
            EXPECT_NEAR(camera.y, h.y, 1e-3);
        }
        if (!std::isnan(h.z)) {
            EXPECT_NEAR(camera.z, h.z, 0.02);
        }
    }
    std::string reached;
    for (double h : heights) {
        char text[16];
        std::snprintf(text, sizeof text, "%s%.3f", reached.empty() ? "" : " ", h);
        reached += text;
    }
    std::printf("%s: eye heights from %.4f to %.4f: %s\n", s.name, lowestEye, highestEye,
                reached.c_str());
    RecordProperty("eye_heights", reached);
    RecordProperty("lowest_eye", std::to_string(lowestEye));
    RecordProperty("highest_eye", std::to_string(highestEye));
    EXPECT_NEAR(lowestEye, s.lowestEye, 1e-3);
    EXPECT_NEAR(highestEye, s.highestEye, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Walks, ScriptedWalk, testing::ValuesIn(SCRIPTS),
                         [](const testing::TestParamInfo<Script> &info) {
                             return std::string(info.param.name);
                         });

// ---- Stepping sideways off a flight ----

struct SideStep {
    const char *name;
    Camera start; // standing mid-flight, facing up it
    Key key;
    double seconds;
    bool rails;
    double x, y, z; // where the eye ends, after standing a further two seconds
};

void PrintTo(const SideStep &s, std::ostream *os) { *os << s.name; }

// Mid-flight: on the first flights at z 10.1 the feet stand on the tread at 4.5; on the second
// flights at x -+4 on the one at 1.7. Railed, the body stops one radius short of the flight's
// edge (x -+5.5 on the first flights, z 9.2 on the second ones); unrailed, it walks off and falls
// to the floor.
const SideStep SIDE_STEPS[] = {
    {"LeftFirstFlightRailed", {-6, 6, 10.1f, 180, 0}, STEP_LEFT, 1, true, -5.75, 6, 10.1},
    {"LeftFirstFlightOpen", {-6, 6, 10.1f, 180, 0}, STEP_LEFT, 1, false, -3, 1.5, 10.1},
    {"RightFirstFlightRailed", {6, 6, 10.1f, 180, 0}, STEP_RIGHT, 1, true, 5.75, 6, 10.1},
    {"RightFirstFlightOpen", {6, 6, 10.1f, 180, 0}, STEP_RIGHT, 1, false, 3, 1.5, 10.1},
    {"LeftSecondFlightRailed", {-4, 3.2f, 8.7f, 90, 0}, STEP_LEFT, 0.5, true, -4, 3.2, 8.95},
    {"LeftSecondFlightOpen", {-4, 3.2f, 8.7f, 90, 0}, STEP_LEFT, 0.5, false, -4, 1.5, 10.2},
    {"RightSecondFlightRailed", {4, 3.2f, 8.7f, 270, 0}, STEP_RIGHT, 0.5, true, 4, 3.2, 8.95},
    {"RightSecondFlightOpen", {4, 3.2f, 8.7f, 270, 0}, STEP_RIGHT, 0.5, false, 4, 1.5, 10.2},
};

class SideStepWalk : public Walk, public testing::WithParamInterface<SideStep> {};

TEST_P(SideStepWalk, IsStoppedByTheRailOrFallsWithout) {
    const SideStep &s = GetParam();
    setStairRails(s.rails);
    startAt(s.start);
    ASSERT_NEAR(camera.y, s.start.y, 1e-3) << "not standing on the tread";
    lowestEye = highestEye = camera.y;
    ASSERT_NO_FATAL_FAILURE(hold(s.key, s.seconds, TEST_TICK, true));
    ASSERT_NO_FATAL_FAILURE(run(2, TEST_TICK, true));
    std::printf("%s: eye at %.4f, %.4f, %.4f, lowest %.4f\n", s.name, camera.x, camera.y, camera.z,
                lowestEye);
    EXPECT_NEAR(camera.x, s.x, 0.02);
    EXPECT_NEAR(camera.y, s.y, 1e-3);
    EXPECT_NEAR(camera.z, s.z, 0.02);
    // A railed walker never dropped on the way.
    if (s.rails) {
        EXPECT_NEAR(lowestEye, s.start.y, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, SideStepWalk, testing::ValuesIn(SIDE_STEPS),
                         [](const testing::TestParamInfo<SideStep> &info) {
                             return std::string(info.param.name);
                         });

// ---- Corners at full speed ----

struct Corner {
    const char *name;
    Camera start;
    double tick; // seconds per idle call; 0.25 is the longest the walker takes in one
    double x, z; // where the walker comes to rest
};

void PrintTo(const Corner &c, std::ostream *os) { *os << c.name; }

const Corner CORNERS[] = {
    {"BackWallAndColumnFineTicks", {-3, 1.5f, -17, 45, 0}, TEST_TICK, -5.75, -19.75},
    {"BackWallAndColumnCoarseTicks", {-3, 1.5f, -17, 45, 0}, 0.25, -5.75, -19.75},
    {"DaisAndColumnCoarseTicks", {1, 1.5f, 6, 45, 0}, 0.25, -1.15, 3.65},
    {"GalleryDoorFrameAndWallCoarseTicks", {-6, 7, 37, 135, 0}, 0.25, -7.75, 38.75},
};

class CornerWalk : public Walk, public testing::WithParamInterface<Corner> {};

TEST_P(CornerWalk, HeldForLongStaysOutsideEverySolid) {
    const Corner &c = GetParam();
    startAt(c.start);
    const float eyeHeight = camera.y;
    ASSERT_NO_FATAL_FAILURE(hold(UP, 20, c.tick, true));
    std::printf("%s: at rest at %.4f, %.4f, %.4f\n", c.name, camera.x, camera.y, camera.z);
    EXPECT_NEAR(camera.x, c.x, 0.02);
    EXPECT_NEAR(camera.z, c.z, 0.02);
    EXPECT_EQ(camera.y, eyeHeight);
}

INSTANTIATE_TEST_SUITE_P(Walks, CornerWalk, testing::ValuesIn(CORNERS),
                         [](const testing::TestParamInfo<Corner> &info) {
                             return std::string(info.param.name);
                         });

// ---- Random walks ----

struct RandomStart {
    const char *name;
    Camera start;
    unsigned seed;
};

void PrintTo(const RandomStart &r, std::ostream *os) { *os << r.name; }

const RandomStart RANDOM_STARTS[] = {
    {"FromTheStart", {0, 1.5f, 8, 0, 0}, 11},
    {"FromTheLeftGallery", {-6, 7, 30, 90, 0}, 12},
    {"FromTheBridge", {0, 7, 26.6f, 0, 0}, 13},
    {"FromTheRightTurnLanding", {6, 4.6f, 8.6f, 180, 0}, 14},
    {"FromTheBackSection", {0, 1.5f, -14, 0, 0}, 15},
};

constexpr int RANDOM_TICKS = 3000;

class RandomWalk : public Walk, public testing::WithParamInterface<RandomStart> {};

TEST_P(RandomWalk, NeverInsideASolidUnderTheFloorOrOutside) {
    const RandomStart &r = GetParam();
    const Key keys[] = {UP, DOWN, LEFT, RIGHT, STEP_LEFT, STEP_RIGHT, LOOK_UP, LOOK_DOWN};
    bool down[8] = {};
    std::mt19937 rng(r.seed);
    std::uniform_int_distribution<int> anyKey(0, 7), oneIn(1, 6);
    std::uniform_real_distribution<double> tick(1.0 / 240, 0.3);
    startAt(r.start);
    for (int i = 0; i < RANDOM_TICKS; ++i) {
        if (oneIn(rng) == 1) {
            const int k = anyKey(rng);
            down[k] ? release(keys[k]) : press(keys[k]);
            down[k] = !down[k];
        }
        const double seconds = tick(rng);
        ASSERT_NO_FATAL_FAILURE(run(seconds, seconds, true)) << "tick " << i;
    }
    std::printf("%s: ends at %.3f, %.3f, %.3f, eye from %.3f to %.3f\n", r.name, camera.x, camera.y,
                camera.z, lowestEye, highestEye);
}

INSTANTIATE_TEST_SUITE_P(Walks, RandomWalk, testing::ValuesIn(RANDOM_STARTS),
                         [](const testing::TestParamInfo<RandomStart> &info) {
                             return std::string(info.param.name);
                         });

// ---- Switching, speed and keys ----

struct Toggle {
    const char *name;
    Camera ghost;
    float walkingEye; // eye height in walk mode
};

void PrintTo(const Toggle &t, std::ostream *os) { *os << t.name; }

const Toggle TOGGLES[] = {
    {"AtTheStart", {0, 1.5f, 8, 0, 0}, 1.5f},
    {"TurnedAndLookingUp", {1, 1.5f, 5, 30, 10}, 1.5f},
    {"AboveTheDais", {0, 1.5f, 2.8f, 200, -20}, 2.5f},
    {"OverTheFootPlate", {-2.4f, 1.5f, 7.9f, 90, 0}, 1.6f},
    {"UnderTheBridge", {0, 1.5f, 26.6f, 0, 0}, 1.5f},
};

class ToggleTwice : public Walk, public testing::WithParamInterface<Toggle> {};

TEST_P(ToggleTwice, GivesTheGhostCameraAndKeyRepeatBackExactly) {
    const Toggle &t = GetParam();
    placeCamera(t.ghost);
    ASSERT_EQ(glutDeviceGet(GLUT_DEVICE_IGNORE_KEY_REPEAT), 0);
    onKey('g', 320, 240);
    EXPECT_TRUE(inWalkMode());
    EXPECT_EQ(glutDeviceGet(GLUT_DEVICE_IGNORE_KEY_REPEAT), 1);
    EXPECT_NEAR(camera.y, t.walkingEye, 1e-4);
    EXPECT_EQ(camera.x, t.ghost.x);
    EXPECT_EQ(camera.z, t.ghost.z);
    onKey('G', 320, 240);
    EXPECT_FALSE(inWalkMode());
    EXPECT_EQ(glutDeviceGet(GLUT_DEVICE_IGNORE_KEY_REPEAT), 0);
    EXPECT_EQ(camera.x, t.ghost.x);
    EXPECT_EQ(camera.y, t.ghost.y);
    EXPECT_EQ(camera.z, t.ghost.z);
    EXPECT_EQ(camera.yaw, t.ghost.yaw);
    EXPECT_EQ(camera.pitch, t.ghost.pitch);
}

INSTANTIATE_TEST_SUITE_P(Walks, ToggleTwice, testing::ValuesIn(TOGGLES),
                         [](const testing::TestParamInfo<Toggle> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(Walk, AfterWalkingTheKeysStepAsInGhostModeAgain) {
    startAt({0, 1.5f, 8, 0, 0});
    hold(UP, 1);
    onKey('g', 0, 0);
    ASSERT_FALSE(inWalkMode());
    const Camera before = camera;
    run(1);
    EXPECT_EQ(camera.z, before.z); // the clock no longer moves anything
    onSpecialKey(GLUT_KEY_UP, 0, 0);
    EXPECT_FLOAT_EQ(camera.z, before.z - 0.25f);
    onSpecialKeyUp(GLUT_KEY_UP, 0, 0);
    onKey('w', 0, 0);
    EXPECT_NEAR(camera.x, before.x - 0.25f, 1e-6);
    onKeyUp('w', 0, 0);
    onSpecialKey(GLUT_KEY_LEFT, 0, 0);
    EXPECT_FLOAT_EQ(camera.yaw, 1);
    run(1);
    EXPECT_FLOAT_EQ(camera.yaw, 1);
    EXPECT_EQ(camera.y, 1.5f);
}

TEST_F(Walk, HeldKeysMoveAndTurnAtASteadyRateWhateverTheRepeats) {
    startAt({0, 1.5f, 8, 180, 0});
    press(UP);
    for (int i = 0; i < 8; ++i) {
        press(UP); // what a key repeat would deliver
        run(0.125);
    }
    release(UP);
    EXPECT_NEAR(camera.z, 11, 1e-4);
    run(1);
    EXPECT_NEAR(camera.z, 11, 1e-4);
    hold(LEFT, 0.5);
    EXPECT_FLOAT_EQ(camera.yaw, 225);
    hold(RIGHT, 1);
    EXPECT_FLOAT_EQ(camera.yaw, 135);
    hold(LOOK_UP, 0.25);
    EXPECT_FLOAT_EQ(camera.pitch, 22.5f);
    hold(LOOK_DOWN, 2);
    EXPECT_FLOAT_EQ(camera.pitch, -90);
    // Forward and sideways at once go at the same speed as either alone.
    startAt({0, 1.5f, -10, 0, 0});
    press(UP);
    press(STEP_RIGHT);
    run(1);
    EXPECT_NEAR(std::hypot(camera.x - 0, camera.z + 10), 3, 1e-4);
}

TEST_F(Walk, ShiftReleasedBeforeTheLetterStillStopsTheStep) {
    startAt({0, 1.5f, 5.5f, 0, 0});
    onKey('W', 0, 0);
    run(0.5);
    onKeyUp('w', 0, 0);
    run(0.5);
    EXPECT_NEAR(camera.x, -1.5, 1e-4);
}

struct Placement {
    const char *name;
    Camera ghost;
    double withinOf; // the free place found lies this close to the ghost's place
};

void PrintTo(const Placement &p, std::ostream *os) { *os << p.name; }

const Placement PLACEMENTS[] = {
    {"InsideADaisColumn", {-2, 1.5f, 4, 0, 0}, 1.0},
    {"InsideAGalleryDoorFrame", {-7.5f, 1.5f, 39.5f, 0, 0}, 1.0},
    {"InsideTheCrossPost", {0, 1.5f, 2.15f, 0, 0}, 1.0},
    {"BeyondTheFrontWall", {0, 1.5f, 45, 0, 0}, 5.3},
    {"FarOutside", {60, 1.5f, 0, 0, 0}, 42.3},
};

class EnteringWalkMode : public Walk, public testing::WithParamInterface<Placement> {};

TEST_P(EnteringWalkMode, FromInsideASolidStandsAtTheNearestFreePlace) {
    const Placement &p = GetParam();
    startAt(p.ghost);
    std::printf("%s: placed at %.3f, %.3f, %.3f\n", p.name, camera.x, camera.y, camera.z);
    EXPECT_TRUE(soundPlace(eye()));
    EXPECT_LE(std::hypot(camera.x - p.ghost.x, camera.z - p.ghost.z), p.withinOf);
    // Standing, not falling: time changes nothing.
    const Camera placed = camera;
    run(1, TEST_TICK, true);
    EXPECT_EQ(camera.x, placed.x);
    EXPECT_EQ(camera.y, placed.y);
    EXPECT_EQ(camera.z, placed.z);
}

INSTANTIATE_TEST_SUITE_P(Walks, EnteringWalkMode, testing::ValuesIn(PLACEMENTS),
                         [](const testing::TestParamInfo<Placement> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(Walk, TheStartIsAStandingPlace) {
    startAt({0, 1.5f, 8, 0, 0});
    EXPECT_EQ(camera.x, 0.0f);
    EXPECT_EQ(camera.y, 1.5f);
    EXPECT_EQ(camera.z, 8.0f);
    // On the floor itself, not on anything lying on it.
    std::vector<CollisionPolygon> building = buildingPolygons();
    addStairRails(building);
    EXPECT_EQ(placeWalker(makeCollisionModel(building), {0, 1.5f, 8, 0, 0}).feet, 0.0);
}

TEST_F(Walk, KeyReleasesDoNothingInGhostMode) {
    const Camera before = camera;
    onKeyUp('w', 0, 0);
    onSpecialKeyUp(GLUT_KEY_UP, 0, 0);
    onKeyUp('g', 0, 0);
    EXPECT_FALSE(inWalkMode());
    EXPECT_EQ(std::memcmp(&camera, &before, sizeof camera), 0);
}

// ---- The picture from the upper gallery ----

// With VORANDEL_PICTURE_DIR set, the view is also written there as walk-gallery.png.
class WalkPicture : public Walk {
  protected:
    void SetUp() override {
        // The picture is read back from the X server: no other window may cover this one.
        usePrivateDisplay();
        Walk::SetUp();
        initGlState(WINDOW_WIDTH, WINDOW_HEIGHT);
    }
};

TEST_F(WalkPicture, FromTheUpperGalleryAfterClimbingTheLeftStaircase) {
    startAt({-1.5f, 1.5f, 8.7f, 90, 0});
    hold(UP, 1.5);
    hold(LEFT, 1);
    hold(UP, 3.8);
    // Half right, toward the bridge and the far gallery, and a little down.
    hold(LEFT, 0.5);
    hold(LOOK_DOWN, 0.125);
    ASSERT_NEAR(camera.y, 7, 1e-3);
    std::vector<unsigned char> rgb;
    size_t lit = 0;
    for (int attempt = 0; attempt < 100 && (rgb.empty() || lit < rgb.size() / 6); ++attempt) {
        glutMainLoopEvent();
        onDisplay();
        glFinish();
        rgb = grabScreen(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
        lit = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            lit += rgb[i] + rgb[i + 1] + rgb[i + 2] > 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Floor, galleries and bridge fill more than half of the view; the sky above is dark.
    EXPECT_GT(lit, rgb.size() / 6);
    const char *dir = std::getenv("VORANDEL_PICTURE_DIR");
    if (!dir) return;
    const std::string ppm = std::string(dir) + "/walk-gallery.ppm";
    FILE *file = std::fopen(ppm.c_str(), "wb");
    ASSERT_NE(file, nullptr) << ppm;
    std::fprintf(file, "P6\n%d %d\n255\n", WINDOW_WIDTH, WINDOW_HEIGHT);
    std::fwrite(rgb.data(), 1, rgb.size(), file);
    std::fclose(file);
    const std::string png = std::string(dir) + "/walk-gallery.png";
    EXPECT_EQ(std::system(("convert '" + ppm + "' '" + png + "'").c_str()), 0);
    std::remove(ppm.c_str());
}

} // namespace
