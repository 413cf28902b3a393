// The generated table of the building's world polygons against the desktop's feedback capture of
// the same lists: polygon for polygon, each as the run of triangles GL split it into.
#include "scene/building.h"
#include "scene/building_polygons.h"
#include "scene/init.h"
#include "scene/small_objects.h"
#include "support/scene_capture.h"

#include <array>
#include <cmath>

namespace {

// The building as walk mode captures it today: the chains emptied while it is drawn, and the
// floor shifted as the frame shifts it.
std::vector<FbPolygon> desktopCapture() {
    glNewList(LIST_CHAIN, GL_COMPILE);
    glEndList();
    std::vector<FbPolygon> triangles = captureDrawing([] {
        glCallList(LIST_BUILDING);
        glPushMatrix();
        glTranslatef(0, 0, BUILDING_SHIFT_Z);
        glCallList(LIST_FLOOR);
        glPopMatrix();
    });
    buildChainList();
    return triangles;
}

using Point = std::array<double, 3>;

Point vectorArea(const std::vector<Point> &corners) {
    Point sum = {0, 0, 0};
    for (size_t k = 1; k + 1 < corners.size(); ++k) {
        const Point &a = corners[0], &b = corners[k], &c = corners[k + 1];
        const Point e1 = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const Point e2 = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        sum[0] += (e1[1] * e2[2] - e1[2] * e2[1]) / 2;
        sum[1] += (e1[2] * e2[0] - e1[0] * e2[2]) / 2;
        sum[2] += (e1[0] * e2[1] - e1[1] * e2[0]) / 2;
    }
    return sum;
}

bool nearPoint(const Point &a, const Point &b) {
    for (int c = 0; c < 3; ++c)
        if (std::fabs(a[c] - b[c]) > GEOMETRY_TOLERANCE) return false;
    return true;
}

TEST_F(SceneTest, BuildingPolygonsAreTheDesktopsCaptureOfTheBuilding) {
    const std::vector<FbPolygon> desktop = desktopCapture();
    // The building list's 2,556 triangles less the chains' 24, and the floor's 6.
    ASSERT_EQ(desktop.size(), 2538u);
    size_t triangle = 0, mismatched = 0;
    const BuildingPolygonTable table = buildingPolygonTable();
    for (int p = 0; p < table.count; ++p) {
        const BuildingPolygon &polygon = table.polygons[p];
        ASSERT_GE(polygon.cornerCount, 3);
        const size_t split = static_cast<size_t>(polygon.cornerCount) - 2;
        ASSERT_LE(triangle + split, desktop.size());
        std::vector<Point> corners;
        for (int k = 0; k < polygon.cornerCount; ++k)
            corners.push_back(
                {polygon.corners[k][0], polygon.corners[k][1], polygon.corners[k][2]});
        // GL's triangles of the polygon use its corners only, and cover it with its winding.
        Point area = {0, 0, 0};
        bool cornersOnly = true;
        for (size_t t = triangle; t < triangle + split; ++t) {
            std::vector<Point> seen;
            for (const FbVertex &v : desktop[t]) {
                seen.push_back({v.x, v.y, v.z});
                bool found = false;
                for (const Point &c : corners)
                    found = found || nearPoint(c, seen.back());
                cornersOnly = cornersOnly && found;
            }
            const Point a = vectorArea(seen);
            for (int c = 0; c < 3; ++c)
                area[c] += a[c];
        }
        if (!cornersOnly || !nearPoint(area, vectorArea(corners))) ++mismatched;
        triangle += split;
    }
    EXPECT_EQ(triangle, desktop.size());
    EXPECT_EQ(mismatched, 0u);
}

// Walls and floors come as quads and polygons, not only triangles.
TEST(BuildingPolygons, KeepPolygonsOfMoreThanThreeCorners) {
    int larger = 0;
    const BuildingPolygonTable table = buildingPolygonTable();
    for (int p = 0; p < table.count; ++p)
        larger += table.polygons[p].cornerCount > 3;
    EXPECT_GT(larger, 0);
}

} // namespace
