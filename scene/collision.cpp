// The world as a walker meets it: plain polygons fanned into triangles, a grid over them, and the
// queries a walker asks of them.
#include "scene/collision.h"

#include "sound/angles.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr int MAX_PUSH_PASSES = 8;
// A push leaves this much room, so the face it came from is not met again by rounding.
constexpr double PUSH_MARGIN = 1e-4;
// Heights within this of a limit count as at it: captured heights carry float rounding.
constexpr double HEIGHT_TOLERANCE = 1e-4;
// Areas and determinants below this are of degenerate (edge-on) shapes; lengths below TINY are 0.
constexpr double DEGENERATE = 1e-12;
constexpr double TINY = 1e-9;
constexpr double TWO_PI = 2 * HALF_TURN_RADIANS;
constexpr int ENCLOSURE_RAYS = 8;
constexpr double ENCLOSURE_FIRST_ANGLE = 0.1; // radians: keeps the rays off the faces' seams

struct Point2 {
    double x, z;
};

// Normal and extent from the corners; false for an edge-on triangle, which nothing meets.
bool finishTriangle(CollisionTriangle &t) {
    double e1[3], e2[3];
    for (int k = 0; k < 3; ++k)
        e1[k] = double(t.v[1][k]) - t.v[0][k], e2[k] = double(t.v[2][k]) - t.v[0][k];
    const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                         e1[0] * e2[1] - e1[1] * e2[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (int k = 0; k < 3; ++k)
        t.normal[k] = length > 0 ? static_cast<float>(n[k] / length) : 0.0f;
    t.minX = std::min({t.v[0][0], t.v[1][0], t.v[2][0]});
    t.maxX = std::max({t.v[0][0], t.v[1][0], t.v[2][0]});
    t.minY = std::min({t.v[0][1], t.v[1][1], t.v[2][1]});
    t.maxY = std::max({t.v[0][1], t.v[1][1], t.v[2][1]});
    t.minZ = std::min({t.v[0][2], t.v[1][2], t.v[2][2]});
    t.maxZ = std::max({t.v[0][2], t.v[1][2], t.v[2][2]});
    return t.normal[0] != 0 || t.normal[1] != 0 || t.normal[2] != 0;
}

// A fan from the first corner; the triangles keep the polygon's winding.
void fanOut(const CollisionPolygon &polygon, std::vector<CollisionTriangle> &out) {
    const int count = std::min(polygon.count, MAX_POLYGON_CORNERS);
    for (int k = 1; k + 1 < count; ++k) {
        CollisionTriangle t;
        const int corners[3] = {0, k, k + 1};
        for (int i = 0; i < 3; ++i)
            std::copy(polygon.corners[corners[i]], polygon.corners[corners[i]] + 3, t.v[i]);
        t.clip = polygon.clip;
        if (finishTriangle(t)) out.push_back(t);
    }
}

int columnOf(const CollisionModel &m, double x) {
    return static_cast<int>(std::floor((x - m.originX) / COLLISION_CELL_SIZE));
}
int rowOf(const CollisionModel &m, double z) {
    return static_cast<int>(std::floor((z - m.originZ) / COLLISION_CELL_SIZE));
}

// Counting pass, then filling pass: the cells' lists lie end to end in one array.
void indexTriangles(CollisionModel &m) {
    float minX = FLT_MAX, minZ = FLT_MAX, maxX = -FLT_MAX, maxZ = -FLT_MAX;
    for (const CollisionTriangle &t : m.triangles) {
        minX = std::min(minX, t.minX), maxX = std::max(maxX, t.maxX);
        minZ = std::min(minZ, t.minZ), maxZ = std::max(maxZ, t.maxZ);
    }
    if (m.triangles.empty()) minX = maxX = minZ = maxZ = 0;
    m.originX = minX, m.originZ = minZ;
    m.columns = columnOf(m, maxX) + 1;
    m.rows = rowOf(m, maxZ) + 1;
    const size_t cells = static_cast<size_t>(m.columns) * m.rows;
    std::vector<int> counts(cells + 1, 0);
    const auto forEachCell = [&](const CollisionTriangle &t, auto visit) {
        for (int row = rowOf(m, t.minZ); row <= rowOf(m, t.maxZ); ++row)
            for (int column = columnOf(m, t.minX); column <= columnOf(m, t.maxX); ++column)
                visit(static_cast<size_t>(row) * m.columns + column);
    };
    for (const CollisionTriangle &t : m.triangles)
        forEachCell(t, [&](size_t cell) { ++counts[cell + 1]; });
    for (size_t c = 1; c <= cells; ++c)
        counts[c] += counts[c - 1];
    m.cellStart = counts;
    m.cellTriangles.assign(static_cast<size_t>(counts[cells]), 0);
    for (size_t index = 0; index < m.triangles.size(); ++index)
        forEachCell(m.triangles[index], [&](size_t cell) {
            m.cellTriangles[static_cast<size_t>(counts[cell]++)] = static_cast<int>(index);
        });
}

// Calls visit with every triangle listed in the cells that the square of half-side r about
// (x, z) reaches; a triangle in several of them is visited once for each.
template <typename Visit>
void forEachNear(const CollisionModel &m, double x, double z, double r, Visit visit) {
    const int firstColumn = std::max(0, columnOf(m, x - r)),
              lastColumn = std::min(m.columns - 1, columnOf(m, x + r));
    const int firstRow = std::max(0, rowOf(m, z - r)),
              lastRow = std::min(m.rows - 1, rowOf(m, z + r));
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const size_t cell = static_cast<size_t>(row) * m.columns + column;
            for (int k = m.cellStart[cell]; k < m.cellStart[cell + 1]; ++k)
                visit(m.triangles[static_cast<size_t>(m.cellTriangles[static_cast<size_t>(k)])]);
        }
}

bool walkable(const CollisionTriangle &t) { return t.normal[1] >= WALKABLE_NORMAL_Y; }
bool ceiling(const CollisionTriangle &t) { return t.normal[1] <= CEILING_NORMAL_Y; }

Point2 closestOnSegment(Point2 p, Point2 a, Point2 b) {
    const double dx = b.x - a.x, dz = b.z - a.z;
    const double lengthSquared = dx * dx + dz * dz;
    double s = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / lengthSquared : 0;
    s = std::clamp(s, 0.0, 1.0);
    return {a.x + s * dx, a.z + s * dz};
}

// The point of a convex polygon in the x-z plane nearest p (p itself when inside it).
Point2 closestInPolygon(Point2 p, const Point2 *corners, int count) {
    double area = 0;
    for (int k = 0; k < count; ++k) {
        const Point2 &a = corners[k], &b = corners[(k + 1) % count];
        area += a.x * b.z - b.x * a.z;
    }
    if (std::fabs(area) > DEGENERATE) {
        bool inside = true;
        for (int k = 0; k < count && inside; ++k) {
            const Point2 &a = corners[k], &b = corners[(k + 1) % count];
            const double side = (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
            inside = area > 0 ? side >= 0 : side <= 0;
        }
        if (inside) return p;
    }
    Point2 best = corners[0];
    double bestSquared = DBL_MAX;
    for (int k = 0; k < count; ++k) {
        const Point2 q = closestOnSegment(p, corners[k], corners[(k + 1) % count]);
        const double squared = (q.x - p.x) * (q.x - p.x) + (q.z - p.z) * (q.z - p.z);
        if (squared < bestSquared) bestSquared = squared, best = q;
    }
    return best;
}

// The part of a triangle between heights low and high, seen from above; its corner count.
int sliceBetween(const CollisionTriangle &t, double low, double high, Point2 *out) {
    double polygon[8][3], clipped[8][3];
    int count = 3;
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c)
            polygon[k][c] = t.v[k][c];
    // Keep y >= low, then y <= high (the sign turns the second plane over).
    const double limits[2] = {low, high};
    const double signs[2] = {1, -1};
    for (int plane = 0; plane < 2; ++plane) {
        int kept = 0;
        for (int k = 0; k < count; ++k) {
            const double *a = polygon[k], *b = polygon[(k + 1) % count];
            const double da = signs[plane] * (a[1] - limits[plane]);
            const double db = signs[plane] * (b[1] - limits[plane]);
            if (da >= 0) std::copy(a, a + 3, clipped[kept++]);
            if ((da >= 0) != (db >= 0)) {
                const double s = da / (da - db);
                for (int c = 0; c < 3; ++c)
                    clipped[kept][c] = a[c] + s * (b[c] - a[c]);
                ++kept;
            }
        }
        count = kept;
        for (int k = 0; k < count; ++k)
            std::copy(clipped[k], clipped[k] + 3, polygon[k]);
        if (count == 0) return 0;
    }
    for (int k = 0; k < count; ++k)
        out[k] = {polygon[k][0], polygon[k][2]};
    return count;
}

bool reachesInto(const CollisionTriangle &t, double x, double z, double radius, double low,
                 double high) {
    return t.maxY > low && t.minY < high && t.minX < x + radius && t.maxX > x - radius &&
           t.minZ < z + radius && t.maxZ > z - radius;
}

// Horizontal distance from (x, z) to the part of t between low and high; -1 when there is none.
double distanceWithin(const CollisionTriangle &t, Point2 p, double low, double high, Point2 &q) {
    Point2 corners[8];
    const int count = sliceBetween(t, low, high, corners);
    if (count == 0) return -1;
    q = closestInPolygon(p, corners, count);
    return std::hypot(p.x - q.x, p.z - q.z);
}

// Distance along the horizontal ray from (x, y, z) in direction (dx, dz) to triangle t, or a
// negative number when the ray misses it.
double rayDistance(const CollisionTriangle &t, double x, double y, double z, double dx, double dz) {
    const double e1[3] = {double(t.v[1][0]) - t.v[0][0], double(t.v[1][1]) - t.v[0][1],
                          double(t.v[1][2]) - t.v[0][2]};
    const double e2[3] = {double(t.v[2][0]) - t.v[0][0], double(t.v[2][1]) - t.v[0][1],
                          double(t.v[2][2]) - t.v[0][2]};
    const double h[3] = {-dz * e2[1], dz * e2[0] - dx * e2[2], dx * e2[1]}; // (dx, 0, dz) x e2
    const double det = e1[0] * h[0] + e1[1] * h[1] + e1[2] * h[2];
    if (std::fabs(det) < DEGENERATE) return -1;
    const double s[3] = {x - t.v[0][0], y - t.v[0][1], z - t.v[0][2]};
    const double u = (s[0] * h[0] + s[1] * h[1] + s[2] * h[2]) / det;
    if (u < 0 || u > 1) return -1;
    const double q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2],
                         s[0] * e1[1] - s[1] * e1[0]};
    const double v = (dx * q[0] + dz * q[2]) / det;
    if (v < 0 || u + v > 1) return -1;
    return (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / det;
}

} // namespace

CollisionModel makeCollisionModel(const std::vector<CollisionPolygon> &polygons) {
    CollisionModel model;
    model.triangles.reserve(polygons.size());
    for (const CollisionPolygon &polygon : polygons)
        fanOut(polygon, model.triangles);
    indexTriangles(model);
    return model;
}

float groundHeight(const CollisionModel &model, double x, double z, double radius, double maxY) {
    double best = NO_GROUND;
    const Point2 p = {x, z};
    forEachNear(model, x, z, radius, [&](const CollisionTriangle &t) {
        if (!walkable(t) || t.minY > maxY + HEIGHT_TOLERANCE || t.maxY <= best) return;
        const Point2 corners[3] = {
            {t.v[0][0], t.v[0][2]}, {t.v[1][0], t.v[1][2]}, {t.v[2][0], t.v[2][2]}};
        const Point2 q = closestInPolygon(p, corners, 3);
        if (std::hypot(p.x - q.x, p.z - q.z) >= radius) return;
        // The height of the face's plane where the disc meets it.
        const double y =
            t.v[0][1] -
            (t.normal[0] * (q.x - t.v[0][0]) + t.normal[2] * (q.z - t.v[0][2])) / t.normal[1];
        if (y <= maxY + HEIGHT_TOLERANCE && y > best) best = y;
    });
    return static_cast<float>(best);
}

bool cylinderIsFree(const CollisionModel &model, double x, double z, double radius, double low,
                    double high) {
    bool free = true;
    const Point2 p = {x, z};
    forEachNear(model, x, z, radius, [&](const CollisionTriangle &t) {
        if (!free || !reachesInto(t, x, z, radius, low, high)) return;
        Point2 q;
        const double d = distanceWithin(t, p, low, high, q);
        if (d >= 0 && d < radius) free = false;
    });
    return free;
}

bool enclosedBySolid(const CollisionModel &model, double x, double y, double z) {
    for (int ray = 0; ray < ENCLOSURE_RAYS; ++ray) {
        const double angle = ENCLOSURE_FIRST_ANGLE + TWO_PI * ray / ENCLOSURE_RAYS;
        const double dx = std::cos(angle), dz = std::sin(angle);
        double nearest = DBL_MAX;
        bool fromBehind = false;
        for (const CollisionTriangle &t : model.triangles) {
            if (t.clip || t.minY > y || t.maxY < y) continue;
            const double d = rayDistance(t, x, y, z, dx, dz);
            if (d < 0 || d >= nearest) continue;
            nearest = d;
            fromBehind = t.normal[0] * dx + t.normal[2] * dz > 0;
        }
        if (fromBehind) return true;
    }
    return false;
}

bool pushOutOfSolids(const CollisionModel &model, double &x, double &z, double radius, double low,
                     double high) {
    // The deepest face first: where two triangles of one face meet, the nearer one's push is
    // square to the face and the other's no longer reaches.
    for (int pass = 0; pass < MAX_PUSH_PASSES; ++pass) {
        const CollisionTriangle *deepest = nullptr;
        double nearest = radius;
        Point2 from = {0, 0};
        forEachNear(model, x, z, radius, [&](const CollisionTriangle &t) {
            if (walkable(t) || ceiling(t) || !reachesInto(t, x, z, radius, low, high)) return;
            Point2 q;
            const double d = distanceWithin(t, {x, z}, low, high, q);
            if (d < 0 || d >= nearest) return;
            nearest = d, deepest = &t, from = q;
        });
        if (!deepest) return true;
        double awayX = x - from.x, awayZ = z - from.z;
        if (nearest < TINY) {
            // On the face itself: out along its horizontal normal.
            awayX = deepest->normal[0], awayZ = deepest->normal[2];
            const double length = std::hypot(awayX, awayZ);
            if (length < TINY) return false;
            awayX /= length, awayZ /= length;
        } else {
            awayX /= nearest, awayZ /= nearest;
        }
        const double push = radius + PUSH_MARGIN - nearest;
        x += awayX * push, z += awayZ * push;
    }
    return cylinderIsFree(model, x, z, radius, low, high);
}
