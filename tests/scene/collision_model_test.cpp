// The collision model as plain data, with no window: worlds written out here polygon by polygon
// (a box, a stair, a slab, a gap, a rail) and the walker's queries asked of them.
#include "scene/collision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double RADIUS = 0.25;

using Polygons = std::vector<CollisionPolygon>;

CollisionPolygon quad(float a0, float a1, float a2, float b0, float b1, float b2, float c0,
                      float c1, float c2, float d0, float d1, float d2, bool clip = false) {
    return {4, {{a0, a1, a2}, {b0, b1, b2}, {c0, c1, c2}, {d0, d1, d2}}, clip};
}

// A box from (x0, y0, z0) to (x1, y1, z1), every face looking out of it, each a quad.
void addBox(Polygons &out, float x0, float y0, float z0, float x1, float y1, float z1) {
    out.push_back(quad(x0, y1, z0, x0, y1, z1, x1, y1, z1, x1, y1, z0)); // top, +y
    out.push_back(quad(x0, y0, z0, x1, y0, z0, x1, y0, z1, x0, y0, z1)); // bottom, -y
    out.push_back(quad(x0, y0, z1, x1, y0, z1, x1, y1, z1, x0, y1, z1)); // +z
    out.push_back(quad(x0, y0, z0, x0, y1, z0, x1, y1, z0, x1, y0, z0)); // -z
    out.push_back(quad(x1, y0, z0, x1, y1, z0, x1, y1, z1, x1, y0, z1)); // +x
    out.push_back(quad(x0, y0, z0, x0, y0, z1, x0, y1, z1, x0, y1, z0)); // -x
}

// A floor at height 0 from x, z -10 to 10, facing up.
void addFloor(Polygons &out) {
    out.push_back(quad(-10, 0, -10, -10, 0, 10, 10, 0, 10, 10, 0, -10));
}

// ---- The model itself ----

TEST(CollisionModel, FansPolygonsOfAnyCornerCountKeepingTheirWinding) {
    // An octagon of radius 2 about (0, 1, 0), anticlockwise seen from above: six triangles.
    CollisionPolygon octagon{8, {}, false};
    for (int k = 0; k < 8; ++k) {
        const double angle = -k * 6.283185307179586 / 8;
        octagon.corners[k][0] = static_cast<float>(2 * std::cos(angle));
        octagon.corners[k][1] = 1;
        octagon.corners[k][2] = static_cast<float>(2 * std::sin(angle));
    }
    const CollisionModel model = makeCollisionModel({octagon});
    ASSERT_EQ(model.triangles.size(), 6u);
    for (const CollisionTriangle &t : model.triangles) {
        EXPECT_NEAR(t.normal[1], 1, 1e-6);
        EXPECT_FALSE(t.clip);
    }
    EXPECT_NEAR(groundHeight(model, 0, 0, RADIUS, 2), 1, 1e-6);
    EXPECT_NEAR(groundHeight(model, 1.3, -1.3, RADIUS, 2), 1, 1e-6);
    EXPECT_EQ(groundHeight(model, 3, 0, RADIUS, 2), NO_GROUND);
}

TEST(CollisionModel, DropsEdgeOnTrianglesAndKeepsTheClipMark) {
    // Three corners in a row: nothing to meet. Then a clip wall of five corners, two of them in
    // a row along its foot: two triangles left of the three.
    const CollisionPolygon line{3, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false};
    const CollisionPolygon wall{5, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, true};
    const CollisionModel model = makeCollisionModel({line, wall});
    ASSERT_EQ(model.triangles.size(), 2u);
    for (const CollisionTriangle &t : model.triangles) {
        EXPECT_TRUE(t.clip);
        EXPECT_NEAR(t.normal[2], 1, 1e-6);
    }
}

TEST(CollisionModel, GridCoversThePolygonsInUnitCells) {
    Polygons world;
    addBox(world, -2.5f, 0, 1, 3.2f, 1, 4.5f);
    const CollisionModel model = makeCollisionModel(world);
    EXPECT_EQ(model.originX, -2.5f);
    EXPECT_EQ(model.originZ, 1.0f);
    EXPECT_EQ(model.columns, 6); // -2.5 .. 3.5
    EXPECT_EQ(model.rows, 4);    // 1 .. 5
    ASSERT_EQ(model.cellStart.size(), 6u * 4 + 1);
    // Twelve triangles; the top and bottom pairs reach into every cell, the sides into a row or
    // a column of them.
    EXPECT_EQ(model.triangles.size(), 12u);
    for (int cell = 0; cell < 24; ++cell)
        EXPECT_GE(model.cellStart[cell + 1] - model.cellStart[cell], 4) << "cell " << cell;
}

TEST(CollisionModel, AnEmptyWorldHasNoGroundAndBlocksNothing) {
    const CollisionModel model = makeCollisionModel({});
    EXPECT_EQ(model.triangles.size(), 0u);
    EXPECT_EQ(groundHeight(model, 0, 0, RADIUS, 10), NO_GROUND);
    EXPECT_TRUE(cylinderIsFree(model, 0, 0, RADIUS, 0, 2));
    EXPECT_FALSE(enclosedBySolid(model, 0, 1, 0));
    double x = 0, z = 0;
    EXPECT_TRUE(pushOutOfSolids(model, x, z, RADIUS, 0, 2));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(z, 0);
}

// ---- Worlds and what the queries say about them ----

enum WorldKind { BOX, STAIR, SLAB, NARROW_GAP, WIDE_GAP, RAIL };

// BOX: a floor with a box 1 high from x 0 to 2, z 0 to 2.
// STAIR: a floor with three steps climbing toward -z, 0.2 high and 0.4 deep each, x 0 to 1,
//        then a riser of 0.5 to a top at 1.1.
// SLAB: a floor and a slab 0.5 thick whose top is at 3, over x 0 to 4, z 0 to 4.
// NARROW_GAP / WIDE_GAP: two slabs with tops at 1, z -2 to 2, one ending at x 0 and the other
//        starting at x 0.2 (narrow) or x 1 (wide), and nothing below.
// RAIL: a floor and a clip wall 2 high along z = 0 from x -1 to 1.
Polygons makeWorld(WorldKind kind) {
    Polygons world;
    switch (kind) {
    case BOX:
        addFloor(world);
        addBox(world, 0, 0, 0, 2, 1, 2);
        break;
    case STAIR:
        addFloor(world);
        for (int step = 0; step < 3; ++step)
            addBox(world, 0, 0, -0.4f * (step + 1), 1, 0.2f * (step + 1), -0.4f * step);
        addBox(world, 0, 0, -3, 1, 1.1f, -1.2f);
        break;
    case SLAB:
        addFloor(world);
        addBox(world, 0, 2.5f, 0, 4, 3, 4);
        break;
    case NARROW_GAP:
    case WIDE_GAP:
        addBox(world, -4, 0.5f, -2, 0, 1, 2);
        addBox(world, kind == NARROW_GAP ? 0.2f : 1, 0.5f, -2, 4, 1, 2);
        break;
    case RAIL:
        addFloor(world);
        world.push_back(quad(-1, 0, 0, 1, 0, 0, 1, 2, 0, -1, 2, 0, true));
        break;
    }
    return world;
}

struct GroundCase {
    const char *name;
    WorldKind world;
    double x, z, maxY;
    double expected; // NAN: nothing walkable under the disc
};

void PrintTo(const GroundCase &c, std::ostream *os) { *os << c.name; }

const GroundCase GROUND_CASES[] = {
    {"BoxTop", BOX, 1, 1, 1.5, 1},
    {"BoxTopOutOfReachFromTheFloor", BOX, 1, 1, 0.25, 0},
    {"BoxTopReachedByTheDiscsRim", BOX, -0.2, 1, 1.5, 1},
    {"FloorBesideTheBox", BOX, -0.3, 1, 1.5, 0},
    {"FirstStep", STAIR, 0.5, -0.2, 0.25, 0.2},
    {"SecondStepWithinAStepsReach", STAIR, 0.5, -0.35, 0.45, 0.4},
    {"ThirdStep", STAIR, 0.5, -1, 0.85, 0.6},
    {"TopBehindTheRiser", STAIR, 0.5, -2, 1.5, 1.1},
    {"SlabTopFromAbove", SLAB, 2, 2, 4, 3},
    {"FloorUnderTheSlab", SLAB, 2, 2, 1.5, 0},
    {"NarrowGapIsBridgedByTheDisc", NARROW_GAP, 0.1, 0, 2, 1},
    {"WideGapHasNoGround", WIDE_GAP, 0.5, 0, 2, NAN},
    {"WideGapsEdgeIsStillGround", WIDE_GAP, 0.2, 0, 2, 1},
    {"NoOneStandsOnARail", RAIL, 0, 0, 3, 0},
};

class WorldGround : public testing::TestWithParam<GroundCase> {};

TEST_P(WorldGround, IsTheHighestWalkableSurfaceUnderTheDisc) {
    const GroundCase &c = GetParam();
    const CollisionModel model = makeCollisionModel(makeWorld(c.world));
    const float ground = groundHeight(model, c.x, c.z, RADIUS, c.maxY);
    if (std::isnan(c.expected))
        EXPECT_EQ(ground, NO_GROUND);
    else
        EXPECT_NEAR(ground, c.expected, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldGround, testing::ValuesIn(GROUND_CASES),
                         [](const testing::TestParamInfo<GroundCase> &info) {
                             return std::string(info.param.name);
                         });

struct BodyCase {
    const char *name;
    WorldKind world;
    double x, z, low, high; // the body between heights low and high about (x, z)
    bool free;
};

void PrintTo(const BodyCase &c, std::ostream *os) { *os << c.name; }

const BodyCase BODY_CASES[] = {
    {"ClearOfTheBox", BOX, -0.3, 1, 0.25, 1.75, true},
    {"TouchingTheBoxSide", BOX, -0.2, 1, 0.25, 1.75, false},
    {"InsideTheBox", BOX, 1, 1, 0.25, 1.75, false},
    {"OnTheBoxTop", BOX, 1, 1, 1.25, 2.75, true},
    {"AFirstStepIsBelowTheKnee", STAIR, 0.5, 0.1, 0.25, 1.75, true},
    {"TheRiserBlocksFromTheThirdStep", STAIR, 0.5, -1.1, 0.85, 2.35, false},
    {"UnderTheSlabWithRoom", SLAB, 2, 2, 0.25, 1.75, true},
    {"HeadInTheSlab", SLAB, 2, 2, 1.25, 2.75, false},
    {"BesideTheSlabsEdge", SLAB, -0.3, 2, 1.25, 2.75, true},
    {"OverTheNarrowGap", NARROW_GAP, 0.1, 0, 1.25, 2.75, true},
    {"AtTheRail", RAIL, 0, 0.2, 0.25, 1.75, false},
    {"AtTheRailsBack", RAIL, 0, -0.2, 0.25, 1.75, false},
    {"PastTheRailsEnd", RAIL, 1.3, 0, 0.25, 1.75, true},
    {"AboveTheRail", RAIL, 0, 0.1, 2.25, 3.75, true},
};

class WorldBody : public testing::TestWithParam<BodyCase> {};

TEST_P(WorldBody, IsFreeOnlyWhereNoFaceComesWithinTheRadius) {
    const BodyCase &c = GetParam();
    const CollisionModel model = makeCollisionModel(makeWorld(c.world));
    EXPECT_EQ(cylinderIsFree(model, c.x, c.z, RADIUS, c.low, c.high), c.free);
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldBody, testing::ValuesIn(BODY_CASES),
                         [](const testing::TestParamInfo<BodyCase> &info) {
                             return std::string(info.param.name);
                         });

struct PushCase {
    const char *name;
    WorldKind world;
    double x, z, low, high;
    double expectedX, expectedZ;
};

void PrintTo(const PushCase &c, std::ostream *os) { *os << c.name; }

const PushCase PUSH_CASES[] = {
    {"OutOfTheBoxsLeftSide", BOX, -0.1, 1, 0.25, 1.75, -0.25, 1},
    {"OutOfTheBoxsFront", BOX, 1, 2.1, 0.25, 1.75, 1, 2.25},
    // Square away from the corner, whose two faces are equally near.
    {"OutOfTheBoxsCorner", BOX, 2.1, 2.1, 0.25, 1.75, 2.1768, 2.1768},
    {"OffTheRiser", STAIR, 0.5, -1.1, 0.85, 2.35, 0.5, -0.95},
    {"AStepBelowTheKneeStays", STAIR, 0.5, 0.1, 0.25, 1.75, 0.5, 0.1},
    {"OffTheRailsFront", RAIL, 0, 0.1, 0.25, 1.75, 0, 0.25},
    {"OffTheRailsBack", RAIL, 0, -0.1, 0.25, 1.75, 0, -0.25},
    {"UnderTheSlabStays", SLAB, 2, 2, 0.25, 1.75, 2, 2},
};

class WorldPush : public testing::TestWithParam<PushCase> {};

TEST_P(WorldPush, MovesTheBodyOutOfSteepFaces) {
    const PushCase &c = GetParam();
    const CollisionModel model = makeCollisionModel(makeWorld(c.world));
    double x = c.x, z = c.z;
    EXPECT_TRUE(pushOutOfSolids(model, x, z, RADIUS, c.low, c.high));
    EXPECT_NEAR(x, c.expectedX, 1e-3);
    EXPECT_NEAR(z, c.expectedZ, 1e-3);
    EXPECT_TRUE(cylinderIsFree(model, x, z, RADIUS, c.low, c.high));
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldPush, testing::ValuesIn(PUSH_CASES),
                         [](const testing::TestParamInfo<PushCase> &info) {
                             return std::string(info.param.name);
                         });

struct EnclosureCase {
    const char *name;
    WorldKind world;
    double x, y, z;
    bool enclosed;
};

void PrintTo(const EnclosureCase &c, std::ostream *os) { *os << c.name; }

const EnclosureCase ENCLOSURE_CASES[] = {
    {"InsideTheBox", BOX, 1, 0.5, 1, true},
    {"BesideTheBox", BOX, -1, 0.5, 1, false},
    {"InsideTheSlab", SLAB, 2, 2.73, 2, true},
    {"UnderTheSlab", SLAB, 2, 1.23, 2, false},
    {"InsideAStep", STAIR, 0.5, 0.1, -1, true},
    // A clip wall bounds nothing: seen from either side it tells nothing.
    {"BehindTheRail", RAIL, 0, 1, -0.5, false},
    {"InFrontOfTheRail", RAIL, 0, 1, 0.5, false},
};

class WorldEnclosure : public testing::TestWithParam<EnclosureCase> {};

TEST_P(WorldEnclosure, TellsInsideFromOutside) {
    const EnclosureCase &c = GetParam();
    const CollisionModel model = makeCollisionModel(makeWorld(c.world));
    EXPECT_EQ(enclosedBySolid(model, c.x, c.y, c.z), c.enclosed);
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldEnclosure, testing::ValuesIn(ENCLOSURE_CASES),
                         [](const testing::TestParamInfo<EnclosureCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
