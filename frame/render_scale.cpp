// The hall drawn at a share of the window's pixels on the desktop, then stretched over the window.
#include "frame/render_scale.h"

#include <GL/gl.h>
#include <algorithm>

namespace {

// What the scaled scene remembers.
struct ScaledScene {
    double share;    // display.render_scale's share of the window's pixels, 1 for every pixel
    GLint window[4]; // the viewport the window's reshape set
    GLint drawn[2];  // the smaller viewport's width and height, while a frame is scaled
    bool scaled;     // the frame being drawn is scaled: its end copies it up
};
ScaledScene scene = {1, {}, {}, false};

} // namespace

void setRenderScale(double s) { scene.share = s > 0 && s < 1 ? s : 1; }

void beginScaledScene() {
    if (scene.share >= 1) return;
    glGetIntegerv(GL_VIEWPORT, scene.window);
    scene.drawn[0] = std::max(1, static_cast<int>(scene.window[2] * scene.share + 0.5));
    scene.drawn[1] = std::max(1, static_cast<int>(scene.window[3] * scene.share + 0.5));
    // The same shape, so the projection the reshape set still fits.
    glViewport(scene.window[0], scene.window[1], scene.drawn[0], scene.drawn[1]);
    scene.scaled = true;
}

void endScaledScene() {
    if (!scene.scaled) return;
    scene.scaled = false;
    glViewport(scene.window[0], scene.window[1], scene.window[2], scene.window[3]);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRasterPos2f(-1.0f, -1.0f);
    // A copy acts as a read and then a draw, so the picture may be stretched over its own
    // pixels; the hall's depth must not hide its own copy.
    glDisable(GL_DEPTH_TEST);
    glPixelZoom(static_cast<float>(scene.window[2]) / scene.drawn[0],
                static_cast<float>(scene.window[3]) / scene.drawn[1]);
    glCopyPixels(scene.window[0], scene.window[1], scene.drawn[0], scene.drawn[1], GL_COLOR);
    glPixelZoom(1.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
