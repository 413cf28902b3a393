// The walk step as a function, with no window: a walker on small worlds of the test's own, what
// is held, a time, and where the feet and the eye end; how long a fall from a known height takes.
#include "nav/walk.h"
#include "scene/collision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double TICK = 1.0 / 64; // exact in binary, so held times add up exactly
constexpr double SPEED = 3.0;     // units a second, walking
constexpr double TURN = 90.0;     // degrees a second, turning or looking
constexpr double RADIUS = 0.25;   // of the walker's body
constexpr double EYE = 1.5;       // above the feet
constexpr double GRAVITY = 9.81;  // units per second squared
const double ROOT_HALF = std::sqrt(0.5);

// ---- Worlds of the test's own ----

struct Point {
    float x, y, z;
};

// A four-cornered face whose front looks along `out`: the corners are put in the order that
// makes it so, whichever order they came in.
CollisionPolygon face(Point a, Point b, Point c, Point d, Point out) {
    const float e1[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    const float e2[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
    const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                        e1[0] * e2[1] - e1[1] * e2[0]};
    const bool along = n[0] * out.x + n[1] * out.y + n[2] * out.z > 0;
    const Point corners[4] = {a, along ? b : d, c, along ? d : b};
    CollisionPolygon p = {4, {}, false};
    for (int i = 0; i < 4; ++i) {
        p.corners[i][0] = corners[i].x;
        p.corners[i][1] = corners[i].y;
        p.corners[i][2] = corners[i].z;
    }
    return p;
}

// A floor at height y over x and z from -size to size.
void addFloor(std::vector<CollisionPolygon> &w, float y, float size) {
    w.push_back(
        face({-size, y, -size}, {size, y, -size}, {size, y, size}, {-size, y, size}, {0, 1, 0}));
}

// A solid box, every face looking out of it.
void addBox(std::vector<CollisionPolygon> &w, float x0, float x1, float y0, float y1, float z0,
            float z1) {
    w.push_back(face({x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}, {0, 1, 0}));
    w.push_back(face({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, {0, -1, 0}));
    w.push_back(face({x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}, {-1, 0, 0}));
    w.push_back(face({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, {1, 0, 0}));
    w.push_back(face({x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}, {0, 0, -1}));
    w.push_back(face({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {0, 0, 1}));
}

enum World { FLOOR, WALL, STAIR_STEP, HIGH_STEP, PLATFORM };

// Each a floor at 0 with one thing on it, ahead of a walker at the origin looking along -z.
CollisionModel makeWorld(World which) {
    std::vector<CollisionPolygon> w;
    addFloor(w, 0, 20);
    switch (which) {
    case FLOOR: break;
    case WALL: addBox(w, -10, 10, 0, 4, -3, -2); break;           // its face at z -2
    case STAIR_STEP: addBox(w, -10, 10, 0, 0.2f, -10, -1); break; // a stair's rise
    case HIGH_STEP: addBox(w, -10, 10, 0, 0.5f, -10, -1); break;  // twice the climb
    case PLATFORM: addBox(w, -10, 10, 0, 3, -1, 5); break;        // its edge at z -1
    }
    return makeCollisionModel(w);
}

// ---- {place, held, time} -> feet and eye ----

constexpr double ANY = NAN;

struct StepCase {
    const char *name;
    World world;
    Camera place; // where the walker enters; it stands on what is under its eye
    HeldInput held;
    double seconds;
    double x, feet, z, yaw, pitch; // where it ends
    double groundDistance;         // walked on the ground; ANY where it does not matter
    bool blocked;                  // some tick moved it less than 99 % of the way it asked
    bool landed;
};

void PrintTo(const StepCase &c, std::ostream *os) { *os << c.name; }

// Whether a tick moved the walker less than 99 % of the way it asked along the way it asked:
// the asked way at full walking speed, or a share of it, after the tick's turn.
bool tickBlocked(const Walker &from, const Walker &to, const HeldInput &held) {
    const double yaw = to.eye.yaw * M_PI / 180;
    // Ahead is -z at yaw 0 and left -x; both turn left as the yaw grows.
    const double wantX = -held.forward * std::sin(yaw) - held.left * std::cos(yaw);
    const double wantZ = -held.forward * std::cos(yaw) + held.left * std::sin(yaw);
    const double length = std::hypot(wantX, wantZ);
    if (length == 0) return false;
    const double asked = SPEED * std::min(1.0, std::hypot(held.forward, held.left)) * TICK;
    const double along =
        ((to.eye.x - from.eye.x) * wantX + (to.eye.z - from.eye.z) * wantZ) / length;
    return along < 0.99 * asked;
}

const HeldInput NOTHING = {0, 0, 0, 0};
const HeldInput FORWARD = {1, 0, 0, 0};
const HeldInput BACK = {-1, 0, 0, 0};
const HeldInput FORWARD_AND_LEFT = {1, 1, 0, 0};
const HeldInput STEP_RIGHT = {0, -1, 0, 0};
const HeldInput TURN_LEFT = {0, 0, 1, 0};
const HeldInput TURN_RIGHT = {0, 0, -1, 0};
const HeldInput LOOK_DOWN = {0, 0, 0, -1};

// The walker's front is one radius from what stops it; a fall of h takes sqrt(2 h / g).
const StepCase STEP_CASES[] = {
    {"StandsStill", FLOOR, {0, 1.5f, 0, 0, 0}, NOTHING, 1, 0, 0, 0, 0, 0, 0, false, false},
    {"WalksForward",
     FLOOR,
     {0, 1.5f, 0, 0, 0},
     FORWARD,
     1,
     0,
     0,
     -SPEED,
     0,
     0,
     SPEED,
     false,
     false},
    {"WalksBackFacingLeft",
     FLOOR,
     {0, 1.5f, 0, 90, 0},
     BACK,
     0.5,
     SPEED / 2,
     0,
     0,
     90,
     0,
     SPEED / 2,
     false,
     false},
    {"StepsRight",
     FLOOR,
     {0, 1.5f, 0, 0, 0},
     STEP_RIGHT,
     1,
     SPEED,
     0,
     0,
     0,
     0,
     SPEED,
     false,
     false},
    // Forward and sideways at once, no faster than either alone.
    {"ForwardAndLeftTogether",
     FLOOR,
     {0, 1.5f, 0, 0, 0},
     FORWARD_AND_LEFT,
     1,
     -SPEED *ROOT_HALF,
     0,
     -SPEED *ROOT_HALF,
     0,
     0,
     SPEED,
     false,
     false},
    {"TurnsLeft", FLOOR, {0, 1.5f, 0, 0, 0}, TURN_LEFT, 0.5, 0, 0, 0, TURN / 2, 0, 0, false, false},
    {"TurnsRightPastNorth",
     FLOOR,
     {0, 1.5f, 0, 10, 0},
     TURN_RIGHT,
     0.5,
     0,
     0,
     0,
     360 + 10 - TURN / 2,
     0,
     0,
     false,
     false},
    {"LooksDownNoFurtherThanStraightDown",
     FLOOR,
     {0, 1.5f, 0, 0, 0},
     LOOK_DOWN,
     2,
     0,
     0,
     0,
     0,
     -90,
     0,
     false,
     false},
    {"StoppedByAWall",
     WALL,
     {0, 1.5f, 0, 0, 0},
     FORWARD,
     1,
     0,
     0,
     -2 + RADIUS,
     0,
     0,
     2 - RADIUS,
     true,
     false},
    {"ClimbsAStairStep",
     STAIR_STEP,
     {0, 1.5f, 0, 0, 0},
     FORWARD,
     1,
     0,
     0.2,
     -SPEED,
     0,
     0,
     ANY,
     false,
     false},
    {"StoppedByAStepTooHigh",
     HIGH_STEP,
     {0, 1.5f, 0, 0, 0},
     FORWARD,
     1,
     0,
     0,
     -1 + RADIUS,
     0,
     0,
     1 - RADIUS,
     true,
     false},
    // Off the edge at z -1 - RADIUS, then a fall of 3, then on along the floor.
    {"WalksOffAPlatformAndLands",
     PLATFORM,
     {0, 4.5f, 0, 0, 0},
     FORWARD,
     2,
     0,
     0,
     -2 * SPEED,
     0,
     0,
     ANY,
     false,
     true},
    // Entering above the platform's top, the walker stands on it.
    {"StandsOnWhatIsUnderTheEye",
     PLATFORM,
     {0, 5, 2, 0, 0},
     NOTHING,
     1,
     0,
     3,
     2,
     0,
     0,
     0,
     false,
     false},
};

class WalkerStep : public testing::TestWithParam<StepCase> {};

TEST_P(WalkerStep, EndsWhereTheWorldLetsIt) {
    const StepCase &c = GetParam();
    const CollisionModel world = makeWorld(c.world);
    Walker w = placeWalker(world, c.place);
    double walked = 0;
    bool blocked = false, landed = false;
    for (long i = std::lround(c.seconds / TICK); i > 0; --i) {
        const WalkStep s = stepWalker(w, world, c.held, TICK);
        blocked = blocked || tickBlocked(w, s.walker, c.held);
        w = s.walker;
        walked += s.groundDistance;
        landed = landed || s.landed;
    }
    EXPECT_NEAR(w.eye.x, c.x, 0.01);
    EXPECT_NEAR(w.eye.z, c.z, 0.01);
    EXPECT_NEAR(w.feet, c.feet, 1e-4);
    EXPECT_NEAR(w.eye.y, c.feet + EYE, 1e-4);
    EXPECT_NEAR(w.eye.yaw, c.yaw, 1e-3);
    EXPECT_NEAR(w.eye.pitch, c.pitch, 1e-3);
    if (!std::isnan(c.groundDistance)) {
        EXPECT_NEAR(walked, c.groundDistance, 0.01);
    }
    EXPECT_EQ(blocked, c.blocked);
    EXPECT_EQ(landed, c.landed);
    EXPECT_TRUE(w.grounded);
}

INSTANTIATE_TEST_SUITE_P(Worlds, WalkerStep, testing::ValuesIn(STEP_CASES),
                         [](const testing::TestParamInfo<StepCase> &info) {
                             return std::string(info.param.name);
                         });

// Off a platform's edge: the ground walked is the way along its top and along the floor after
// the landing, never the way covered in the air. Ticks of 1/60 s, which no fall time divides.
TEST(WalkerStepFall, CountsNoGroundWhileFalling) {
    const CollisionModel world = makeWorld(PLATFORM);
    Walker w = placeWalker(world, {0, 4.5f, 0, 0, 0});
    ASSERT_NEAR(w.feet, 3, 1e-4);
    const double seconds = 2, tick = 1.0 / 60;
    double walked = 0, inAir = 0;
    for (long i = std::lround(seconds / tick); i > 0; --i) {
        const WalkStep s = stepWalker(w, world, FORWARD, tick);
        if (!s.walker.grounded || !w.grounded) inAir += tick;
        w = s.walker;
        walked += s.groundDistance;
    }
    // Standing while any of the body is over the top: off it at 1 + RADIUS; a fall of 3 takes
    // sqrt(2 * 3 / g) seconds, at walking speed all the while.
    const double onTop = 1 + RADIUS;
    const double falling = SPEED * std::sqrt(2 * 3 / GRAVITY);
    EXPECT_NEAR(-w.eye.z, SPEED * seconds, 0.01);
    EXPECT_NEAR(walked, SPEED * seconds - falling, 0.06) << "on top " << onTop;
    EXPECT_NEAR(inAir, falling / SPEED, 0.05);
}

// The step is a function: the same walker, world, keys and time give the same walker.
TEST(WalkerStepRepeated, GivesTheSameWalkerEachTime) {
    const CollisionModel world = makeWorld(STAIR_STEP);
    const Walker w = placeWalker(world, {0.3f, 1.5f, 0.2f, 20, 0});
    const WalkStep a = stepWalker(w, world, FORWARD_AND_LEFT, 0.2);
    const WalkStep b = stepWalker(w, world, FORWARD_AND_LEFT, 0.2);
    EXPECT_EQ(a.walker.eye.x, b.walker.eye.x);
    EXPECT_EQ(a.walker.eye.z, b.walker.eye.z);
    EXPECT_EQ(a.walker.feet, b.walker.feet);
    EXPECT_GT(std::hypot(a.walker.eye.x - w.eye.x, a.walker.eye.z - w.eye.z), 0.5);
}

// The ghost passes through the wall that stops the walker, at its own height.
TEST(GhostStep, PassesThroughEverythingAtItsHeight) {
    Camera eye = {0, 1.5f, 0, 0, 0};
    for (int i = 0; i < 64; ++i)
        eye = stepGhost(eye, FORWARD, TICK);
    EXPECT_NEAR(eye.z, -SPEED, 1e-4);
    EXPECT_EQ(eye.y, 1.5f);
    EXPECT_EQ(eye.x, 0.0f);
}

// An easing ghost (reduced motion) gathers speed over half a second and loses it over another,
// moving and turning as it goes: held for a second or more it ends as far as a ghost that starts
// and stops at once, a tick's worth of the full speed for every tick held.
struct Ease {
    const char *name;
    HeldInput held;
    int ticksHeld;
    double z, yaw; // where the eye ends, the test's own arithmetic
};

const Ease EASES[] = {
    {"ForwardOneSecond", {1, 0, 0, 0}, 64, -SPEED, 0},
    {"ForwardTwoSeconds", {1, 0, 0, 0}, 128, -2 * SPEED, 0},
    {"TurnOneSecond", {0, 0, 1, 0}, 64, 0, TURN},
    // Released before full speed: up for 16 ticks (1/32 more a tick), down for 16.
    {"ForwardAQuarterSecond", {1, 0, 0, 0}, 16, -SPEED *TICK *(16 * 17 / 2 + 15 * 16 / 2) / 32, 0},
};

TEST(GhostStep, EasesInAndOutOverHalfASecond) {
    for (const Ease &e : EASES) {
        Camera eye = {0, 1.5f, 0, 0, 0};
        GhostPace pace = {0, 0, 0, 0};
        double firstMove = -1, lastMove = 0;
        for (int tick = 1; tick <= e.ticksHeld + 40; ++tick) {
            pace = easeGhostPace(pace, tick <= e.ticksHeld ? e.held : NOTHING, TICK);
            const Camera next = stepGhost(eye, pace, TICK);
            const double moved = std::fabs(next.z - eye.z) + std::fabs(next.yaw - eye.yaw);
            if (firstMove < 0) firstMove = moved;
            if (moved > 0) lastMove = tick;
            eye = next;
        }
        const double fullTick = (e.held.forward ? SPEED : TURN) * TICK;
        EXPECT_NEAR(firstMove, fullTick / 32, 1e-5) << e.name << ": a 32nd of full speed at first";
        EXPECT_EQ(lastMove, e.ticksHeld + (e.ticksHeld < 32 ? e.ticksHeld - 1 : 31)) << e.name;
        EXPECT_NEAR(eye.z, e.z, 1e-4) << e.name;
        EXPECT_NEAR(eye.yaw, e.yaw, 1e-3) << e.name;
        EXPECT_EQ(eye.x, 0.0f) << e.name;
    }
}

// ---- Falls ----

struct Fall {
    const char *name;
    double height; // of the feet above the floor, at rest
};

void PrintTo(const Fall &f, std::ostream *os) { *os << f.name; }

const Fall FALLS[] = {
    {"OneUnit", 1.0},
    {"FromTheTurnLanding", 3.1},
    {"FromTheGalleries", 5.5},
    {"FromHigh", 20.0},
};

class FallTime : public testing::TestWithParam<Fall> {};

TEST_P(FallTime, LandsAfterTheTimeGravityGives) {
    const Fall &f = GetParam();
    const CollisionModel world = makeWorld(FLOOR);
    // At rest in the air, over the floor.
    Walker w = {{0, static_cast<float>(f.height + EYE), 0, 0, 0}, f.height, 0, false};
    const double expected = std::sqrt(2 * f.height / GRAVITY);
    double t = 0, landingSpeed = 0;
    bool landed = false;
    while (!landed && t < 2 * expected + 1) {
        const WalkStep s = stepWalker(w, world, NOTHING, TICK);
        w = s.walker;
        t += TICK;
        landed = s.landed;
        landingSpeed = s.landingSpeed;
    }
    std::printf("%s: landed after %.4f s (%.4f s by gravity) at %.3f units a second\n", f.name, t,
                expected, landingSpeed);
    ASSERT_TRUE(landed);
    EXPECT_NEAR(t, expected, TICK);
    EXPECT_NEAR(landingSpeed, GRAVITY * expected, GRAVITY * TICK);
    EXPECT_EQ(w.feet, 0.0);
    EXPECT_EQ(w.eye.y, static_cast<float>(EYE));
}

INSTANTIATE_TEST_SUITE_P(Heights, FallTime, testing::ValuesIn(FALLS),
                         [](const testing::TestParamInfo<Fall> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
