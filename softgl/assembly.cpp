// Primitive assembly: what glBegin's modes make of their corners (triangles or lines, and each
// polygon's outline), and the vertex store those are kept in.
#include "softgl/assembly.h"

namespace softgl {

namespace {

// Turns a glBegin mode and its corner count into drawable indices plus closed outlines, then
// appends the result to a shared vertex store. assemble handles only corner numbers; store copies
// the corners those numbers select and rewrites the outlines as positions in the store. The corner
// list given to store must therefore cover the count given to assemble.
void addQuad(Assembled &out, unsigned a, unsigned b, unsigned c, unsigned d) {
    out.indices.insert(out.indices.end(), {a, b, d, b, c, d});
    out.outlines.push_back({a, b, c, d});
}

void addTriangle(Assembled &out, unsigned a, unsigned b, unsigned c) {
    out.indices.insert(out.indices.end(), {a, b, c});
    out.outlines.push_back({a, b, c});
}

} // namespace

// Incomplete trailing primitives are dropped: seven corners in GL_TRIANGLES give two triangles.
// The bounds add to i because n - 2 would wrap around for small unsigned n.
Assembled assemble(GLenum mode, unsigned n) {
    Assembled out{GL_TRIANGLES, {}, {}};
    switch (mode) {
    case GL_TRIANGLES:
        for (unsigned i = 0; i + 2 < n; i += 3)
            addTriangle(out, i, i + 1, i + 2);
        break;
    case GL_TRIANGLE_STRIP:
        // Odd triangles swap their first two corners, as in 2, 1, 3, to keep the strip's winding.
        for (unsigned i = 0; i + 2 < n; ++i)
            i % 2 ? addTriangle(out, i + 1, i, i + 2) : addTriangle(out, i, i + 1, i + 2);
        break;
    case GL_TRIANGLE_FAN:
        for (unsigned i = 1; i + 1 < n; ++i)
            addTriangle(out, 0, i, i + 1);
        break;
    case GL_POLYGON:
        if (n < 3) break;
        // A fan from corner 0, which fits convex polygons. Five corners give three triangles but a
        // single outline, so the inner diagonals are not edges.
        for (unsigned i = 1; i + 1 < n; ++i)
            out.indices.insert(out.indices.end(), {0, i, i + 1});
        out.outlines.emplace_back();
        for (unsigned i = 0; i < n; ++i)
            out.outlines.back().push_back(i);
        break;
    case GL_QUADS:
        for (unsigned i = 0; i + 3 < n; i += 4)
            addQuad(out, i, i + 1, i + 2, i + 3);
        break;
    case GL_QUAD_STRIP:
        // Each quad starts at its third corner, so its diagonal runs from the first to the fourth.
        for (unsigned i = 0; i + 3 < n; i += 2)
            addQuad(out, i + 2, i, i + 1, i + 3);
        break;
    case GL_LINES:
        out.primitive = GL_LINES;
        for (unsigned i = 0; i + 1 < n; i += 2)
            out.indices.insert(out.indices.end(), {i, i + 1});
        break;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        out.primitive = GL_LINES;
        for (unsigned i = 0; i + 1 < n; ++i)
            out.indices.insert(out.indices.end(), {i, i + 1});
        // With two corners the closing line would only repeat the first.
        if (mode == GL_LINE_LOOP && n > 2) out.indices.insert(out.indices.end(), {n - 1, 0});
        break;
    default: break; // points are not drawn by the program
    }
    return out;
}

// Ranges returned by store before this no longer apply. Appending raises version alone; clearing
// raises rewrites too.
void VertexStore::clear() {
    vertices.clear();
    edges.clear();
    outlines.clear();
    ++version;
    ++rewrites;
}

DrawRange store(const std::vector<Vertex> &corners, const Assembled &a, VertexStore &to) {
    DrawRange r;
    r.primitive = a.primitive;
    r.first = static_cast<unsigned>(to.vertices.size());
    for (unsigned i : a.indices)
        to.vertices.push_back(corners[i]);
    r.count = static_cast<unsigned>(a.indices.size());
    // Outline edges index the corners as stored: find each corner's first use.
    std::vector<unsigned> at(corners.size(), 0);
    // Walking backwards lets the lowest position win. A quad's indices 0, 1, 3, 1, 2, 3 put
    // corners 0 to 3 at offsets 0, 1, 4, 2.
    for (size_t k = a.indices.size(); k-- > 0;)
        at[a.indices[k]] = r.first + static_cast<unsigned>(k);
    r.firstOutline = static_cast<unsigned>(to.outlines.size());
    for (const auto &outline : a.outlines) {
        // The start counts entries in edges, two per edge, so a second quad's outline starts at 8.
        to.outlines.push_back({static_cast<unsigned>(to.edges.size()), 0});
        for (size_t k = 0; k < outline.size(); ++k) {
            to.edges.push_back(at[outline[k]]);
            // The modulo joins the last corner to the first.
            to.edges.push_back(at[outline[(k + 1) % outline.size()]]);
            to.outlines.back().edgeCount++;
        }
    }
    r.outlineCount = static_cast<unsigned>(a.outlines.size());
    ++to.version;
    return r;
}

// Each edge starts where the previous one ended, so the first entries alone give the corners in
// order.
std::vector<unsigned> outlineCorners(const VertexStore &s, unsigned o) {
    const Outline &outline = s.outlines[o];
    std::vector<unsigned> corners;
    for (unsigned e = 0; e < outline.edgeCount; ++e)
        corners.push_back(s.edges[outline.firstEdge + e * 2]);
    return corners;
}

} // namespace softgl
