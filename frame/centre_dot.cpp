// A dot at the centre of the view, a still point for people whom motion makes unwell.
#include "frame/centre_dot.h"

#include "frame/overlay.h"

#include <GL/gl.h>

namespace {

// At the help's text size 12; the dot grows with the text. A dark ring keeps it seen on the
// pale stone and against the sky alike.
constexpr int DOT_HALF = 2;
constexpr int RING = 1;
constexpr int BASE_TEXT_SIZE = 12;
constexpr float DOT_COLOUR[4] = {1.0f, 1.0f, 1.0f, 0.9f};
constexpr float RING_COLOUR[4] = {0.0f, 0.0f, 0.0f, 0.7f};

// What the centre dot remembers.
struct CentreDot {
    bool shown; // drawn in each frame (view.centre_dot)
};
CentreDot dot = {false};

} // namespace

void setCentreDot(bool on) { dot.shown = on; }

bool centreDotShown() { return dot.shown; }

void drawCentreDot() {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int scale = overlayTextSize(viewport[2], viewport[3]);
    const int half = DOT_HALF * scale / BASE_TEXT_SIZE, ring = RING * scale / BASE_TEXT_SIZE;
    const int x = viewport[2] / 2, y = viewport[3] / 2;
    beginTextOverlay(viewport);
    glDisable(GL_TEXTURE_2D);
    glColor4fv(RING_COLOUR);
    glRecti(x - half - ring, y - half - ring, x + half + ring, y + half + ring);
    glColor4fv(DOT_COLOUR);
    glRecti(x - half, y - half, x + half, y + half);
    endTextOverlay();
}
