// The geometry made anew each frame: the torch flame and the two scrolling cloud layers.
#include "frame/billboards.h"

#include "assets/textures.h"
#include "scene/init.h"
#include "scene/materials.h"
#include "scene/primitives.h"

#include <GL/gl.h>

void drawFlame(int frame) {
    struct FlameCorner {
        float s, t, x, y;
    };
    // s runs from 1 on the left to 0 on the right: the picture is shown mirrored.
    static const FlameCorner CORNERS[] = {
        {1, 0, -0.2f, -0.5f}, {0, 0, 0.2f, -0.5f}, {0, 1, 0.2f, 0.5f}, {1, 1, -0.2f, 0.5f}};

    beginCutOutSprite(static_cast<TextureSlot>(TEX_FLAME1 + frame), CUT_OUT_OPAQUE_ALPHA, false);
    glBegin(GL_POLYGON);
    for (const FlameCorner &c : CORNERS) {
        glTexCoord2f(c.s, c.t);
        glVertex3f(c.x, c.y, 0.0f);
    }
    glEnd();
    endCutOutSprite(false);
}

namespace {

struct CloudLayer {
    TextureSlot texture;
    const float *offset;
    float repeats;
};

const CloudLayer LOWER_CLOUDS = {TEX_CLOUD, &cloudOffset1, 6.0f};
const CloudLayer UPPER_CLOUDS = {TEX_CLOUD2, &cloudOffset2, 5.0f};

void drawCloudLayer(const CloudLayer &layer) {
    constexpr float HALF = 50.0f;
    const float r = layer.repeats;
    // Unlit itself, but the material stays current for the lit geometry drawn next.
    applyMaterialSet(MAT_WHITE);
    beginCutOutSprite(layer.texture, CUT_OUT_OPAQUE_ALPHA, false);
    glMatrixMode(GL_TEXTURE);
    // Scrolling shifts every t by the offset; the texture repeats, so the sky never runs out.
    glPushMatrix();
    glTranslatef(0.0f, *layer.offset, 0.0f);
    // Wound so that the front faces down: the sky is seen only from inside the hall.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0), glVertex3f(-HALF, 0, -HALF);
    glTexCoord2f(0, r), glVertex3f(HALF, 0, -HALF);
    glTexCoord2f(r, r), glVertex3f(HALF, 0, HALF);
    glTexCoord2f(r, 0), glVertex3f(-HALF, 0, HALF);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    endCutOutSprite(false);
}

} // namespace

void drawCloudLayer1() { drawCloudLayer(LOWER_CLOUDS); }
void drawCloudLayer2() { drawCloudLayer(UPPER_CLOUDS); }
