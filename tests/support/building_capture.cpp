// The building read back from its display lists through feedback mode: what the walker's table,
// written at build time, is checked against.
#include "support/building_capture.h"

#include "scene/building.h"
#include "scene/init.h"
#include "scene/small_objects.h"

#include <GL/gl.h>
#include <algorithm>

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
