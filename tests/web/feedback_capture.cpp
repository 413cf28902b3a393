// The building list captured in feedback mode, summarised; built both for the desktop and, on the
// browser layer, for the page, so a test can hold the two captures side by side (collision
// models are made from such a capture).
#include "app/window.h"
#include "scene/init.h"

#include <GL/glut.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Object coordinates within +-RANGE land on window pixels one for one.
constexpr float RANGE = 128.0f;
constexpr int VERTEX_FLOATS = 3; // GL_3D: x y z

void summarise(const std::vector<GLfloat> &buffer, GLint used) {
    long triangles = 0, others = 0;
    double area = 0.0;
    float low[3] = {1e30f, 1e30f, 1e30f}, high[3] = {-1e30f, -1e30f, -1e30f};
    for (GLint i = 0; i < used;) {
        const int token = static_cast<int>(buffer[i++]);
        if (token != GL_POLYGON_TOKEN) {
            ++others;
            break; // the scene gives nothing else; stop rather than misread
        }
        const int count = static_cast<int>(buffer[i++]);
        const GLfloat *v = &buffer[i];
        for (int k = 0; k < count; ++k)
            for (int c = 0; c < 3; ++c) {
                low[c] = std::min(low[c], v[k * VERTEX_FLOATS + c]);
                high[c] = std::max(high[c], v[k * VERTEX_FLOATS + c]);
            }
        // The area of each polygon's projection on the window, by its fan.
        for (int k = 1; k + 1 < count; ++k) {
            const GLfloat *a = v, *b = v + k * VERTEX_FLOATS, *c = v + (k + 1) * VERTEX_FLOATS;
            area += std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2;
        }
        triangles += count - 2;
        i += count * VERTEX_FLOATS;
    }
    std::printf("feedback_triangles %ld\n", triangles);
    std::printf("feedback_other_tokens %ld\n", others);
    std::printf("feedback_bounds %.3f %.3f %.3f %.3f %.3f %.3f\n", low[0] - RANGE, low[1] - RANGE,
                low[2], high[0] - RANGE, high[1] - RANGE, high[2]);
    std::printf("feedback_area %.1f\n", area);
}

} // namespace

int main(int argc, char **argv) {
    glutInit(&argc, argv);
    openWindow();
    initScene();
    static std::vector<GLfloat> buffer(1 << 22);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    glViewport(0, 0, static_cast<GLsizei>(2 * RANGE), static_cast<GLsizei>(2 * RANGE));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-RANGE, RANGE, -RANGE, RANGE, -RANGE, RANGE);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    glCallList(LIST_BUILDING);
    const GLint used = glRenderMode(GL_RENDER);
    if (used < 0) {
        std::printf("feedback buffer overflow\n");
        return 1;
    }
    summarise(buffer, used);
    std::fflush(stdout);
    std::exit(0);
}
