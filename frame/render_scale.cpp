// The hall drawn at a share of the window's pixels on the desktop, then stretched over the window.
#include "frame/render_scale.h"

#include <GL/gl.h>
#include <algorithm>

namespace {

double share = 1;
GLint window[4]; // the viewport the window's reshape set
GLint drawn[2];  // the smaller viewport's width and height, while a frame is scaled
bool scaled = false;

} // namespace

void setRenderScale(double s) { share = s > 0 && s < 1 ? s : 1; }

void beginScaledScene() {
    if (share >= 1) return;
    glGetIntegerv(GL_VIEWPORT, window);
    drawn[0] = std::max(1, static_cast<int>(window[2] * share + 0.5));
    drawn[1] = std::max(1, static_cast<int>(window[3] * share + 0.5));
    // The same shape, so the projection the reshape set still fits.
    glViewport(window[0], window[1], drawn[0], drawn[1]);
    scaled = true;
}

void endScaledScene() {
    if (!scaled) return;
    scaled = false;
    glViewport(window[0], window[1], window[2], window[3]);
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
    glPixelZoom(static_cast<float>(window[2]) / drawn[0], static_cast<float>(window[3]) / drawn[1]);
    glCopyPixels(window[0], window[1], drawn[0], drawn[1], GL_COLOR);
    glPixelZoom(1.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
