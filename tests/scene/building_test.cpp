// The building list piece by piece, each where it stands, in world coordinates (building z + 40).
#include "scene/columns.h"
#include "scene/init.h"
#include "scene/primitives.h"
#include "support/scene_capture.h"

namespace {

// One entry of PIECES. The bounds run from the low x, y, z corner to the high one, so the bridge
// slab's -4, 5, 23.2 and 4, 5.5, 30 make it 8 wide, 0.5 thick and 6.8 deep.
struct BuildingPiece {
    const char *name;
    void (*alone)(); // the piece drawn by itself, to learn how many triangles it sends
    Bounds world;
};

// A wall needs no function to count its triangles. It has a normal instead, because flat bounds
// are the same whichever side the panel faces.
struct WallPiece {
    const char *name;
    Bounds world;
    Vec3f faces;
};

// Also the stride through both captures in the wall loop, so the twelve walls take up 24 triangles
// in all.
constexpr size_t WALL_TRIANGLES = 2;

// These lambdas capture nothing, so they convert to the plain function pointer in BuildingPiece.
// The list is called only when the test runs the lambda, not when the table is built; calling a
// list that does not exist yet would draw nothing and count as zero.
const auto leftGallery = [] { glCallList(LIST_GALLERY_LEFT); };
const auto rightGallery = [] { glCallList(LIST_GALLERY_RIGHT); };
const auto leftStairs = [] { glCallList(LIST_STAIRS_LEFT); };
const auto rightStairs = [] { glCallList(LIST_STAIRS_RIGHT); };
const auto smallColumn = [] { glCallList(LIST_SMALL_COLUMN); };
const auto daisColumn = [] { glCallList(LIST_DAIS_COLUMN); };
const auto portal = [] { glCallList(LIST_PORTAL); };
const auto wingOpening = [] { glCallList(LIST_WING_OPENING); };
const auto cross = [] { glCallList(LIST_CROSS); };
// The size does not matter here, since only the number of triangles is taken from it; the place
// and size of each slab and step are checked against its bounds in the table.
const auto box = [] { drawBox(1, 1, 1); };

// In the order the list sends them, then the walls. Between the cross and the dais the list
// changes the material back to white and binds the steps' texture, which draws nothing.
const BuildingPiece PIECES[] = {
    {"left gallery, lower storey", leftGallery, {-8, 0, 12.4f, -4, 5.5f, 40}},
    {"left gallery, upper storey", leftGallery, {-8, 5.5f, 12.4f, -4, 11, 40}},
    {"left staircase", leftStairs, {-7, 0, 7.7f, -2.2f, 5.5f, 12.2f}},
    {"bridge slab", box, {-4, 5, 23.2f, 4, 5.5f, 30}},
    {"bridge column, front left", smallColumn, {-2.8f, 5.5f, 28.8f, -1.6f, 10.5f, 30}},
    {"bridge column, front right", smallColumn, {1.4f, 5.5f, 28.8f, 2.6f, 10.5f, 30}},
    {"bridge column, back right", smallColumn, {1.4f, 5.5f, 23.2f, 2.6f, 10.5f, 24.4f}},
    {"bridge column, back left", smallColumn, {-2.8f, 5.5f, 23.2f, -1.6f, 10.5f, 24.4f}},
    {"right gallery, lower storey", rightGallery, {4, 0, 12.4f, 8, 5.5f, 40}},
    {"right gallery, upper storey", rightGallery, {4, 5.5f, 12.4f, 8, 11, 40}},
    {"right staircase", rightStairs, {2.2f, 0, 7.7f, 7, 5.5f, 12.2f}},
    {"front portal", portal, {-4, 0, 38, 4, 11, 40}},
    {"inner portal", portal, {-4, 0, 12.2f, 4, 11, 14.2f}},
    // Not quite z 1.9 .. 2.4: the crossbeam reaches 0.001 behind the post and the chains hang
    // 0.002 in front of it.
    {"wooden cross on the dais", cross, {-1, 1, 1.899f, 1, 4, 2.402f}},
    {"dais, upper step", box, {-1, 0.5f, 1, 1, 1, 3}},
    {"dais, lower step", box, {-1.4f, 0, 0.6f, 1.4f, 0.5f, 3.4f}},
    {"dais column, front left", daisColumn, {-2.6f, 0, 3.4f, -1.4f, 5, 4.6f}},
    {"dais column, front right", daisColumn, {1.4f, 0, 3.4f, 2.6f, 5, 4.6f}},
    {"dais column, back right", daisColumn, {1.4f, 0, -0.6f, 2.6f, 5, 0.6f}},
    {"dais column, back left", daisColumn, {-2.6f, 0, -0.6f, -1.4f, 5, 0.6f}},
    {"large column, left wing front", drawLargeColumn, {-18, 0, 10, -16, 11, 12}},
    {"large column, left wing back", drawLargeColumn, {-18, 0, -8, -16, 11, -6}},
    {"left wing opening", wingOpening, {-10, 0, -8, -8, 11, 12}},
    {"large column, right wing front", drawLargeColumn, {16, 0, 10, 18, 11, 12}},
    {"large column, right wing back", drawLargeColumn, {16, 0, -8, 18, 11, -6}},
    {"right wing opening", wingOpening, {8, 0, -8, 10, 11, 12}},
    {"large column, back left", drawLargeColumn, {-8, 0, -20, -6, 11, -18}},
    {"large column, back right", drawLargeColumn, {6, 0, -20, 8, 11, -18}},
};

// The twelve walls, each a panel of two triangles, all facing into the building.
const WallPiece WALLS[] = {
    {"back of the hall, left wall", {-8, 0, -20, -8, 12, -8}, {1, 0, 0}},
    {"back of the hall, right wall", {8, 0, -20, 8, 12, -8}, {-1, 0, 0}},
    {"back wall of the hall", {-8, 0, -20, 8, 12, -20}, {0, 0, 1}},
    {"left wing, back wall", {-18, 0, -8, -8, 12, -8}, {0, 0, 1}},
    {"left wing, front wall", {-18, 0, 12, -8, 12, 12}, {0, 0, -1}},
    {"right wing, back wall", {8, 0, -8, 18, 12, -8}, {0, 0, 1}},
    {"right wing, front wall", {8, 0, 12, 18, 12, 12}, {0, 0, -1}},
    {"left wing, outer wall", {-18, 0, -8, -18, 12, 12}, {1, 0, 0}},
    {"right wing, outer wall, 11 high", {18, 0, -8, 18, 11, 12}, {-1, 0, 0}},
    {"front of the hall, left wall", {-8, 0, 12, -8, 12, 40}, {1, 0, 0}},
    {"front of the hall, right wall", {8, 0, 12, 8, 12, 40}, {-1, 0, 0}},
    {"front wall of the hall", {-8, 0, 40, 8, 12, 40}, {0, 0, -1}},
};

using Building = SceneTest;

TEST_F(Building, EveryPieceStandsInItsPlaceInTheOrderSent) {
    const auto triangles = captureList(LIST_BUILDING);
    // The same list again, with each vertex's normal delivered as its s, t, p. Both captures hold
    // the same triangles in the same order, so one index serves for both.
    const auto normals = captureList(LIST_BUILDING, TexCoords::Normals);
    size_t next = 0;
    for (const BuildingPiece &piece : PIECES) {
        // A piece that is merely misplaced fails alone, as the index still moves on by its own
        // count. A piece with triangles too many or too few in the list shifts every slice after
        // it, so the first name reported is the one to look at.
        const size_t count = triangleCount(piece.alone);
        EXPECT_TRUE(boundsNear(boundsOf(slice(triangles, next, count)), piece.world)) << piece.name;
        next += count;
    }
    for (const WallPiece &wall : WALLS) {
        EXPECT_TRUE(boundsNear(boundsOf(slice(triangles, next, WALL_TRIANGLES)), wall.world))
            << wall.name;
        // Every corner is checked, not just one per triangle: the back wall of the hall needs 0,
        // 0, 1 at all six.
        for (const FbPolygon &triangle : slice(normals, next, WALL_TRIANGLES))
            for (const FbVertex &v : triangle)
                EXPECT_TRUE(near(v.s, wall.faces.x) && near(v.t, wall.faces.y) &&
                            near(v.p, wall.faces.z))
                    << wall.name;
        next += WALL_TRIANGLES;
    }
    // The loops look only at triangles the tables account for, so anything the list sends after
    // the last wall shows up only here.
    EXPECT_EQ(next, triangles.size()) << "triangles after the last wall";
}

TEST_F(Building, SpansTheWholeCross) {
    // This check depends on neither order nor counts. The 12 comes from the walls, as the columns
    // and the right wing's outer wall stop at 11.
    EXPECT_TRUE(boundsNear(boundsOf(captureList(LIST_BUILDING)), {-18, 0, -20, 18, 12, 40}));
}

} // namespace
