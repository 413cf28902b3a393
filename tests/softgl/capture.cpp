// The scene's display lists built on GL on the processor and captured by its feedback mode,
// printed for the native tests to hold against the desktop driver's capture of the same lists:
//   softgl-capture lists        every list's triangles in object coordinates
//   softgl-capture rebuilds N   the vertices the layer stores after the building is captured N
//                                 times the way walk mode captures it today
#include "scene/building.h"
#include "scene/init.h"
#include "scene/small_objects.h"
#include "softgl/layer.h"
#include "softgl/gl_entry.h"
#include "stored_vertices.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr float RANGE = 128.0f;
constexpr int FIRST_LIST = LIST_BOX_EXHIBIT, LAST_LIST = LIST_WING_OPENING;

std::vector<GLfloat> capture(void (*draw)()) {
    static std::vector<GLfloat> buffer(1 << 23);
    softgl_glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    softgl_glRenderMode(GL_FEEDBACK);
    softgl_glPushAttrib(GL_ALL_ATTRIB_BITS);
    softgl_glMatrixMode(GL_PROJECTION);
    softgl_glPushMatrix();
    softgl_glLoadIdentity();
    softgl_glOrtho(-RANGE, RANGE, -RANGE, RANGE, -RANGE, RANGE);
    softgl_glMatrixMode(GL_MODELVIEW);
    softgl_glPushMatrix();
    softgl_glLoadIdentity();
    softgl_glViewport(0, 0, static_cast<GLsizei>(2 * RANGE), static_cast<GLsizei>(2 * RANGE));
    softgl_glDisable(GL_CULL_FACE);
    draw();
    softgl_glMatrixMode(GL_PROJECTION);
    softgl_glPopMatrix();
    softgl_glMatrixMode(GL_MODELVIEW);
    softgl_glPopMatrix();
    softgl_glPopAttrib();
    const GLint used = softgl_glRenderMode(GL_RENDER);
    if (used < 0) {
        std::fprintf(stderr, "feedback buffer overflow\n");
        std::exit(1);
    }
    return {buffer.begin(), buffer.begin() + used};
}

GLuint listToDraw = 0;
void drawList() { softgl_glCallList(listToDraw); }

void printLists() {
    for (int list = FIRST_LIST; list <= LAST_LIST; ++list) {
        listToDraw = static_cast<GLuint>(list);
        const std::vector<GLfloat> stream = capture(drawList);
        std::vector<const GLfloat *> triangles;
        for (size_t i = 0; i < stream.size();) {
            const int token = static_cast<int>(stream[i++]);
            if (token != GL_POLYGON_TOKEN) {
                std::fprintf(stderr, "list %d: token %d is not a polygon\n", list, token);
                std::exit(1);
            }
            const int count = static_cast<int>(stream[i++]);
            if (count == 3) triangles.push_back(&stream[i]);
            i += static_cast<size_t>(count) * 3;
        }
        std::printf("list %d %zu\n", list, triangles.size());
        for (const GLfloat *t : triangles) {
            for (int k = 0; k < 3; ++k)
                std::printf("%a %a %a ", t[k * 3] - RANGE, t[k * 3 + 1] - RANGE,
                            -(2.0f * t[k * 3 + 2] - 1.0f) * RANGE);
            std::printf("\n");
        }
    }
}

void drawCaptured() {
    softgl_glCallList(LIST_BUILDING);
    softgl_glPushMatrix();
    softgl_glTranslatef(0, 0, BUILDING_SHIFT_Z);
    softgl_glCallList(LIST_FLOOR);
    softgl_glPopMatrix();
}

// A frame's worth of the lists that take in the chains and the building.
void drawFrame() {
    softgl_glCallList(LIST_BUILDING);
    softgl_glCallList(LIST_CROSS);
    softgl_glCallList(LIST_FLOOR);
}

// The chains emptied, the building captured, the chains built again, and a frame drawn.
void rebuild() {
    softgl_glNewList(LIST_CHAIN, GL_COMPILE);
    softgl_glEndList();
    capture(drawCaptured);
    buildChainList();
    drawFrame();
}

} // namespace

int main(int argc, char **argv) {
    buildDisplayLists();
    if (argc == 2 && std::strcmp(argv[1], "lists") == 0) {
        printLists();
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "rebuilds") == 0) {
        drawFrame();
        for (int k = std::atoi(argv[2]); k > 0; --k)
            rebuild();
        std::printf("stored_vertices %zu\n", storedVertexCount(entryLayer()));
        return 0;
    }
    std::fprintf(stderr, "usage: %s lists | rebuilds N\n", argv[0]);
    return 2;
}
