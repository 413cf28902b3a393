// Display lists: recording the calls made between glNewList and glEndList, and flattening a list
// with the lists it calls into few draws from one vertex store, which is kept free of the
// flattenings that later changes undo.
#include "softgl/layer.h"

namespace softgl {

namespace {

// GL's own limit on nesting, which also stops a list that calls itself.
constexpr int MAX_LIST_NESTING = 64;

// Walks a list as it would run: through the lists it calls, with the model-view work it does
// carried on a stack of its own. Visit gets each draw with the matrix it is drawn under, and
// every other recorded call.
struct ListWalk {
    const Layer &layer;
    const std::set<GLuint> &skipped;
    Mat4 matrix;
    std::vector<Mat4> stack;
};

template <typename Draw, typename Other>
void walk(ListWalk &w, GLuint id, int depth, Draw draw, Other other) {
    auto found = w.layer.lists.find(id);
    if (found == w.layer.lists.end() || depth > MAX_LIST_NESTING || w.skipped.count(id)) return;
    const DisplayList &list = found->second;
    for (const Command &c : list.commands) {
        switch (c.kind) {
        case CMD_DRAW: draw(list.recorded, c.draw, w.matrix); break;
        case CMD_CALL:
            other(c);
            walk(w, c.a, depth + 1, draw, other);
            break;
        case CMD_MULT_MATRIX: w.matrix = multiply(w.matrix, c.matrix); break;
        // Inside a list the identity is the frame the list was called in.
        case CMD_LOAD_IDENTITY: w.matrix = IDENTITY; break;
        case CMD_PUSH_MATRIX: w.stack.push_back(w.matrix); break;
        case CMD_POP_MATRIX:
            if (!w.stack.empty()) {
                w.matrix = w.stack.back();
                w.stack.pop_back();
            }
            break;
        default: other(c); break;
        }
    }
}

// State commands that set the same thing share a key; the later one decides.
int stateKey(const Command &c) {
    switch (c.kind) {
    case CMD_ENABLE:
    case CMD_DISABLE: return 1000 + static_cast<int>(c.a);
    default: return static_cast<int>(c.kind);
    }
}

bool sameEffect(const Command &a, const Command &b) {
    return a.kind == b.kind && a.a == b.a && a.b == b.b && a.f == b.f;
}

struct Flattener {
    VertexStore &store;
    FlatList &out;
    std::map<int, Command> emitted; // the state this list has set, as of the last draw
    std::map<int, Command> pending; // set since, not yet needed
    Current known;                  // attributes this list has set (their given flags)
};

// A state change is held back until something is drawn under it, and dropped if by then it
// changes nothing; on/off pairs around each called list vanish this way.
void flushState(Flattener &f) {
    for (const auto &[key, c] : f.pending) {
        auto found = f.emitted.find(key);
        if (found != f.emitted.end() && sameEffect(found->second, c)) continue;
        f.out.commands.push_back(c);
        f.emitted[key] = c;
    }
    f.pending.clear();
}

// Copies a draw's vertices (carried by the matrix) and outlines to the end of the store;
// attributes the drawing list left to its caller are filled in where the caller set them.
void appendDraw(Flattener &f, const VertexStore &from, const DrawRange &draw, const Mat4 &matrix) {
    flushState(f);
    VertexStore &to = f.store;
    const unsigned first = static_cast<unsigned>(to.vertices.size());
    float normals[9];
    normalMatrix(matrix, normals);
    for (unsigned i = 0; i < draw.count; ++i) {
        Vertex v = from.vertices[draw.first + i];
        const float p[4] = {v.position[0], v.position[1], v.position[2], 1.0f};
        float carried[4];
        transformPoint(matrix, p, carried);
        for (int k = 0; k < 3; ++k)
            v.position[k] = carried[k];
        fillFromKnown(v, f.known);
        const float n[3] = {v.normal[0], v.normal[1], v.normal[2]};
        transformNormal(normals, n, v.normal);
        to.vertices.push_back(v);
    }
    const unsigned firstOutline = static_cast<unsigned>(to.outlines.size());
    for (unsigned o = draw.firstOutline; o < draw.firstOutline + draw.outlineCount; ++o) {
        const Outline outline = from.outlines[o];
        to.outlines.push_back({static_cast<unsigned>(to.edges.size()), outline.edgeCount});
        for (unsigned e = 0; e < outline.edgeCount * 2; ++e)
            to.edges.push_back(from.edges[outline.firstEdge + e] - draw.first + first);
    }
    ++to.version;
    if (!f.out.commands.empty()) {
        Command &last = f.out.commands.back();
        if (last.kind == CMD_DRAW && last.draw.primitive == draw.primitive &&
            last.draw.first + last.draw.count == first &&
            last.draw.firstOutline + last.draw.outlineCount == firstOutline) {
            last.draw.count += draw.count;
            last.draw.outlineCount += draw.outlineCount;
            return;
        }
    }
    Command merged = command(CMD_DRAW);
    merged.draw = draw;
    merged.draw.first = first;
    merged.draw.firstOutline = firstOutline;
    f.out.commands.push_back(merged);
}

// Moves every flattening still in use to the front of the store, each by a fixed offset.
void compactFlatStore(Layer &layer) {
    VertexStore kept;
    for (auto &entry : layer.lists) {
        DisplayList &list = entry.second;
        if (!list.flattened) continue;
        FlatList &flat = list.flat;
        const VertexStore &old = layer.flatStore;
        const unsigned vertexShift = static_cast<unsigned>(kept.vertices.size()) - flat.vertexBegin;
        const unsigned edgeShift = static_cast<unsigned>(kept.edges.size()) - flat.edgeBegin;
        const unsigned outlineShift =
            static_cast<unsigned>(kept.outlines.size()) - flat.outlineBegin;
        kept.vertices.insert(kept.vertices.end(), old.vertices.begin() + flat.vertexBegin,
                             old.vertices.begin() + flat.vertexEnd);
        for (unsigned e = flat.edgeBegin; e < flat.edgeEnd; ++e)
            kept.edges.push_back(old.edges[e] + vertexShift);
        for (unsigned o = flat.outlineBegin; o < flat.outlineEnd; ++o)
            kept.outlines.push_back(
                {old.outlines[o].firstEdge + edgeShift, old.outlines[o].edgeCount});
        for (Command &c : flat.commands)
            if (c.kind == CMD_DRAW) {
                c.draw.first += vertexShift;
                c.draw.firstOutline += outlineShift;
            }
        flat.vertexBegin += vertexShift, flat.vertexEnd += vertexShift;
        flat.edgeBegin += edgeShift, flat.edgeEnd += edgeShift;
        flat.outlineBegin += outlineShift, flat.outlineEnd += outlineShift;
    }
    kept.version = layer.flatStore.version + 1;
    kept.rewrites = layer.flatStore.rewrites + 1;
    layer.flatStore = std::move(kept);
    layer.flatStoreHasDead = false;
}

// A list changed: it and every flattening that took it in must be made again.
void forgetFlatteningsOf(Layer &layer, GLuint id) {
    for (auto &entry : layer.lists) {
        DisplayList &list = entry.second;
        if (!list.flattened || !list.flat.inlined.count(id)) continue;
        list.flattened = false;
        list.flat = FlatList{};
        layer.flatStoreHasDead = true;
    }
}

const std::set<GLuint> NOTHING_SKIPPED;

} // namespace

void newList(Layer &layer, GLuint id) {
    Recording &r = layer.recording;
    r.list = id;
    r.building = DisplayList{};
    r.current = nothingGiven();
}

void endList(Layer &layer) {
    Recording &r = layer.recording;
    if (!r.list) return;
    // What the list leaves behind: its current attributes (its matrix work is in its commands).
    Command exit = command(CMD_SET_CURRENT);
    exit.current = r.current;
    r.building.commands.push_back(exit);
    forgetFlatteningsOf(layer, r.list);
    layer.lists[r.list] = std::move(r.building);
    r.building = DisplayList{};
    r.list = 0;
}

void recordPrimitive(Layer &layer, const std::vector<Vertex> &corners, const Assembled &a) {
    DisplayList &list = layer.recording.building;
    Command c = command(CMD_DRAW);
    c.draw = store(corners, a, list.recorded);
    list.commands.push_back(c);
}

void recordCall(Layer &layer, GLuint id) {
    Recording &r = layer.recording;
    // The caller's attributes so far are current when the called list runs.
    Command set = command(CMD_SET_CURRENT);
    set.current = r.current;
    r.building.commands.push_back(set);
    r.building.commands.push_back(command(CMD_CALL, id));
}

GLuint genLists(Layer &layer, GLsizei range) {
    GLuint first = 1;
    while (true) {
        bool free = true;
        for (GLsizei k = 0; k < range && free; ++k)
            free = layer.lists.find(first + static_cast<GLuint>(k)) == layer.lists.end();
        if (free) break;
        ++first;
    }
    for (GLsizei k = 0; k < range; ++k)
        layer.lists[first + static_cast<GLuint>(k)];
    return first;
}

const FlatList *flatList(Layer &layer, GLuint id) {
    auto found = layer.lists.find(id);
    if (found == layer.lists.end()) return nullptr;
    if (found->second.flattened) return &found->second.flat;
    if (layer.flatStoreHasDead) compactFlatStore(layer);
    VertexStore &s = layer.flatStore;
    FlatList flat;
    flat.vertexBegin = static_cast<unsigned>(s.vertices.size());
    flat.edgeBegin = static_cast<unsigned>(s.edges.size());
    flat.outlineBegin = static_cast<unsigned>(s.outlines.size());
    Flattener f{s, flat, {}, {}, nothingGiven()};
    ListWalk w{layer, NOTHING_SKIPPED, IDENTITY, {}};
    flat.inlined.insert(id);
    walk(
        w, id, 0,
        [&](const VertexStore &from, const DrawRange &d, const Mat4 &m) {
            appendDraw(f, from, d, m);
        },
        [&](const Command &c) {
            if (c.kind == CMD_CALL)
                flat.inlined.insert(c.a);
            else if (c.kind == CMD_SET_CURRENT)
                takeGiven(f.known, c.current);
            else
                f.pending[stateKey(c)] = c;
        });
    // What the list leaves behind: its last state, its current attributes, its matrix.
    flushState(f);
    Command set = command(CMD_SET_CURRENT);
    set.current = f.known;
    flat.commands.push_back(set);
    flat.exitMatrix = w.matrix;
    flat.vertexEnd = static_cast<unsigned>(s.vertices.size());
    flat.edgeEnd = static_cast<unsigned>(s.edges.size());
    flat.outlineEnd = static_cast<unsigned>(s.outlines.size());
    DisplayList &list = layer.lists[id];
    list.flat = std::move(flat);
    list.flattened = true;
    return &list.flat;
}

void collectPolygons(const Layer &layer, GLuint id, const Mat4 &matrix,
                     const std::set<GLuint> &skipped, std::vector<Polygon> &out) {
    ListWalk w{layer, skipped, matrix, {}};
    walk(
        w, id, 0,
        [&](const VertexStore &from, const DrawRange &d, const Mat4 &m) {
            if (d.primitive != GL_TRIANGLES) return;
            for (unsigned o = d.firstOutline; o < d.firstOutline + d.outlineCount; ++o) {
                Polygon polygon;
                for (unsigned index : outlineCorners(from, o)) {
                    Vertex v = from.vertices[index];
                    const float p[4] = {v.position[0], v.position[1], v.position[2], 1.0f};
                    float carried[4];
                    transformPoint(m, p, carried);
                    for (int k = 0; k < 3; ++k)
                        v.position[k] = carried[k];
                    polygon.corners.push_back(v);
                }
                out.push_back(std::move(polygon));
            }
        },
        [](const Command &) {});
}

} // namespace softgl
