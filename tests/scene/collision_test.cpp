// The building's collision model: its own triangles in world coordinates as captured from its
// lists, the ground under a disc, what blocks a standing body, the GL state and lists left as
// they were, and the stair rails.
#include "scene/collision.h"
#include "scene/collision_world.h"
#include "scene/init.h"
#include "support/building_capture.h"
#include "support/scene_capture.h"

#include <GL/gl.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

constexpr double RADIUS = 0.25;

class Collision : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        loadTestScene();
        model = makeCollisionModel(captureBuildingPolygons());
    }
    CollisionModel model;
};

// A triangle as a sorted triple of corners rounded to a thousandth, so both captures compare.
using TriangleKey = std::array<long, 9>;

TriangleKey keyOf(const float v[3][3]) {
    std::array<std::array<long, 3>, 3> corners;
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c)
            corners[k][c] = std::lround(v[k][c] * 1000.0);
    std::sort(corners.begin(), corners.end());
    TriangleKey key;
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c)
            key[k * 3 + c] = corners[k][c];
    return key;
}

std::map<TriangleKey, int> countByKey(const std::vector<FbPolygon> &polygons) {
    std::map<TriangleKey, int> counts;
    for (const FbPolygon &p : polygons) {
        const float v[3][3] = {
            {p[0].x, p[0].y, p[0].z}, {p[1].x, p[1].y, p[1].z}, {p[2].x, p[2].y, p[2].z}};
        ++counts[keyOf(v)];
    }
    return counts;
}

TEST_F(Collision, HoldsTheBuildingAndItsFloorInWorldCoordinatesButNotTheChains) {
    // What the frame draws: list 14, and list 7 under the building's shift of 40 along z.
    const std::vector<FbPolygon> drawn = captureDrawing([] {
        glCallList(LIST_BUILDING);
        glTranslatef(0, 0, 40);
        glCallList(LIST_FLOOR);
    });
    ASSERT_EQ(drawn.size(), 2562u);
    std::map<TriangleKey, int> unmatched = countByKey(drawn);
    for (const CollisionTriangle &t : model.triangles) {
        auto found = unmatched.find(keyOf(t.v));
        ASSERT_NE(found, unmatched.end())
            << "not drawn: (" << t.v[0][0] << ", " << t.v[0][1] << ", " << t.v[0][2] << ")";
        if (--found->second == 0) unmatched.erase(found);
    }
    EXPECT_EQ(model.triangles.size(), 2538u);
    // Left out: two chains of three links, each link a quad drawn on both sides, all hanging
    // just in front of the cross at z 2.4, under its beam.
    int left = 0;
    for (const auto &[key, count] : unmatched) {
        left += count;
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(key[k * 3 + 0], -1000);
            EXPECT_LE(key[k * 3 + 0], 1000);
            EXPECT_GE(key[k * 3 + 1], 1800);
            EXPECT_LE(key[k * 3 + 1], 3200);
            EXPECT_GE(key[k * 3 + 2], 2400);
            EXPECT_LE(key[k * 3 + 2], 2410);
        }
    }
    EXPECT_EQ(left, 24);
}

TEST_F(Collision, NormalsFollowTheWinding) {
    int up = 0, down = 0;
    for (const CollisionTriangle &t : model.triangles) {
        const double length = std::sqrt(t.normal[0] * t.normal[0] + t.normal[1] * t.normal[1] +
                                        t.normal[2] * t.normal[2]);
        ASSERT_NEAR(length, 1, 1e-5);
        up += t.normal[1] > 0.999f;
        down += t.normal[1] < -0.999f;
    }
    // Every box has as many faces looking up as down; the floor adds six looking up.
    EXPECT_EQ(up - down, 6);
}

TEST_F(Collision, GridOfUnitCellsCoversTheBuilding) {
    EXPECT_EQ(model.originX, -18.0f);
    EXPECT_EQ(model.originZ, -20.0f);
    EXPECT_EQ(model.columns, 37);
    EXPECT_EQ(model.rows, 61);
    ASSERT_EQ(model.cellStart.size(), 37u * 61 + 1);
    // The back wall (z -20, x -8 .. 8) is listed in every cell along it.
    const size_t cell = static_cast<size_t>(0) * 37 + 18; // x 0 .. 1, z -20 .. -19
    bool backWall = false;
    for (int k = model.cellStart[cell]; k < model.cellStart[cell + 1]; ++k) {
        const CollisionTriangle &t = model.triangles[model.cellTriangles[k]];
        backWall = backWall || (t.minZ == -20 && t.maxZ == -20 && t.minX == -8 && t.maxX == 8);
    }
    EXPECT_TRUE(backWall);
}

struct GroundCase {
    const char *name;
    double x, z, maxY;
    double expected; // NAN: nothing walkable there
};

void PrintTo(const GroundCase &c, std::ostream *os) { *os << c.name; }

const GroundCase GROUND_CASES[] = {
    {"FloorAtTheStart", 0, 8, 1.5, 0},
    {"FloorInTheLeftWing", -13, 2, 1.5, 0},
    {"DaisTop", 0, 2, 1.5, 1},
    {"DaisLowerStepBelowTheTop", 0, 3.3, 0.75, 0.5},
    {"FootPlate", -2.4, 7.9, 1, 0.1},
    {"LowestStairOverTheFootPlate", -2.55, 8.7, 1, 0.3},
    {"TurnLanding", -6, 8.6, 4, 3.1},
    {"TopLanding", -6, 11.7, 6, 5.5},
    {"GapBetweenTopLandingAndGallery", -6, 12.3, 6, 5.5},
    {"UpperLeftGallery", -6, 20, 10, 5.5},
    {"UpperRightGallery", 6, 20, 10, 5.5},
    {"Bridge", 0, 26.6, 10, 5.5},
    {"UnderTheBridge", 0, 26.6, 1.5, 0},
    {"LargeColumnBase", -16.1, 10.1, 1.5, 1},
    {"BeyondTheFrontWall", 0, 41, 10, NAN},
};

class Ground : public Collision, public testing::WithParamInterface<GroundCase> {};

TEST_P(Ground, IsTheHighestWalkableSurfaceUnderTheDisc) {
    const GroundCase &c = GetParam();
    const float ground = groundHeight(model, c.x, c.z, RADIUS, c.maxY);
    if (std::isnan(c.expected))
        EXPECT_EQ(ground, NO_GROUND);
    else
        EXPECT_NEAR(ground, c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, Ground, testing::ValuesIn(GROUND_CASES),
                         [](const testing::TestParamInfo<GroundCase> &info) {
                             return std::string(info.param.name);
                         });

struct PushCase {
    const char *name;
    double x, z, feet;
    double expectedX, expectedZ;
};

void PrintTo(const PushCase &c, std::ostream *os) { *os << c.name; }

const PushCase PUSH_CASES[] = {
    {"OpenFloorStays", 0, 8, 0, 0, 8},
    {"FrontWall", 0, 39.9, 0, 0, 39.75},
    {"BackWallAndCornerColumn", -5.9, -19.9, 0, -5.75, -19.75},
    {"DaisFrontFromTheFloor", 0, 3.5, 0, 0, 3.65},
    {"DaisFrontIsBelowAWalkerOnTheLowerStep", 0, 3.3, 0.5, 0, 3.3},
    {"RightWingOuterWall", 17.9, 0, 0, 17.75, 0},
    {"GalleryWallUpstairs", -7.9, 20, 5.5, -7.75, 20},
    {"StairTooHighAhead", -4.4, 8.0, 0, -4.4, 7.95},
    {"StairBoxCorner", -4.5, 8.0, 0, -4.5, 7.95},
};

class Push : public Collision, public testing::WithParamInterface<PushCase> {};

TEST_P(Push, MovesTheBodyOutOfSteepFaces) {
    const PushCase &c = GetParam();
    double x = c.x, z = c.z;
    EXPECT_TRUE(pushOutOfSolids(model, x, z, RADIUS, c.feet + 0.25, c.feet + 1.75));
    EXPECT_NEAR(x, c.expectedX, 1e-3);
    EXPECT_NEAR(z, c.expectedZ, 1e-3);
    EXPECT_TRUE(cylinderIsFree(model, x, z, RADIUS, c.feet + 0.25, c.feet + 1.75));
}

INSTANTIATE_TEST_SUITE_P(Faces, Push, testing::ValuesIn(PUSH_CASES),
                         [](const testing::TestParamInfo<PushCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(Collision, InsideTheSolidsNoBodyIsFree) {
    // Under the second flight of the left staircase a step crosses the body.
    EXPECT_FALSE(cylinderIsFree(model, -4.5, 8.7, RADIUS, 0.25, 1.75));
    // Standing on the top landing, nothing is in the way.
    EXPECT_TRUE(cylinderIsFree(model, -6, 11.7, RADIUS, 5.75, 7.25));
    // The cross's post stands on the dais.
    EXPECT_FALSE(cylinderIsFree(model, 0, 2.15, RADIUS, 1.25, 2.75));
}

struct EnclosureCase {
    const char *name;
    double x, y, z;
    bool enclosed;
};

void PrintTo(const EnclosureCase &c, std::ostream *os) { *os << c.name; }

const EnclosureCase ENCLOSURE_CASES[] = {
    {"OpenHall", 0, 1.23, 8, false},
    {"UpperGallery", -6, 6.73, 20, false},
    {"InsideTheSmallColumnsShaft", -2, 2.23, 4, true},
    {"InsideTheLargeColumnsShaft", -17, 5.23, 10.9, true},
    {"InsideADoorFramesPier", -7.5, 1.23, 39.5, true},
    {"InsideTheDaisLowerStep", 0, 0.23, 3.2, true},
    {"BeyondTheFrontWall", 0, 1.23, 41, true},
    {"BesideTheHallInTheOpen", 12, 1.23, 25, true},
};

class Enclosure : public Collision, public testing::WithParamInterface<EnclosureCase> {};

TEST_P(Enclosure, TellsInsideFromOutside) {
    const EnclosureCase &c = GetParam();
    EXPECT_EQ(enclosedBySolid(model, c.x, c.y, c.z), c.enclosed);
}

INSTANTIATE_TEST_SUITE_P(Places, Enclosure, testing::ValuesIn(ENCLOSURE_CASES),
                         [](const testing::TestParamInfo<EnclosureCase> &info) {
                             return std::string(info.param.name);
                         });

// A body standing at a tread's edge: the rails stop it there, and leave the middle of each tread
// and the galleries' open edges as they were.
struct RailCase {
    const char *name;
    double x, z, feet;
    bool blockedByRails;
};

void PrintTo(const RailCase &c, std::ostream *os) { *os << c.name; }

const RailCase RAIL_CASES[] = {
    {"FirstFlightMiddle", -6, 10.1, 4.5, false},
    {"FirstFlightOuterSide", -6.4, 10.1, 4.5, true},
    {"FirstFlightInnerSide", -5.6, 10.1, 4.5, true},
    {"RightFirstFlightOuterSide", 6.4, 10.1, 4.5, true},
    {"SecondFlightMiddle", -4, 8.7, 1.7, false},
    {"SecondFlightFrontSide", -4, 8.3, 1.7, true},
    {"SecondFlightBackSide", -4, 9.1, 1.7, true},
    {"RightSecondFlightBackSide", 4, 9.1, 1.7, true},
    {"TurnLandingMiddle", -6, 8.6, 3.1, false},
    {"TurnLandingOuterSide", -6.4, 8.6, 3.1, true},
    {"TurnLandingFront", -6, 8.1, 3.1, true},
    {"RightTurnLandingFront", 6, 8.1, 3.1, true},
    {"TopLandingMiddle", -6, 11.7, 5.5, false},
    {"TopLandingOuterEnd", -6.9, 11.7, 5.5, true},
    {"TopLandingInnerEnd", -5.1, 11.7, 5.5, true},
    {"GalleryOpenEdge", -4.1, 20, 5.5, false},
    {"RightGalleryOpenEdge", 4.1, 20, 5.5, false},
    {"FootPlateBesideTheFlight", -2.4, 7.85, 0.1, false},
    {"FloorUnderTheFirstFlight", -6.4, 10.6, 0, false},
};

class Rails : public Collision, public testing::WithParamInterface<RailCase> {};

TEST_P(Rails, StopABodyAtTheStairsOpenSidesOnly) {
    const RailCase &c = GetParam();
    std::vector<CollisionPolygon> polygons = captureBuildingPolygons();
    addStairRails(polygons);
    const CollisionModel railed = makeCollisionModel(polygons);
    const double low = c.feet + 0.25, high = c.feet + 1.75;
    EXPECT_TRUE(cylinderIsFree(model, c.x, c.z, RADIUS, low, high)) << "without rails";
    EXPECT_EQ(cylinderIsFree(railed, c.x, c.z, RADIUS, low, high), !c.blockedByRails);
    // Rails are not solids: inside and outside are told as before, and nobody stands on them.
    EXPECT_EQ(enclosedBySolid(railed, c.x, c.feet + 1.23, c.z),
              enclosedBySolid(model, c.x, c.feet + 1.23, c.z));
    EXPECT_EQ(groundHeight(railed, c.x, c.z, RADIUS, c.feet + 0.25),
              groundHeight(model, c.x, c.z, RADIUS, c.feet + 0.25));
}

INSTANTIATE_TEST_SUITE_P(StairSides, Rails, testing::ValuesIn(RAIL_CASES),
                         [](const testing::TestParamInfo<RailCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(Collision, BuildingLeavesGlStateAndTheChainListAsTheyWere) {
    const std::vector<FbPolygon> chainBefore = captureList(LIST_CHAIN);
    ASSERT_EQ(chainBefore.size(), 4u);
    // The menu's wireframe mode is on: faces still come out as triangles.
    glPolygonMode(GL_FRONT, GL_LINE);
    glEnable(GL_CULL_FACE);
    const std::vector<GLfloat> viewport = getFloats(GL_VIEWPORT, 4);
    const std::vector<GLfloat> projection = getFloats(GL_PROJECTION_MATRIX, 16);
    const std::vector<GLfloat> modelview = getFloats(GL_MODELVIEW_MATRIX, 16);
    const GLint modelviewDepth = getInteger(GL_MODELVIEW_STACK_DEPTH);
    const GLint projectionDepth = getInteger(GL_PROJECTION_STACK_DEPTH);
    EXPECT_EQ(makeCollisionModel(captureBuildingPolygons()).triangles.size(), 2538u);
    EXPECT_EQ(getInteger(GL_RENDER_MODE), GL_RENDER);
    EXPECT_EQ(getInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(getInteger(GL_MODELVIEW_STACK_DEPTH), modelviewDepth);
    EXPECT_EQ(getInteger(GL_PROJECTION_STACK_DEPTH), projectionDepth);
    EXPECT_EQ(getFloats(GL_PROJECTION_MATRIX, 16), projection);
    EXPECT_EQ(getFloats(GL_MODELVIEW_MATRIX, 16), modelview);
    EXPECT_EQ(getFloats(GL_VIEWPORT, 4), viewport);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    const std::vector<GLfloat> polygonMode = getFloats(GL_POLYGON_MODE, 2);
    EXPECT_EQ(polygonMode[0], GL_LINE);
    glPolygonMode(GL_FRONT, GL_FILL);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const std::vector<FbPolygon> chainAfter = captureList(LIST_CHAIN);
    ASSERT_EQ(chainAfter.size(), chainBefore.size());
    for (size_t i = 0; i < chainAfter.size(); ++i)
        for (size_t k = 0; k < chainAfter[i].size(); ++k) {
            EXPECT_EQ(chainAfter[i][k].x, chainBefore[i][k].x);
            EXPECT_EQ(chainAfter[i][k].y, chainBefore[i][k].y);
            EXPECT_EQ(chainAfter[i][k].z, chainBefore[i][k].z);
            EXPECT_EQ(chainAfter[i][k].s, chainBefore[i][k].s);
            EXPECT_EQ(chainAfter[i][k].t, chainBefore[i][k].t);
        }
}

} // namespace

namespace {

// The walker's building comes from the table written at build time; it must meet a walker as the
// lists GL draws do: the same ground and the same free places all over the plan.
bool touchesTheGrid(double at) {
    // The building's corners lie on a 0.05 grid; a disc whose edge touches one counts a face or
    // not by the last bit of rounding.
    for (double edge : {at - RADIUS, at, at + RADIUS})
        if (std::fabs(edge / 0.05 - std::round(edge / 0.05)) < 0.02) return true;
    return false;
}

TEST_F(Collision, TheProgramsTableIsTheBuildingGlDraws) {
    const CollisionModel table = makeCollisionModel(buildingPolygons());
    EXPECT_EQ(table.triangles.size(), 2538u);
    int samples = 0;
    for (double x = -20.03; x < 20; x += 0.037) {
        if (touchesTheGrid(x)) continue;
        for (double z = -49.07; z < 20; z += 0.41) {
            if (touchesTheGrid(z)) continue;
            ++samples;
            for (double top : {1.0, 3.5, 8.0})
                ASSERT_NEAR(groundHeight(table, x, z, RADIUS, top),
                            groundHeight(model, x, z, RADIUS, top), 1e-4)
                    << "at " << x << ", " << z << " below " << top;
            for (double feet : {0.0, 5.5})
                ASSERT_EQ(cylinderIsFree(table, x, z, RADIUS, feet + 0.25, feet + 1.75),
                          cylinderIsFree(model, x, z, RADIUS, feet + 0.25, feet + 1.75))
                    << "at " << x << ", " << z << " on " << feet;
        }
    }
    EXPECT_GT(samples, 10000);
}

} // namespace
