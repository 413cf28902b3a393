// The building's polygons as a walker meets them: the table written at build time, and the
// stair rails.
#include "scene/collision_world.h"

#include "scene/building_polygons.h"

#include <algorithm>
#include <iterator>

namespace {

// A vertical wall on the left staircase from (x0, z0) to (x1, z1); its lower edge runs from
// bottom0 to bottom1, no higher than any tread beside it and no lower than the steps' undersides,
// so that a walker on the floor still passes under the flights where it always could.
struct Rail {
    float x0, z0, bottom0;
    float x1, z1, bottom1;
};

// Above the lower edge: past the head of a walker standing on the tread beside it.
constexpr float RAIL_HEIGHT = 2.2f;

// The right staircase is the mirror image in x = 0. Treads: the top landing x -7 .. -5,
// z 11.2 .. 12.2 at 5.5; the first flight x -6.5 .. -5.5 down toward -z to 3.3 at z 9.0 .. 9.2;
// the turn landing z 8.0 .. 9.0 at 3.1; the second flight z 8.2 .. 9.2 from 2.9 at x -5.5 down
// toward the centre line to 0.3 at x -2.7, onto the foot plate.
const Rail LEFT_STAIR_RAILS[] = {
    // Top landing: both ends, and its lower edge beside the flight; the gallery edge stays open.
    {-7, 12.2f, 5.3f, -7, 11.2f, 5.3f},
    {-5, 11.2f, 5.3f, -5, 12.2f, 5.3f},
    {-7, 11.2f, 5.3f, -6.5f, 11.2f, 5.3f},
    {-5.5f, 11.2f, 5.3f, -5, 11.2f, 5.3f},
    // First flight, both sides.
    {-6.5f, 11.2f, 5.1f, -6.5f, 9.2f, 3.3f},
    {-5.5f, 9.2f, 3.3f, -5.5f, 11.2f, 5.1f},
    // Turn landing: the outer side, the front, and the bit of its inner side before the flight.
    {-6.5f, 9.2f, 2.9f, -6.5f, 8.0f, 2.9f},
    {-6.5f, 8.0f, 2.9f, -5.5f, 8.0f, 2.9f},
    {-5.5f, 8.0f, 2.9f, -5.5f, 8.2f, 2.9f},
    // Second flight, both sides, down to the foot plate.
    {-5.5f, 8.2f, 2.7f, -2.7f, 8.2f, 0.1f},
    {-2.7f, 9.2f, 0.1f, -5.5f, 9.2f, 2.7f},
};

CollisionPolygon railWall(float x0, float z0, float bottom0, float x1, float z1, float bottom1) {
    CollisionPolygon p{};
    p.count = 4;
    const float corners[4][3] = {{x0, bottom0, z0},
                                 {x1, bottom1, z1},
                                 {x1, bottom1 + RAIL_HEIGHT, z1},
                                 {x0, bottom0 + RAIL_HEIGHT, z0}};
    std::copy(&corners[0][0], &corners[0][0] + 12, &p.corners[0][0]);
    p.clip = true;
    return p;
}

} // namespace

std::vector<CollisionPolygon> buildingPolygons() {
    std::vector<CollisionPolygon> polygons;
    const BuildingPolygonTable table = buildingPolygonTable();
    for (int p = 0; p < table.count; ++p) {
        const BuildingPolygon &from = table.polygons[p];
        // A polygon of more corners than one holds goes in as a fan that shares its first one.
        for (int first = 1; first + 1 < from.cornerCount; first += MAX_POLYGON_CORNERS - 2) {
            CollisionPolygon to{};
            to.count = std::min(from.cornerCount - first + 1, MAX_POLYGON_CORNERS);
            std::copy(from.corners[0], from.corners[0] + 3, to.corners[0]);
            for (int k = 1; k < to.count; ++k)
                std::copy(from.corners[first + k - 1], from.corners[first + k - 1] + 3,
                          to.corners[k]);
            polygons.push_back(to);
        }
    }
    return polygons;
}

void addStairRails(std::vector<CollisionPolygon> &polygons) {
    for (const Rail &r : LEFT_STAIR_RAILS) {
        polygons.push_back(railWall(r.x0, r.z0, r.bottom0, r.x1, r.z1, r.bottom1));
        // The mirror image runs the other way round, so it faces as the original does.
        polygons.push_back(railWall(-r.x1, r.z1, r.bottom1, -r.x0, r.z0, r.bottom0));
    }
}
