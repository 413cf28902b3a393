// Helpers for the scene's geometry tests: captures of lists and drawings, bounds, faces seen from a
// side.
#include "support/scene_capture.h"

#include <GL/gl.h>
#include <cmath>

// Culling is off, so faces turned away from the view are captured as well.
std::vector<FbPolygon> captureDrawing(const std::function<void()> &draw, TexCoords texCoords) {
    return captureFeedback(draw, Culling::Off, texCoords);
}

std::vector<FbPolygon> captureList(int list, TexCoords texCoords) {
    return captureDrawing([list] { glCallList(list); }, texCoords);
}

size_t triangleCount(const std::function<void()> &draw) { return captureDrawing(draw).size(); }

static Vec3f normalized(Vec3f v) {
    // The vector must not be zero: dividing by a length of 0 gives no usable direction.
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

static Vec3f cross(Vec3f a, Vec3f b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Rows of an orthonormal basis whose third row is the viewing side.
static void basisFacing(Vec3f from, Vec3f rows[3]) {
    rows[2] = normalized(from);
    // The helper axis must not be parallel to the viewing side, or the cross product below is
    // zero. Seen from (0, 1, 0) the y axis would be, so x takes over once |y| reaches 0.9.
    const Vec3f up = std::fabs(rows[2].y) < 0.9f ? Vec3f{0, 1, 0} : Vec3f{1, 0, 0};
    rows[0] = normalized(cross(up, rows[2]));
    // Both factors are unit vectors at right angles, so this needs no normalizing. From (1, 0, 0)
    // the rows are (0, 0, -1), (0, 1, 0) and (1, 0, 0).
    rows[1] = cross(rows[2], rows[0]);
}

// Multiplies by the transpose of the basis, which for an orthonormal one is its inverse, so it
// undoes the turn that seenFrom applies.
static void toDrawingFrame(const Vec3f rows[3], float &x, float &y, float &z) {
    // Copies, because x, y and z are overwritten while later sums still need the old values.
    const float ex = x, ey = y, ez = z;
    x = rows[0].x * ex + rows[1].x * ey + rows[2].x * ez;
    y = rows[0].y * ex + rows[1].y * ey + rows[2].y * ez;
    z = rows[0].z * ex + rows[1].z * ey + rows[2].z * ez;
}

std::vector<FbPolygon> seenFrom(const std::function<void()> &draw, Vec3f from,
                                TexCoords texCoords) {
    Vec3f rows[3];
    basisFacing(from, rows);
    // GL reads matrices column by column, so each group of four holds one component of all three
    // rows. The turn takes `from` to the +z axis.
    const GLfloat turn[16] = {rows[0].x, rows[1].x, rows[2].x, 0,         rows[0].y, rows[1].y,
                              rows[2].y, 0,         rows[0].z, rows[1].z, rows[2].z, 0,
                              0,         0,         0,         1};
    std::vector<FbPolygon> polygons = captureFeedback(
        [&] {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glFrontFace(GL_CCW);
            glMultMatrixf(turn);
            draw();
        },
        Culling::On, texCoords);
    for (FbPolygon &polygon : polygons)
        for (FbVertex &v : polygon) {
            toDrawingFrame(rows, v.x, v.y, v.z);
            // Here s, t and p are a direction that was turned with the drawing; given texture
            // coordinates must stay as they are.
            if (texCoords == TexCoords::Normals) toDrawingFrame(rows, v.s, v.t, v.p);
        }
    return polygons;
}

std::vector<FbPolygon> slice(const std::vector<FbPolygon> &polygons, size_t first, size_t count) {
    if (first > polygons.size()) return {};
    // Clips a range that runs past the end: first 8 and count 5 in a capture of 10 give the last 2
    // triangles.
    const size_t last = std::min(polygons.size(), first + count);
    return std::vector<FbPolygon>(polygons.begin() + first, polygons.begin() + last);
}

bool near(float a, float b) { return std::fabs(a - b) <= GEOMETRY_TOLERANCE; }

std::ostream &operator<<(std::ostream &out, const Bounds &b) {
    return out << "x " << b.minX << " .. " << b.maxX << ", y " << b.minY << " .. " << b.maxY
               << ", z " << b.minZ << " .. " << b.maxZ;
}

::testing::AssertionResult boundsNear(const Bounds &actual, const Bounds &expected) {
    const bool same = near(actual.minX, expected.minX) && near(actual.maxX, expected.maxX) &&
                      near(actual.minY, expected.minY) && near(actual.maxY, expected.maxY) &&
                      near(actual.minZ, expected.minZ) && near(actual.maxZ, expected.maxZ);
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "bounds " << actual << ", expected " << expected;
}

// Negating swaps the ends: x from 1 to 3 becomes -3 to -1, so the minimum stays below the maximum.
Bounds mirroredInX(const Bounds &b) { return {-b.maxX, b.minY, b.minZ, -b.minX, b.maxY, b.maxZ}; }

static bool samePoint(const FbVertex &v, const Vec3f &p) {
    return near(v.x, p.x) && near(v.y, p.y) && near(v.z, p.z);
}

::testing::AssertionResult sameVertexSet(const std::vector<FbPolygon> &polygons,
                                         const std::vector<Vec3f> &expected) {
    // Sets are compared, not counts: a corner shared by several triangles may come back more than
    // once.
    for (const FbPolygon &polygon : polygons)
        for (const FbVertex &v : polygon) {
            bool found = false;
            for (const Vec3f &p : expected)
                found = found || samePoint(v, p);
            if (!found)
                return ::testing::AssertionFailure()
                       << "unexpected vertex (" << v.x << ", " << v.y << ", " << v.z << ")";
        }
    // The reverse pass finds expected points that no triangle touches, which an empty capture
    // would otherwise hide.
    for (const Vec3f &p : expected) {
        bool found = false;
        for (const FbPolygon &polygon : polygons)
            for (const FbVertex &v : polygon)
                found = found || samePoint(v, p);
        if (!found)
            return ::testing::AssertionFailure()
                   << "missing vertex (" << p.x << ", " << p.y << ", " << p.z << ")";
    }
    return ::testing::AssertionSuccess();
}
