// Renders the program's icons: the hall's portal arch against the sky, drawn by the
// program's own start-up and frame code and written by its own PNG writer, at every size a
// desktop asks for.
//
//   make-icon [folder]      (default docs/icons; needs a display)
//
// Writes super-vorandel-N.png for each size N. Each icon is rendered larger and averaged down
// by a whole factor, so that its edges are smooth at every size. At 16 and 32 pixels the hall's
// view is a blur of stone and sky, so those sizes draw a simpler picture of the same things in
// flat shapes: a round arch and a column against the sky.
#include "app/callbacks.h"
#include "app/gl_state.h"
#include "app/paths.h"
#include "app/startup.h"
#include "frame/screenshot.h"
#include "frame/tick.h"
#include "nav/camera.h"
#include "sound/angles.h"

#include <GL/freeglut.h>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char *DEFAULT_ICON_FOLDER = "docs/icons";
// Ticks of animation before the picture, so flames and exhibits are caught mid-way.
constexpr int WARM_TICKS = 5;

// Behind the start, looking up at the portal's arch: dark stone around an opening of
// blue sky and white cloud, a shape that still reads at 16 pixels.
const Camera ICON_EYE = {0.0f, 1.5f, 20.0f, 0.0f, 28.0f};

struct IconSize {
    int size;       // pixels across the icon
    int renderSize; // pixels across the frame it is averaged from: a multiple of size
    bool simple;    // the flat drawing rather than the hall's view
};

// The simple ones last: their drawing leaves the GL state of a 2D picture behind.
const IconSize ICON_SIZES[] = {{48, 384, false},  {64, 384, false}, {128, 384, false},
                               {256, 256, false}, {16, 384, true},  {32, 384, true}};

// The flat drawing, in a unit square with y up. The colours are the hall's: its sky, its stone
// lit and in shade.
struct Rgb3 {
    float r, g, b;
};
constexpr Rgb3 SKY_HIGH = {0.13f, 0.31f, 0.66f};
constexpr Rgb3 SKY_LOW = {0.44f, 0.64f, 0.87f};
constexpr Rgb3 STONE = {0.66f, 0.59f, 0.47f};
constexpr Rgb3 STONE_SHADE = {0.36f, 0.32f, 0.26f};
constexpr Rgb3 CLOUD = {0.96f, 0.97f, 1.0f};
constexpr float PIER = 0.22f;        // width of each pier of the arch
constexpr float SPRING = 0.5f;       // height where the arch's curve starts
constexpr float COLUMN_HALF = 0.09f; // half the column's shaft
constexpr int ARC_STEPS = 48;

void colour(const Rgb3 &c) { glColor3f(c.r, c.g, c.b); }

void rectangle(float x0, float y0, float x1, float y1, const Rgb3 &c) {
    colour(c);
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

// A half disc (or ellipse) standing on y = cy.
void halfDisc(float cx, float cy, float rx, float ry, const Rgb3 &c) {
    colour(c);
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f(cx, cy);
    for (int i = 0; i <= ARC_STEPS; ++i) {
        const float a = static_cast<float>(HALF_TURN_RADIANS) * static_cast<float>(i) / ARC_STEPS;
        glVertex2f(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    glEnd();
}

// Stone all round, the sky through a round arch, a cloud in it, and one column standing in the
// opening on its base with its capital.
std::vector<unsigned char> renderSimple(int size) {
    glViewport(0, 0, size, size);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glShadeModel(GL_SMOOTH);
    rectangle(0.0f, 0.0f, 1.0f, 1.0f, STONE_SHADE);
    const float half = 0.5f - PIER;
    // The opening: the sky darker upwards, to the top of the arch's curve.
    glBegin(GL_QUADS);
    colour(SKY_LOW);
    glVertex2f(PIER, 0.0f);
    glVertex2f(1.0f - PIER, 0.0f);
    colour(SKY_HIGH);
    glVertex2f(1.0f - PIER, SPRING);
    glVertex2f(PIER, SPRING);
    glEnd();
    halfDisc(0.5f, SPRING, half, half * 1.2f, SKY_HIGH);
    halfDisc(0.5f, 0.73f, 0.14f, 0.07f, CLOUD);
    // The arch's lit edge: a band of stone just outside the opening.
    rectangle(PIER - 0.06f, 0.0f, PIER, SPRING, STONE);
    rectangle(1.0f - PIER, 0.0f, 1.0f - PIER + 0.06f, SPRING, STONE);
    // The column: base, shaft, capital.
    rectangle(0.5f - COLUMN_HALF * 1.6f, 0.0f, 0.5f + COLUMN_HALF * 1.6f, 0.08f, STONE);
    rectangle(0.5f - COLUMN_HALF, 0.08f, 0.5f + COLUMN_HALF, 0.6f, STONE);
    rectangle(0.5f - COLUMN_HALF, 0.08f, 0.5f - COLUMN_HALF * 0.3f, 0.6f, STONE_SHADE);
    rectangle(0.5f - COLUMN_HALF * 1.7f, 0.6f, 0.5f + COLUMN_HALF * 1.7f, 0.68f, STONE);
    std::vector<unsigned char> rgb(static_cast<size_t>(size) * size * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size, size, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// The frame drawn from `eye` in a square viewport in the window's lower-left corner, as RGB rows
// bottom-up; the swap copies under Mesa, so the back buffer still holds it.
std::vector<unsigned char> renderView(const Camera &eye, int size) {
    onReshape(size, size);
    placeCamera(eye);
    onDisplay();
    std::vector<unsigned char> rgb(static_cast<size_t>(size) * size * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size, size, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// Each output pixel the mean of the factor x factor block it covers, rounded.
std::vector<unsigned char> averageDown(const std::vector<unsigned char> &rgb, int size,
                                       int factor) {
    const int out = size / factor;
    std::vector<unsigned char> small(static_cast<size_t>(out) * out * 3);
    for (int y = 0; y < out; ++y)
        for (int x = 0; x < out; ++x)
            for (int c = 0; c < 3; ++c) {
                unsigned sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += rgb[(static_cast<size_t>(y * factor + dy) * size + x * factor + dx) *
                                       3 +
                                   c];
                const unsigned count = static_cast<unsigned>(factor * factor);
                small[(static_cast<size_t>(y) * out + x) * 3 + c] =
                    static_cast<unsigned char>((sum + count / 2) / count);
            }
    return small;
}

} // namespace

int main(int argc, char **argv) {
    glutInit(&argc, argv);
    const std::string folder = argc > 1 ? argv[1] : DEFAULT_ICON_FOLDER;
    useDataFolder(nullptr);
    startProgram();
    for (int tick = 0; tick < WARM_TICKS; ++tick)
        onIdle();
    // GLUT maps the window and draws its first frame before the ones that are kept.
    glutMainLoopEvent();
    for (const IconSize &view : ICON_SIZES) {
        const std::vector<unsigned char> frame =
            view.simple ? renderSimple(view.renderSize) : renderView(ICON_EYE, view.renderSize);
        const std::vector<unsigned char> icon =
            averageDown(frame, view.renderSize, view.renderSize / view.size);
        const std::string path = folder + "/super-vorandel-" + std::to_string(view.size) + ".png";
        std::string error;
        if (!writePng(path.c_str(), view.size, view.size, icon.data(), false, &error)) {
            std::fprintf(stderr, "make-icon: cannot write %s %s\n", path.c_str(), error.c_str());
            return 1;
        }
        std::printf("make-icon: wrote %s\n", path.c_str());
    }
    return 0;
}
