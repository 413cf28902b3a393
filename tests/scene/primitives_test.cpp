// Face normals, the four box primitives, the unused box family and the segment cylinder.
#include "scene/primitives.h"
#include "support/scene_capture.h"

#include <cmath>
#include <string>

namespace {

using Primitives = GlTest;

struct NormalCase {
    const char *name;
    // Three points as x, y, z in a row. Their order matters: counter-clockwise as seen from the
    // front gives a normal toward the viewer, and the reverse order flips its sign.
    float p[9];
    Vec3f normal;
};

void PrintTo(const NormalCase &c, std::ostream *out) { *out << c.name; }

// Component of the slanted case: its edges (1, 0, 0) and (1, 1, 1) have the cross product (0, -1,
// 1), whose length is the root of 2, so the unit normal is (0, -R, R).
const float R = 1.0f / std::sqrt(2.0f);

// The wide face has a cross product of length 6 and the tiny one of only 0.000001, yet both must
// come out at length 1, so a cut-off for degenerate faces has to lie below the latter. The last
// three rows span no area and expect a plain zero vector, not the NaN that dividing by a zero
// length would give.
const NormalCase NORMAL_CASES[] = {
    {"BoxFrontFace", {0, 0, 0, 0, -1, 0, 1, -1, 0}, {0, 0, 1}},
    {"WideTopFaceIsUnit", {0, 0, 0, 2, 0, 0, 2, 0, -3}, {0, 1, 0}},
    {"TinyFaceIsUnit", {0, 0, 0, 0.001f, 0, 0, 0.001f, 0.001f, 0}, {0, 0, 1}},
    {"Clockwise", {0, 0, 0, 1, 0, 0, 1, -1, 0}, {0, 0, -1}},
    {"Slanted", {0, 0, 0, 1, 0, 0, 1, 1, 1}, {0, -R, R}},
    {"Collinear", {0, 0, 0, 1, 1, 1, 2, 2, 2}, {0, 0, 0}},
    {"Coincident", {1, 2, 3, 1, 2, 3, 1, 2, 3}, {0, 0, 0}},
    {"TwoPointsEqual", {0, 0, 0, 0, 0, 0, 5, 1, 0}, {0, 0, 0}},
};

class FaceNormal : public GlTest, public ::testing::WithParamInterface<NormalCase> {};

TEST_P(FaceNormal, SetsTheCurrentNormal) {
    const NormalCase &c = GetParam();
    glNormal3f(7, 8, 9); // a zero result must still replace it
    emitFaceNormal(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.p[6], c.p[7], c.p[8]);
    const std::vector<float> n = getFloats(GL_CURRENT_NORMAL, 3);
    EXPECT_NEAR(n[0], c.normal.x, 1e-6);
    EXPECT_NEAR(n[1], c.normal.y, 1e-6);
    EXPECT_NEAR(n[2], c.normal.z, 1e-6);
}

// The name field becomes part of the test's name, so it must be unique within the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FaceNormal, ::testing::ValuesIn(NORMAL_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

// The faces in emission order and their outward normals.
const Vec3f FACE_NORMALS[6] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};

struct BoxPrimitive {
    const char *name;
    void (*draw)(float, float, float);
};

void PrintTo(const BoxPrimitive &c, std::ostream *out) { *out << c.name; }

const BoxPrimitive BOX_PRIMITIVES[] = {
    {"Box", drawBox},
    {"TexturedBox", drawTexturedBox},
    {"TransposedTexturedBox", drawTransposedTexturedBox},
    {"TiledBox", drawTiledBox},
    {"TiledCapsBox", drawTiledCapsBox},
    {"TransposedTiledBox", drawTransposedTiledBox},
};

class BoxShape : public GlTest, public ::testing::WithParamInterface<BoxPrimitive> {};

TEST_P(BoxShape, SixFacesInOrderWithOutwardNormals) {
    // Three different sizes, so that a primitive that swaps two of them fails the bounds check.
    const float w = 1.5f, h = 2, d = 3;
    const auto faces = captureDrawing([&] { GetParam().draw(w, h, d); }, TexCoords::Normals);
    ASSERT_EQ(faces.size(), 12u);
    // The origin is the front-left-top corner: the box runs right to w, down to -h and back to -d.
    EXPECT_TRUE(boundsNear(boundsOf(faces), {0, -h, -d, w, 0, 0}));
    // Each face lies in its plane: the coordinate along its normal is at the box's extreme.
    const float extreme[6] = {0, w, -d, 0, 0, -h};
    for (int f = 0; f < 6; ++f)
        for (const FbPolygon &triangle : slice(faces, 2 * f, 2))
            for (const FbVertex &v : triangle) {
                const Vec3f &n = FACE_NORMALS[f];
                EXPECT_TRUE(near(v.s, n.x) && near(v.t, n.y) && near(v.p, n.z)) << "face " << f;
                // Each face normal has a single non-zero component, which picks the axis to
                // compare. For the back face, (0, 0, -1), that is z, expected at -3.
                const float along = n.x != 0 ? v.x : n.y != 0 ? v.y : v.z;
                EXPECT_NEAR(along, extreme[f], GEOMETRY_TOLERANCE) << "face " << f;
            }
}

TEST_P(BoxShape, FrontRightAndTopFaceAViewerAboveFrontRight) {
    const auto kept = seenFrom([] { GetParam().draw(1, 1, 1); }, {1, 1, 1}, TexCoords::Normals);
    ASSERT_EQ(kept.size(), 6u);
    // The count alone would not notice inside-out winding, since the back, left and bottom faces
    // would then survive, also as six triangles. Their normals sum to -1, while those of the
    // front, right and top sum to 1.
    for (const FbPolygon &triangle : kept)
        for (const FbVertex &v : triangle)
            EXPECT_GT(v.s + v.t + v.p, 0.9f) << "a face seen from inside";
}

TEST_P(BoxShape, LeavesTheMatrixStackAsItFoundIt) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(1, 2, 3);
    // Read after the test's own push, so the depth to return to includes it.
    const GLint depth = getInteger(GL_MODELVIEW_STACK_DEPTH);
    const std::vector<float> before = getFloats(GL_MODELVIEW_MATRIX, 16);
    GetParam().draw(1, 2, 3);
    EXPECT_EQ(getInteger(GL_MODELVIEW_STACK_DEPTH), depth);
    EXPECT_EQ(getFloats(GL_MODELVIEW_MATRIX, 16), before);
    glPopMatrix();
}

INSTANTIATE_TEST_SUITE_P(All, BoxShape, ::testing::ValuesIn(BOX_PRIMITIVES),
                         [](const auto &info) { return std::string(info.param.name); });

// With h at 0 the four sides shrink to lines and get zero normals, while top and bottom keep their
// 2 by 1 area in the same plane, facing opposite ways. All twelve triangles are still counted,
// including those without area.
TEST_F(Primitives, ABoxWithoutHeightKeepsTwoOpposedFacesAndZeroNormals) {
    const auto faces = captureDrawing([] { drawBox(2, 0, 1); }, TexCoords::Normals);
    ASSERT_EQ(faces.size(), 12u);
    for (int f = 0; f < 6; ++f) {
        const FbVertex &v = faces[2 * f][0];
        const Vec3f expected = f >= 4 ? FACE_NORMALS[f] : Vec3f{0, 0, 0};
        EXPECT_TRUE(near(v.s, expected.x) && near(v.t, expected.y) && near(v.p, expected.z))
            << "face " << f;
    }
}

// Texture coordinates as a function of the vertex, per face in emission order.
struct Size {
    float w, h, d;
};
using TexRule = float (*)(const FbVertex &, const Size &);

struct TexScheme {
    const char *name;
    void (*draw)(float, float, float);
    // One rule per face for each coordinate, indexed in the order in which the faces are emitted.
    TexRule s[6], t[6];
};

void PrintTo(const TexScheme &c, std::ostream *out) { *out << c.name; }

// The rules capture nothing, which lets them convert to plain function pointers; the box's size
// therefore comes in as an argument. Since y runs from 0 at the top to -h and z from 0 at the
// front to -d, the signs below turn both into values from 0 upward.
const TexRule X_UNITS = [](const FbVertex &v, const Size &) { return v.x; };
const TexRule W_MINUS_X = [](const FbVertex &v, const Size &b) { return b.w - v.x; };
const TexRule Y_PLUS_H = [](const FbVertex &v, const Size &b) { return v.y + b.h; };
const TexRule MINUS_Y = [](const FbVertex &v, const Size &) { return -v.y; };
const TexRule MINUS_Z = [](const FbVertex &v, const Size &) { return -v.z; };
const TexRule X_SHARE = [](const FbVertex &v, const Size &b) { return v.x / b.w; };
const TexRule ONE_MINUS_X_SHARE = [](const FbVertex &v, const Size &b) { return 1 - v.x / b.w; };
// For h = 2, the bottom edge at y = -2 gives 0 and the top edge at y = 0 gives 1; DOWN_SHARE runs
// the other way.
const TexRule UP_SHARE = [](const FbVertex &v, const Size &b) { return (v.y + b.h) / b.h; };
const TexRule DOWN_SHARE = [](const FbVertex &v, const Size &b) { return -v.y / b.h; };
const TexRule BACK_SHARE = [](const FbVertex &v, const Size &b) { return -v.z / b.d; };
// Falls from 1 at the front to 0 at the back: with d = 20, z = -5 gives 0.75, where BACK_SHARE
// gives 0.25.
const TexRule FRONT_SHARE = [](const FbVertex &v, const Size &b) { return 1 + v.z / b.d; };

// Faces: front, right, back, left, top, bottom.
const TexScheme TEX_SCHEMES[] = {
    {"Tiled",
     drawTiledBox,
     {X_UNITS, MINUS_Z, X_UNITS, MINUS_Z, X_UNITS, W_MINUS_X},
     {Y_PLUS_H, Y_PLUS_H, MINUS_Y, MINUS_Y, MINUS_Z, MINUS_Z}},
    {"Textured",
     drawTexturedBox,
     {X_SHARE, BACK_SHARE, X_SHARE, BACK_SHARE, X_SHARE, BACK_SHARE},
     {UP_SHARE, UP_SHARE, DOWN_SHARE, DOWN_SHARE, BACK_SHARE, X_SHARE}},
    {"Transposed",
     drawTransposedTexturedBox,
     {UP_SHARE, UP_SHARE, DOWN_SHARE, DOWN_SHARE, ONE_MINUS_X_SHARE, FRONT_SHARE},
     {X_SHARE, BACK_SHARE, X_SHARE, BACK_SHARE, BACK_SHARE, X_SHARE}},
};

class BoxTexture : public GlTest, public ::testing::WithParamInterface<TexScheme> {};

TEST_P(BoxTexture, EachFaceFollowsItsRule) {
    const TexScheme &scheme = GetParam();
    const Size size = {2, 2, 20};
    const auto faces = captureDrawing([&] { scheme.draw(size.w, size.h, size.d); });
    ASSERT_EQ(faces.size(), 12u);
    for (int f = 0; f < 6; ++f)
        for (const FbPolygon &triangle : slice(faces, 2 * f, 2))
            for (const FbVertex &v : triangle) {
                // The back, left and bottom faces are sent through the origin and moved: the
                // rules read their coordinates before the move.
                FbVertex local = v;
                if (f == 2) local.z += size.d;
                if (f == 3) local.x += size.w;
                if (f == 5) local.y += size.h;
                // The expected value comes from the vertex's position, so the order of vertices
                // within a face does not matter here.
                EXPECT_NEAR(v.s, scheme.s[f](local, size), GEOMETRY_TOLERANCE) << "face " << f;
                EXPECT_NEAR(v.t, scheme.t[f](local, size), GEOMETRY_TOLERANCE) << "face " << f;
            }
}

INSTANTIATE_TEST_SUITE_P(All, BoxTexture, ::testing::ValuesIn(TEX_SCHEMES),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Primitives, TiledVariantsMixAndScaleTheirSchemes) {
    const auto caps = captureDrawing([] { drawTiledCapsBox(2, 3, 4); });
    const auto transposed = captureDrawing([] { drawTransposedTiledBox(2, 3, 4); });
    ASSERT_EQ(caps.size(), 12u);
    ASSERT_EQ(transposed.size(), 12u);
    // s and t ranges per face: sides stretched once and caps tiled; transposed scaled by w, h, d.
    const float capsMax[6][2] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {2, 4}, {2, 4}};
    // All four sides reach w and h, here 2 and 3, even the right and left faces, which are 4 deep;
    // the caps reach w and d.
    const float transposedMax[6][2] = {{2, 3}, {2, 3}, {2, 3}, {2, 3}, {2, 4}, {2, 4}};
    for (int f = 0; f < 6; ++f) {
        // Index 0 collects the caps box and index 1 the transposed one. Starting from 0, these
        // find only the upper end of each range.
        float maxS[2] = {0, 0}, maxT[2] = {0, 0};
        for (int k = 0; k < 2; ++k)
            for (const FbPolygon &triangle : slice(k ? transposed : caps, 2 * f, 2))
                for (const FbVertex &v : triangle) {
                    maxS[k] = std::max(maxS[k], v.s);
                    maxT[k] = std::max(maxT[k], v.t);
                }
        EXPECT_NEAR(maxS[0], capsMax[f][0], GEOMETRY_TOLERANCE) << "caps face " << f;
        EXPECT_NEAR(maxT[0], capsMax[f][1], GEOMETRY_TOLERANCE) << "caps face " << f;
        EXPECT_NEAR(maxS[1], transposedMax[f][0], GEOMETRY_TOLERANCE) << "transposed " << f;
        EXPECT_NEAR(maxT[1], transposedMax[f][1], GEOMETRY_TOLERANCE) << "transposed " << f;
    }
}

struct OpenBoxCase {
    const char *name;
    // A bit mask of FACE_ values, which both the drawing call and the expected counts use.
    unsigned faces;
    OpenBoxStyle style;
};

void PrintTo(const OpenBoxCase &c, std::ostream *out) { *out << c.name; }

const OpenBoxCase OPEN_BOXES[] = {
    {"PolygonsNoTop", FACES_NO_TOP, OPEN_BOX_POLYGONS},
    {"PolygonsNoBottom", FACES_NO_BOTTOM, OPEN_BOX_POLYGONS},
    {"PolygonsSides", FACES_SIDES, OPEN_BOX_POLYGONS},
    {"StripsAll", FACES_ALL, OPEN_BOX_STRIPS},
    {"StripsNoTop", FACES_NO_TOP, OPEN_BOX_STRIPS},
    {"StripsNoBottom", FACES_NO_BOTTOM, OPEN_BOX_STRIPS},
    {"StripsSides", FACES_SIDES, OPEN_BOX_STRIPS},
    {"StripsFrontRightBack", FACE_FRONT | FACE_RIGHT | FACE_BACK, OPEN_BOX_STRIPS},
    {"StripsFrontBackLeft", FACE_FRONT | FACE_BACK | FACE_LEFT, OPEN_BOX_STRIPS},
    {"StripsRightBackLeft", FACE_RIGHT | FACE_BACK | FACE_LEFT, OPEN_BOX_STRIPS},
    {"StripsFrontRightLeft", FACE_FRONT | FACE_RIGHT | FACE_LEFT, OPEN_BOX_STRIPS},
};

class OpenBox : public GlTest, public ::testing::WithParamInterface<OpenBoxCase> {};

// Counts the set bits among the lowest six, so every FACE_ constant has to be a single bit in that
// range. FACE_FRONT | FACE_RIGHT | FACE_BACK gives 3.
int faceCount(unsigned faces) {
    int count = 0;
    for (int f = 0; f < 6; ++f)
        count += (faces >> f) & 1;
    return count;
}

TEST_P(OpenBox, EmitsItsFacesWoundOutwardWithoutNormals) {
    const OpenBoxCase &c = GetParam();
    const auto draw = [&] {
        // Set inside the lambda because the drawing is repeated for each capture and view, and
        // each run must begin with this known normal.
        glNormal3f(0, 0, -1); // left alone: the plain faces send no normal
        drawOpenBox(1, 1, 1, c.faces, c.style);
    };
    const auto all = captureDrawing(draw, TexCoords::Normals);
    ASSERT_EQ(all.size(), 2u * faceCount(c.faces));
    for (const FbPolygon &triangle : all)
        for (const FbVertex &v : triangle)
            EXPECT_TRUE(near(v.s, 0) && near(v.t, 0) && near(v.p, -1));
    // Seen from the front-right-top corner, only the emitted ones of those three faces remain.
    const unsigned facingViewer = c.faces & (FACE_FRONT | FACE_RIGHT | FACE_TOP);
    // The two opposite views split the emitted faces between them. With front, right and back, the
    // first view keeps two faces, four triangles, and the second keeps the back alone, two
    // triangles. A face wound inward would move to the wrong count.
    EXPECT_EQ(seenFrom(draw, {1, 1, 1}).size(), 2u * faceCount(facingViewer));
    EXPECT_EQ(seenFrom(draw, {-1, -1, -1}).size(), 2u * faceCount(c.faces & ~facingViewer));
}

INSTANTIATE_TEST_SUITE_P(Family, OpenBox, ::testing::ValuesIn(OPEN_BOXES),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Primitives, SegmentCylinderRunsBetweenTheTwoPoints) {
    const float x1 = 1, y1 = 2, x2 = 4, y2 = 6, r = 0.25f; // 5 long
    const auto faces = captureDrawing([&] { drawSegmentCylinder(x1, y1, x2, y2, r); });
    ASSERT_EQ(faces.size(), 6u * 4u * 2u);
    // Seeds far outside the segment, so that the first vertex replaces both.
    float minAlong = 1e9f, maxAlong = -1e9f;
    for (const FbPolygon &triangle : faces)
        for (const FbVertex &v : triangle) {
            // Distance along the axis from the first point, found by projecting onto the direction
            // (3, 4) / 5. The second point, (4, 6), gives (9 + 16) / 5 = 5.
            const float along = ((v.x - x1) * 3 + (v.y - y1) * 4) / 5;
            const float px = x1 + along * 3 / 5, py = y1 + along * 4 / 5;
            // Measures from the nearest axis point (px, py, 0), combining the offset in the xy
            // plane with z. Every vertex must lie on the surface at radius r, so an end cap with a
            // vertex at its centre would fail.
            EXPECT_NEAR(std::hypot(std::hypot(v.x - px, v.y - py), v.z), r, GEOMETRY_TOLERANCE);
            minAlong = std::min(minAlong, along);
            maxAlong = std::max(maxAlong, along);
        }
    // The ends must fall on the two points themselves, neither short of them nor beyond.
    EXPECT_NEAR(minAlong, 0, GEOMETRY_TOLERANCE);
    EXPECT_NEAR(maxAlong, 5, GEOMETRY_TOLERANCE);
}

} // namespace
