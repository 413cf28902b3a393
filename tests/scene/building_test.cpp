// The building list piece by piece against its plan, in world coordinates (building z + 40).
#include "scene/columns.h"
#include "scene/init.h"
#include "scene/primitives.h"
#include "support/scene_capture.h"

namespace {

struct BuildingPiece {
    const char *step;
    void (*alone)(); // the piece drawn by itself, to learn how many triangles it sends
    Bounds world;
};

struct WallPiece {
    const char *step;
    Bounds world;
    Vec3f faces;
};

constexpr size_t WALL_TRIANGLES = 2;

const auto leftGallery = [] { glCallList(LIST_GALLERY_LEFT); };
const auto rightGallery = [] { glCallList(LIST_GALLERY_RIGHT); };
const auto leftStairs = [] { glCallList(LIST_STAIRS_LEFT); };
const auto rightStairs = [] { glCallList(LIST_STAIRS_RIGHT); };
const auto smallColumn = [] { glCallList(LIST_SMALL_COLUMN); };
const auto daisColumn = [] { glCallList(LIST_DAIS_COLUMN); };
const auto portal = [] { glCallList(LIST_PORTAL); };
const auto wingOpening = [] { glCallList(LIST_WING_OPENING); };
const auto cross = [] { glCallList(LIST_CROSS); };
const auto box = [] { drawBox(1, 1, 1); };

// In the order the list sends them: steps 2 to 30 (16 draws nothing), then the walls.
const BuildingPiece PIECES[] = {
    {"2 left gallery, lower", leftGallery, {-8, 0, 12.4f, -4, 5.5f, 40}},
    {"3 left gallery, upper", leftGallery, {-8, 5.5f, 12.4f, -4, 11, 40}},
    {"4 left staircase", leftStairs, {-7, 0, 7.7f, -2.2f, 5.5f, 12.2f}},
    {"5 bridge slab", box, {-4, 5, 23.2f, 4, 5.5f, 30}},
    {"6 bridge column", smallColumn, {-2.8f, 5.5f, 28.8f, -1.6f, 10.5f, 30}},
    {"7 bridge column", smallColumn, {1.4f, 5.5f, 28.8f, 2.6f, 10.5f, 30}},
    {"8 bridge column", smallColumn, {1.4f, 5.5f, 23.2f, 2.6f, 10.5f, 24.4f}},
    {"9 bridge column", smallColumn, {-2.8f, 5.5f, 23.2f, -1.6f, 10.5f, 24.4f}},
    {"10 right gallery, lower", rightGallery, {4, 0, 12.4f, 8, 5.5f, 40}},
    {"11 right gallery, upper", rightGallery, {4, 5.5f, 12.4f, 8, 11, 40}},
    {"12 right staircase", rightStairs, {2.2f, 0, 7.7f, 7, 5.5f, 12.2f}},
    {"13 front portal", portal, {-4, 0, 38, 4, 11, 40}},
    {"14 inner portal", portal, {-4, 0, 12.2f, 4, 11, 14.2f}},
    // The plan rounds this to z 1.9 .. 2.4: the crossbeam reaches 0.001 behind the post and
    // the chains hang 0.002 in front of it.
    {"15 wooden cross", cross, {-1, 1, 1.899f, 1, 4, 2.402f}},
    {"17 dais, upper step", box, {-1, 0.5f, 1, 1, 1, 3}},
    {"18 dais, lower step", box, {-1.4f, 0, 0.6f, 1.4f, 0.5f, 3.4f}},
    {"19 dais column, front left", daisColumn, {-2.6f, 0, 3.4f, -1.4f, 5, 4.6f}},
    {"20 dais column, front right", daisColumn, {1.4f, 0, 3.4f, 2.6f, 5, 4.6f}},
    {"21 dais column, back right", daisColumn, {1.4f, 0, -0.6f, 2.6f, 5, 0.6f}},
    {"22 dais column, back left", daisColumn, {-2.6f, 0, -0.6f, -1.4f, 5, 0.6f}},
    {"23 large column, left wing front", drawLargeColumn, {-18, 0, 10, -16, 11, 12}},
    {"24 large column, left wing back", drawLargeColumn, {-18, 0, -8, -16, 11, -6}},
    {"25 left wing opening", wingOpening, {-10, 0, -8, -8, 11, 12}},
    {"26 large column, right wing front", drawLargeColumn, {16, 0, 10, 18, 11, 12}},
    {"27 large column, right wing back", drawLargeColumn, {16, 0, -8, 18, 11, -6}},
    {"28 right wing opening", wingOpening, {8, 0, -8, 10, 11, 12}},
    {"29 large column, back left", drawLargeColumn, {-8, 0, -20, -6, 11, -18}},
    {"30 large column, back right", drawLargeColumn, {6, 0, -20, 8, 11, -18}},
};

// Steps 31a to 31l, each a panel of two triangles, all facing into the building.
const WallPiece WALLS[] = {
    {"31a hall back, left side", {-8, 0, -20, -8, 12, -8}, {1, 0, 0}},
    {"31b hall back, right side", {8, 0, -20, 8, 12, -8}, {-1, 0, 0}},
    {"31c back wall", {-8, 0, -20, 8, 12, -20}, {0, 0, 1}},
    {"31d left wing, back", {-18, 0, -8, -8, 12, -8}, {0, 0, 1}},
    {"31e left wing, front", {-18, 0, 12, -8, 12, 12}, {0, 0, -1}},
    {"31f right wing, back", {8, 0, -8, 18, 12, -8}, {0, 0, 1}},
    {"31g right wing, front", {8, 0, 12, 18, 12, 12}, {0, 0, -1}},
    {"31h left wing, outer", {-18, 0, -8, -18, 12, 12}, {1, 0, 0}},
    {"31i right wing, outer, 11 high", {18, 0, -8, 18, 11, 12}, {-1, 0, 0}},
    {"31j hall front, left side", {-8, 0, 12, -8, 12, 40}, {1, 0, 0}},
    {"31k hall front, right side", {8, 0, 12, 8, 12, 40}, {-1, 0, 0}},
    {"31l front wall", {-8, 0, 40, 8, 12, 40}, {0, 0, -1}},
};

class Building : public GlTest {
  protected:
    void SetUp() override { loadTestScene(); }
};

TEST_F(Building, EveryPieceStandsWhereThePlanPutsIt) {
    const auto triangles = captureList(LIST_BUILDING);
    const auto normals = captureList(LIST_BUILDING, TexCoords::Normals);
    size_t next = 0;
    for (const BuildingPiece &piece : PIECES) {
        const size_t count = triangleCount(piece.alone);
        EXPECT_TRUE(boundsNear(boundsOf(slice(triangles, next, count)), piece.world)) << piece.step;
        next += count;
    }
    for (const WallPiece &wall : WALLS) {
        EXPECT_TRUE(boundsNear(boundsOf(slice(triangles, next, WALL_TRIANGLES)), wall.world))
            << wall.step;
        for (const FbPolygon &triangle : slice(normals, next, WALL_TRIANGLES))
            for (const FbVertex &v : triangle)
                EXPECT_TRUE(near(v.s, wall.faces.x) && near(v.t, wall.faces.y) &&
                            near(v.p, wall.faces.z))
                    << wall.step;
        next += WALL_TRIANGLES;
    }
    EXPECT_EQ(next, triangles.size()) << "geometry the plan does not hold";
}

TEST_F(Building, SpansTheWholeCross) {
    EXPECT_TRUE(boundsNear(boundsOf(captureList(LIST_BUILDING)), {-18, 0, -20, 18, 12, 40}));
}

} // namespace
