// Primitive assembly: what glBegin's modes make of their corners (triangles or lines, and each
// polygon's outline), and the vertex store those are kept in.
#pragma once

#include "softgl/vertex.h"

#include <GL/gl.h>
#include <cstddef>
#include <vector>

namespace softgl {

struct Assembled {
    GLenum primitive; // GL_TRIANGLES or GL_LINES
    std::vector<unsigned> indices;
    std::vector<std::vector<unsigned>> outlines; // each polygon's corners in order
};

// GL_POLYGON as a fan about its first corner, quads as (0 1 3) (1 2 3), a quad strip's quads
// across from their first to their fourth corner: each as Mesa splits it.
Assembled assemble(GLenum mode, unsigned cornerCount);

// One polygon as GL received it, by the edges of its outline in order (for facing and lines).
struct Outline {
    unsigned firstEdge, edgeCount;
};

// Vertices laid out for drawing as they are (three per triangle, two per line), each polygon's
// outline edges (pairs of indices into vertices) and the outlines.
struct VertexStore {
    std::vector<Vertex> vertices;
    std::vector<GLuint> edges;
    std::vector<Outline> outlines;
    // Counts changes, so a copy held elsewhere (a GPU buffer) knows when it is out of date.
    unsigned version = 0;
    // Counts the times stored vertices changed (cleared, compacted): between two, the store only
    // grows, and a copy need only take the new vertices.
    unsigned rewrites = 0;
    void clear();
};

// A run of a store's vertices drawn at once, with the outlines of its polygons.
struct DrawRange {
    GLenum primitive = GL_TRIANGLES;
    unsigned first = 0, count = 0, firstOutline = 0, outlineCount = 0;
};

// Appends an assembled primitive to a store; returns the range it takes.
DrawRange store(const std::vector<Vertex> &corners, const Assembled &a, VertexStore &to);

// The corners of outline o of a store, in order.
std::vector<unsigned> outlineCorners(const VertexStore &s, unsigned o);

} // namespace softgl
