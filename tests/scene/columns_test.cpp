// Octagonal shafts, the small and large columns, and the three door frames with their chamfers.
#include "scene/columns.h"
#include "scene/init.h"
#include "support/scene_capture.h"

#include <cmath>
#include <string>

namespace {

struct ShaftCase {
    const char *name;
    void (*draw)();
    float side, height;
    float startS[8]; // s at each face's start; it falls by `side` across the face
};

void PrintTo(const ShaftCase &c, std::ostream *out) { *out << c.name; }

const ShaftCase SHAFTS[] = {
    {"Small", drawSmallColumnShaft, 0.3f, 4.2f, {0.3f, 0.6f, 0.9f, 0.3f, 0.6f, 0.9f, 0.3f, 0.3f}},
    {"Large", drawLargeColumnShaft, 0.5f, 9, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},
};

class Shaft : public SceneTest, public ::testing::WithParamInterface<ShaftCase> {};

TEST_P(Shaft, EightOutwardFacesClosingTheOctagon) {
    const ShaftCase &c = GetParam();
    const float s = c.side, h = c.height, r = s / std::sqrt(2.0f);
    const auto faces = captureDrawing(c.draw);
    const auto normals = captureDrawing(c.draw, TexCoords::Normals);
    ASSERT_EQ(faces.size(), 16u);
    EXPECT_TRUE(boundsNear(boundsOf(faces), {-r, 0, -(s + 2 * r), s + r, h, 0}));
    // The eighth face ends at the origin, where the first begins.
    EXPECT_TRUE(
        sameVertexSet(slice(faces, 14, 2), {{0, 0, 0}, {0, h, 0}, {-r, 0, -r}, {-r, h, -r}}));
    const float centreX = s / 2, centreZ = -(s / 2 + r);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE("face " + std::to_string(k + 1));
        const Bounds b = boundsOf(slice(faces, 2 * k, 2));
        const float midX = (b.minX + b.maxX) / 2, midZ = (b.minZ + b.maxZ) / 2;
        for (const FbPolygon &triangle : slice(normals, 2 * k, 2))
            for (const FbVertex &v : triangle) {
                EXPECT_NEAR(std::hypot(v.s, v.p), 1, GEOMETRY_TOLERANCE);
                EXPECT_NEAR(v.t, 0, GEOMETRY_TOLERANCE);
                // Outward: along the line from the octagon's centre to the face's middle.
                EXPECT_NEAR(v.s * (midZ - centreZ) - v.p * (midX - centreX), 0, 1e-3);
                EXPECT_GT(v.s * (midX - centreX) + v.p * (midZ - centreZ), 0);
            }
        // The image repeats once per unit up the shaft, with t falling from bottom to top.
        float minS = 1e9f, maxS = -1e9f;
        for (const FbPolygon &triangle : slice(faces, 2 * k, 2))
            for (const FbVertex &v : triangle) {
                EXPECT_NEAR(v.t, h - v.y, GEOMETRY_TOLERANCE);
                minS = std::min(minS, v.s), maxS = std::max(maxS, v.s);
            }
        EXPECT_NEAR(minS, c.startS[k] - s, GEOMETRY_TOLERANCE);
        EXPECT_NEAR(maxS, c.startS[k], GEOMETRY_TOLERANCE);
    }
}

INSTANTIATE_TEST_SUITE_P(Both, Shaft, ::testing::ValuesIn(SHAFTS),
                         [](const auto &info) { return std::string(info.param.name); });

struct ColumnCase {
    const char *name;
    std::function<void()> draw;
    Bounds whole, shaft;
};

void PrintTo(const ColumnCase &c, std::ostream *out) { *out << c.name; }

// The shaft runs from the top of the base to the underside of the capital.
const float SMALL_R = 0.3f / std::sqrt(2.0f), LARGE_R = 0.5f / std::sqrt(2.0f);
const Bounds SMALL_SHAFT = {0.45f - SMALL_R, 0.4f, -0.25f - 0.3f - 2 * SMALL_R,
                            0.75f + SMALL_R, 4.6f, -0.25f};
const ColumnCase COLUMNS[] = {
    {"SmallList", [] { glCallList(LIST_SMALL_COLUMN); }, {0, 0, -1.2f, 1.2f, 5, 0}, SMALL_SHAFT},
    {"DaisList", [] { glCallList(LIST_DAIS_COLUMN); }, {0, 0, -1.2f, 1.2f, 5, 0}, SMALL_SHAFT},
    {"Large",
     drawLargeColumn,
     {0, 0, -2, 2, 11, 0},
     {0.75f - LARGE_R, 1, -0.5f - 0.5f - 2 * LARGE_R, 1.25f + LARGE_R, 10, -0.5f}},
};

class Column : public SceneTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(Column, BaseShaftAndCapitalStack) {
    const ColumnCase &c = GetParam();
    const auto triangles = captureDrawing(c.draw);
    ASSERT_EQ(triangles.size(), 12u + 16u + 12u);
    EXPECT_TRUE(boundsNear(boundsOf(triangles), c.whole));
    EXPECT_TRUE(boundsNear(boundsOf(slice(triangles, 0, 12)),
                           {0, 0, c.whole.minZ, c.whole.maxX, c.shaft.minY, 0}));
    EXPECT_TRUE(boundsNear(boundsOf(slice(triangles, 12, 16)), c.shaft));
    EXPECT_TRUE(boundsNear(boundsOf(slice(triangles, 28, 12)),
                           {0, c.shaft.maxY, c.whole.minZ, c.whole.maxX, c.whole.maxY, 0}));
}

INSTANTIATE_TEST_SUITE_P(All, Column, ::testing::ValuesIn(COLUMNS),
                         [](const auto &info) { return std::string(info.param.name); });

using Columns = SceneTest;

TEST_F(Columns, DaisColumnHoldsTheSmallColumnsGeometry) {
    const auto small = captureList(LIST_SMALL_COLUMN);
    const auto dais = captureList(LIST_DAIS_COLUMN);
    ASSERT_EQ(small.size(), dais.size());
    for (size_t i = 0; i < small.size(); ++i)
        for (size_t k = 0; k < 3; ++k) {
            const FbVertex &a = small[i][k], &b = dais[i][k];
            EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.s == b.s && a.t == b.t);
        }
}

// Pier, first chamfer, lintel, pier, second chamfer; each chamfer a triangle, a sloped quad
// and a triangle.
constexpr size_t FIRST_CHAMFER = 12, SECOND_CHAMFER = 12 + 4 + 12 + 12, CHAMFER_TRIANGLES = 4;

struct FrameCase {
    const char *name;
    int list;
    Bounds bounds;
    Vec3f firstCorner, secondCorner; // the opening's corners K
    Vec3f firstLegs, secondLegs;     // the legs' ends from K, along the pier and the lintel
    Vec3f through;                   // the frame's thickness, along the passage
    Vec3f firstSlope;                // the side the first sloped face looks toward
};

void PrintTo(const FrameCase &c, std::ostream *out) { *out << c.name; }

const FrameCase FRAMES[] = {
    {"Doorway",
     LIST_DOORWAY,
     {0, 0, -1, 4, 5, 0},
     {1, 4, 0},
     {3, 4, 0},
     {0.5f, -0.5f, 0},
     {-0.5f, -0.5f, 0},
     {0, 0, -1},
     {1, -1, 0}},
    {"Portal",
     LIST_PORTAL,
     {0, 0, -2, 8, 11, 0},
     {2, 9, 0},
     {6, 9, 0},
     {1, -1, 0},
     {-1, -1, 0},
     {0, 0, -2},
     {1, -1, 0}},
    {"WingOpening",
     LIST_WING_OPENING,
     {0, 0, -20, 2, 11, 0},
     {0, 9, -2},
     {0, 9, -18},
     {0, -2, -2},
     {0, -2, 2},
     {2, 0, 0},
     {0, -1, -1}},
};

class DoorFrame : public SceneTest, public ::testing::WithParamInterface<FrameCase> {};

// The six corners of the prism in a corner K: legs along y and along the lintel, then through.
std::vector<Vec3f> chamferCorners(Vec3f k, Vec3f legs, Vec3f through) {
    const Vec3f pier = {k.x, k.y + legs.y, k.z};
    const Vec3f lintel = {k.x + legs.x, k.y, k.z + legs.z};
    std::vector<Vec3f> corners = {k, pier, lintel};
    for (int i = 0; i < 3; ++i)
        corners.push_back({corners[i].x + through.x, corners[i].y, corners[i].z + through.z});
    return corners;
}

TEST_P(DoorFrame, PiersLintelAndTwoChamfers) {
    const FrameCase &c = GetParam();
    const auto triangles = captureList(c.list);
    ASSERT_EQ(triangles.size(), 3u * 12u + 2u * CHAMFER_TRIANGLES);
    EXPECT_TRUE(boundsNear(boundsOf(triangles), c.bounds));
    const auto first = chamferCorners(c.firstCorner, c.firstLegs, c.through);
    const auto second = chamferCorners(c.secondCorner, c.secondLegs, c.through);
    EXPECT_TRUE(sameVertexSet(slice(triangles, FIRST_CHAMFER, CHAMFER_TRIANGLES), first));
    EXPECT_TRUE(sameVertexSet(slice(triangles, SECOND_CHAMFER, CHAMFER_TRIANGLES), second));
    // Its first end is the triangle at the opening's face, the right angle in K.
    EXPECT_TRUE(sameVertexSet(slice(triangles, FIRST_CHAMFER, 1), {first[0], first[1], first[2]}));
}

TEST_P(DoorFrame, ChamfersKeepThePiersDownwardNormal) {
    const auto normals = captureList(GetParam().list, TexCoords::Normals);
    ASSERT_EQ(normals.size(), 3u * 12u + 2u * CHAMFER_TRIANGLES);
    for (size_t first : {FIRST_CHAMFER, SECOND_CHAMFER})
        for (const FbPolygon &triangle : slice(normals, first, CHAMFER_TRIANGLES))
            for (const FbVertex &v : triangle)
                EXPECT_TRUE(near(v.s, 0) && near(v.t, -1) && near(v.p, 0));
}

TEST_P(DoorFrame, SlopedFaceLooksDownIntoTheOpening) {
    const FrameCase &c = GetParam();
    const auto corners = chamferCorners(c.firstCorner, c.firstLegs, c.through);
    const std::vector<Vec3f> slope = {corners[1], corners[2], corners[4], corners[5]};
    const auto draw = [&] { glCallList(c.list); };
    // The sloped quad's triangles: every corner one of the slope's.
    const auto hasSlope = [&](const std::vector<FbPolygon> &kept) {
        int found = 0;
        for (const FbPolygon &triangle : kept) {
            bool inSlope = true;
            for (const FbVertex &v : triangle) {
                bool corner = false;
                for (const Vec3f &p : slope)
                    corner = corner || (near(v.x, p.x) && near(v.y, p.y) && near(v.z, p.z));
                inSlope = inSlope && corner;
            }
            found += inSlope ? 1 : 0;
        }
        return found;
    };
    const Vec3f away = {-c.firstSlope.x, -c.firstSlope.y, -c.firstSlope.z};
    EXPECT_EQ(hasSlope(seenFrom(draw, c.firstSlope)), 2);
    EXPECT_EQ(hasSlope(seenFrom(draw, away)), 0);
}

INSTANTIATE_TEST_SUITE_P(All, DoorFrame, ::testing::ValuesIn(FRAMES),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
