// The floor's three quads and the four wall panels: extents, texture repeats and facing.
#include "assets/textures.h"
#include "scene/floor_walls.h"
#include "scene/init.h"
#include "support/scene_capture.h"

#include <string>

namespace {

struct FloorQuadCase {
    const char *name;
    Bounds bounds;    // building frame, y 0
    float maxS, maxT; // texture ranges start at 0
};

const FloorQuadCase FLOOR_QUADS[] = {
    {"MainHall", {-8, 0, -60, 8, 0, 0}, 16, 60},
    {"LeftWing", {-18, 0, -48, -8, 0, -28}, 10, 20},
    {"RightWing", {8, 0, -48, 18, 0, -28}, 10, 20},
};

using Floor = SceneTest;

TEST_F(Floor, ThreeQuadsOneRepeatPerUnitFacingUp) {
    const auto triangles = captureList(LIST_FLOOR);
    const auto normals = captureList(LIST_FLOOR, TexCoords::Normals);
    ASSERT_EQ(triangles.size(), 6u);
    for (int q = 0; q < 3; ++q) {
        const FloorQuadCase &c = FLOOR_QUADS[q];
        SCOPED_TRACE(c.name);
        const auto quad = slice(triangles, 2 * q, 2);
        EXPECT_TRUE(boundsNear(boundsOf(quad), c.bounds));
        // s grows with x and t toward -z, both from the quad's front-left corner.
        for (const FbPolygon &triangle : quad)
            for (const FbVertex &v : triangle) {
                EXPECT_NEAR(v.s, v.x - c.bounds.minX, GEOMETRY_TOLERANCE);
                EXPECT_NEAR(v.t, c.bounds.maxZ - v.z, GEOMETRY_TOLERANCE);
            }
        for (const FbPolygon &triangle : slice(normals, 2 * q, 2))
            for (const FbVertex &v : triangle)
                EXPECT_TRUE(near(v.s, 0) && near(v.t, 1) && near(v.p, 0));
    }
    EXPECT_EQ(seenFrom([] { glCallList(LIST_FLOOR); }, {0, 1, 0}).size(), 6u);
    EXPECT_EQ(seenFrom([] { glCallList(LIST_FLOOR); }, {0, -1, 0}).size(), 0u);
}

TEST_F(Floor, LeavesTexturingOffWithTheFloorBound) {
    glEnable(GL_TEXTURE_2D);
    glCallList(LIST_FLOOR);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(getInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(textureNames[TEX_FLOOR]));
}

struct PanelCase {
    const char *name;
    void (*draw)(int, int);
    int length, height;
    Vec3f faces;      // the side it is seen from
    bool alongX;      // its length runs along +x (else along +z)
    float maxS, maxT; // the texture reached at the far top corner
};

void PrintTo(const PanelCase &c, std::ostream *out) { *out << c.name; }

const PanelCase PANELS[] = {
    // Eleven units high carry five repeats.
    {"NegXTwentyByEleven", drawWallPanelNegX, 20, 11, {-1, 0, 0}, false, 10, 5},
    {"PosXTwelveByTwelve", drawWallPanelPosX, 12, 12, {1, 0, 0}, false, 6, 6},
    {"NegZSixteenByTwelve", drawWallPanelNegZ, 16, 12, {0, 0, -1}, true, 8, 6},
    {"PosZTenByTwelve", drawWallPanelPosZ, 10, 12, {0, 0, 1}, true, 5, 6},
    // A unit length keeps s at 0 along the whole wall.
    {"PosZOneByThree", drawWallPanelPosZ, 1, 3, {0, 0, 1}, true, 0, 1},
};

class WallPanel : public SceneTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(WallPanel, StandsOnTheFloorFacingItsSide) {
    const PanelCase &c = GetParam();
    const auto draw = [&] { c.draw(c.length, c.height); };
    const auto triangles = captureDrawing(draw);
    ASSERT_EQ(triangles.size(), 2u);
    const float l = static_cast<float>(c.length), h = static_cast<float>(c.height);
    EXPECT_TRUE(boundsNear(boundsOf(triangles),
                           c.alongX ? Bounds{0, 0, 0, l, h, 0} : Bounds{0, 0, 0, 0, h, l}));
    // The texture follows position alone: s grows along the length, t upward.
    for (const FbPolygon &triangle : triangles)
        for (const FbVertex &v : triangle) {
            EXPECT_NEAR(v.s, (c.alongX ? v.x : v.z) / l * c.maxS, GEOMETRY_TOLERANCE);
            EXPECT_NEAR(v.t, v.y / h * c.maxT, GEOMETRY_TOLERANCE);
        }
    for (const FbPolygon &triangle : captureDrawing(draw, TexCoords::Normals))
        for (const FbVertex &v : triangle)
            EXPECT_TRUE(near(v.s, c.faces.x) && near(v.t, c.faces.y) && near(v.p, c.faces.z));
    EXPECT_EQ(seenFrom(draw, c.faces).size(), 2u);
    EXPECT_EQ(seenFrom(draw, {-c.faces.x, -c.faces.y, -c.faces.z}).size(), 0u);
}

TEST_P(WallPanel, LeavesTexturingOffWithTheWallBoundAndTheMatrixAlone) {
    const PanelCase &c = GetParam();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(3, 0, 0);
    const std::vector<float> before = getFloats(GL_MODELVIEW_MATRIX, 16);
    c.draw(c.length, c.height);
    EXPECT_EQ(getFloats(GL_MODELVIEW_MATRIX, 16), before);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(getInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(textureNames[TEX_WALL]));
}

INSTANTIATE_TEST_SUITE_P(Panels, WallPanel, ::testing::ValuesIn(PANELS),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
