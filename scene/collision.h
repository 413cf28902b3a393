// The world as a walker meets it: plain polygons in world coordinates, fanned into triangles and
// indexed in a grid, and the queries a walker asks of them. No GL: the model is only data.
#pragma once

#include <vector>

constexpr int MAX_POLYGON_CORNERS = 8;

// A flat convex polygon; its front face is the side from which the corners run anticlockwise.
struct CollisionPolygon {
    int count; // corners in use, 3 .. MAX_POLYGON_CORNERS
    float corners[MAX_POLYGON_CORNERS][3];
    // An invisible wall that only stops bodies: it bounds no solid, so it tells no inside from
    // outside.
    bool clip;
};

struct CollisionTriangle {
    float v[3][3];   // corners x, y, z
    float normal[3]; // unit, from the winding: it points out of the front face
    float minX, minY, minZ, maxX, maxY, maxZ;
    bool clip;
};

// A uniform grid over x and z; each cell lists the triangles whose extent reaches into it.
struct CollisionModel {
    std::vector<CollisionTriangle> triangles;
    float originX, originZ;     // the grid's corner of least x and z
    int columns, rows;          // cells along x and along z
    std::vector<int> cellStart; // cell c's triangles are cellTriangles[cellStart[c] .. [c + 1])
    std::vector<int> cellTriangles;
};

constexpr float COLLISION_CELL_SIZE = 1.0f;
// A surface one can stand on faces up within 45 degrees.
constexpr float WALKABLE_NORMAL_Y = 0.70710678f;
// Below this a face looks down: a ceiling, met only by the head.
constexpr float CEILING_NORMAL_Y = -0.9f;
// What groundHeight reports where nothing walkable lies under the disc.
constexpr float NO_GROUND = -1.0e30f;

// Fans each polygon into triangles (edge-on ones are dropped) and indexes them.
CollisionModel makeCollisionModel(const std::vector<CollisionPolygon> &polygons);

// The highest walkable surface no higher than maxY that the disc of the given radius about
// (x, z) overlaps, or NO_GROUND.
float groundHeight(const CollisionModel &model, double x, double z, double radius, double maxY);

// Whether no face comes closer than radius to the vertical axis through (x, z) strictly between
// heights low and high (so the top of the step just climbed, at low, does not count).
bool cylinderIsFree(const CollisionModel &model, double x, double z, double radius, double low,
                    double high);

// Whether (x, y, z) lies inside a solid or outside the outer walls: in one of eight horizontal
// directions the nearest face is seen from behind (every face of the building looks out of its
// solid, the walls look into the building). A column's shaft is open at both ends, so a place
// inside it has no face within the radius and only this tells. Clip walls are not looked at.
bool enclosedBySolid(const CollisionModel &model, double x, double y, double z);

// Moves (x, z) out of the steep faces (walls, risers, sides) that reach into that cylinder, so
// that a blocked move slides along them. False when it could not get free.
bool pushOutOfSolids(const CollisionModel &model, double &x, double &z, double radius, double low,
                     double high);
