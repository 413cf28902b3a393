// The building as a walker meets it: the triangles its lists draw, in world coordinates, in a grid.
#pragma once

#include <vector>

struct CollisionTriangle {
    float v[3][3];   // corners x, y, z
    float normal[3]; // unit, from the winding: it points out of the front face
    float minX, minY, minZ, maxX, maxY, maxZ;
};

// A uniform grid over x and z; each cell lists the triangles whose extent reaches into it.
struct CollisionModel {
    std::vector<CollisionTriangle> triangles;
    float originX, originZ;     // the grid's corner of least x and z
    int columns, rows;          // cells along x and along z
    std::vector<int> cellStart; // cell c's triangles are cellTriangles[cellStart[c] .. [c + 1])
    std::vector<int> cellTriangles;
};

extern CollisionModel collisionModel;
extern bool collisionModelBuilt;

constexpr float COLLISION_CELL_SIZE = 1.0f;
// A surface one can stand on faces up within 45 degrees.
constexpr float WALKABLE_NORMAL_Y = 0.70710678f;
// Below this a face looks down: a ceiling, met only by the head.
constexpr float CEILING_NORMAL_Y = -0.9f;
// What groundHeight reports where nothing walkable lies under the disc.
constexpr float NO_GROUND = -1.0e30f;

// Captures the building (list 14) and its floor (list 7) through feedback mode, after initScene,
// and indexes them. GL state, render mode and the lists are as they were afterwards.
void buildCollisionModel();

// The highest walkable surface no higher than maxY that the disc of the given radius about
// (x, z) overlaps, or NO_GROUND.
float groundHeight(double x, double z, double radius, double maxY);

// Whether no face comes closer than radius to the vertical axis through (x, z) strictly between
// heights low and high (so the top of the step just climbed, at low, does not count).
bool cylinderIsFree(double x, double z, double radius, double low, double high);

// Whether (x, y, z) lies inside a solid or outside the outer walls: in one of eight horizontal
// directions the nearest face is seen from behind (every face of the building looks out of its
// solid, the walls look into the building). A column's shaft is open at both ends, so a place
// inside it has no face within the radius and only this tells.
bool enclosedBySolid(double x, double y, double z);

// Moves (x, z) out of the steep faces (walls, risers, sides) that reach into that cylinder, so
// that a blocked move slides along them. False when it could not get free.
bool pushOutOfSolids(double &x, double &z, double radius, double low, double high);
