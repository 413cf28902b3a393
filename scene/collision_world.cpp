// The building's polygons as a walker meets them: captured from its lists, and the stair rails.
#include "scene/collision_world.h"

#include "scene/building.h"
#include "scene/init.h"
#include "scene/small_objects.h"

#include <GL/gl.h>
#include <algorithm>
#include <iterator>

namespace {

// The capture maps object coordinates within this range one to one onto window coordinates.
constexpr float CAPTURE_RANGE = 128.0f;
constexpr int FIRST_BUFFER_FLOATS = 1 << 16;
constexpr int MAX_BUFFER_FLOATS = 1 << 24;
constexpr int VERTEX_FLOATS = 3; // GL_3D: x, y, z

void drawFloorInPlace() {
    glPushMatrix();
    glTranslatef(0, 0, BUILDING_SHIFT_Z);
    glCallList(LIST_FLOOR);
    glPopMatrix();
}

void drawCaptured() {
    glCallList(LIST_BUILDING);
    drawFloorInPlace();
}

// Identity model-view and an orthographic projection whose window coordinates are the object
// coordinates shifted by the range; everything drawn is kept, both sides, filled.
void pushCaptureState() {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-CAPTURE_RANGE, CAPTURE_RANGE, -CAPTURE_RANGE, CAPTURE_RANGE, -CAPTURE_RANGE,
            CAPTURE_RANGE);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const int side = static_cast<int>(2 * CAPTURE_RANGE);
    glViewport(0, 0, side, side);
    glDepthRange(0.0, 1.0);
    glDisable(GL_CULL_FACE);
    // The menu's wireframe mode would turn the faces into lines.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void popCaptureState() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

// Runs the drawing in feedback mode, growing the buffer until it holds everything.
std::vector<GLfloat> captureFeedback() {
    std::vector<GLfloat> buffer;
    for (int size = FIRST_BUFFER_FLOATS; size <= MAX_BUFFER_FLOATS; size *= 2) {
        buffer.assign(static_cast<size_t>(size), 0.0f);
        glFeedbackBuffer(size, GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        pushCaptureState();
        drawCaptured();
        popCaptureState();
        const GLint used = glRenderMode(GL_RENDER);
        if (used >= 0) {
            buffer.resize(static_cast<size_t>(used));
            return buffer;
        }
    }
    return {};
}

void toWorld(const GLfloat *window, float *world) {
    world[0] = window[0] - CAPTURE_RANGE;
    world[1] = window[1] - CAPTURE_RANGE;
    world[2] = -(2.0f * window[2] - 1.0f) * CAPTURE_RANGE;
}

// A polygon of more corners than one holds goes in as a fan of pieces that share its first one.
void addPolygon(const GLfloat *vertices, int count, std::vector<CollisionPolygon> &out) {
    for (int first = 1; first + 1 < count; first += MAX_POLYGON_CORNERS - 2) {
        CollisionPolygon p{};
        p.count = std::min(count - first + 1, MAX_POLYGON_CORNERS);
        toWorld(vertices, p.corners[0]);
        for (int k = 1; k < p.count; ++k)
            toWorld(vertices + (first + k - 1) * VERTEX_FLOATS, p.corners[k]);
        out.push_back(p);
    }
}

// Polygons are kept with every corner GL reports; lines, points and bitmaps are skipped.
void readPolygons(const std::vector<GLfloat> &buffer, std::vector<CollisionPolygon> &out) {
    for (size_t i = 0; i < buffer.size();) {
        const int token = static_cast<int>(buffer[i++]);
        if (token == GL_POLYGON_TOKEN) {
            const int count = static_cast<int>(buffer[i++]);
            addPolygon(&buffer[i], count, out);
            i += static_cast<size_t>(count) * VERTEX_FLOATS;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            i += 2 * VERTEX_FLOATS;
        } else {
            i += VERTEX_FLOATS;
        }
    }
}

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

std::vector<CollisionPolygon> captureBuildingPolygons() {
    // The chains hang from the cross as sprites, which nothing bumps into: their list is left
    // empty while the building is captured, and compiled again as it was afterwards.
    glNewList(LIST_CHAIN, GL_COMPILE);
    glEndList();
    const std::vector<GLfloat> buffer = captureFeedback();
    buildChainList();
    std::vector<CollisionPolygon> polygons;
    readPolygons(buffer, polygons);
    return polygons;
}

void addStairRails(std::vector<CollisionPolygon> &polygons) {
    for (const Rail &r : LEFT_STAIR_RAILS) {
        polygons.push_back(railWall(r.x0, r.z0, r.bottom0, r.x1, r.z1, r.bottom1));
        // The mirror image runs the other way round, so it faces as the original does.
        polygons.push_back(railWall(-r.x1, r.z1, r.bottom1, -r.x0, r.z0, r.bottom0));
    }
}
