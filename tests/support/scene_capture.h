// Helpers for the scene's geometry tests: captures of lists and drawings, bounds, faces seen from a
// side.
#pragma once

#include "support/gl_test.h"

#include <functional>
#include <ostream>
#include <vector>

constexpr float GEOMETRY_TOLERANCE = 1e-4f;

struct Vec3f {
    float x, y, z;
};

// Everything the drawing sends, culling off; one entry per triangle in the order GL got them.
std::vector<FbPolygon> captureDrawing(const std::function<void()> &draw,
                                      TexCoords texCoords = TexCoords::AsGiven);
std::vector<FbPolygon> captureList(int list, TexCoords texCoords = TexCoords::AsGiven);
size_t triangleCount(const std::function<void()> &draw);

// What survives back-face culling when the drawing is looked at from far along direction
// `from` (toward -from); positions and normals come back in the drawing's own coordinates.
std::vector<FbPolygon> seenFrom(const std::function<void()> &draw, Vec3f from,
                                TexCoords texCoords = TexCoords::AsGiven);

// Triangles [first, first + count) of a capture.
std::vector<FbPolygon> slice(const std::vector<FbPolygon> &polygons, size_t first, size_t count);

bool near(float a, float b);
::testing::AssertionResult boundsNear(const Bounds &actual, const Bounds &expected);
std::ostream &operator<<(std::ostream &out, const Bounds &b);
// The mirror image across x = 0.
Bounds mirroredInX(const Bounds &b);

// Each expected point is some vertex, and each vertex is some expected point.
::testing::AssertionResult sameVertexSet(const std::vector<FbPolygon> &polygons,
                                         const std::vector<Vec3f> &expected);
