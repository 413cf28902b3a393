// One complete frame: the mirror pass, the translucent floor, the upright pass, then the swap.
#include "frame/compose.h"

#include "frame/billboards.h"
#include "frame/captions.h"
#include "frame/centre_dot.h"
#include "frame/overlay.h"
#include "frame/render_scale.h"
#include "frame/screenshot.h"
#include "frame/settings_panel.h"
#include "frame/tick.h"
#include "nav/camera.h"
#include "frame/clock.h"
#include "scene/init.h"
#include "scene/materials.h"

#include <GL/glut.h>

namespace {

struct Vec3 {
    float x, y, z;
};

// A wall torch: the flame and its bracket, each placed inside the group's own translation.
struct TorchGroup {
    Vec3 group;
    Vec3 flame;
    Vec3 bracket;
    float bracketTurn; // degrees about the vertical
};

// The two torches are not mirror images of each other in z.
const TorchGroup TORCH_GROUPS[TORCH_COUNT] = {
    {{8.8f, 1.0f, -20.0f}, {-1.0f, 1.0f, 8.9f}, {-1.1f, 0.7f, 9.0f}, 0.0f},
    {{-8.8f, 1.0f, -20.0f}, {1.0f, 1.0f, 8.95f}, {1.1f, 0.7f, 8.85f}, 180.0f},
};

// An exhibit turning on the spot; the shift after the turn puts the turning point near its middle.
// The lightning has no shift at all (shifted false), and the right bracket no turn: no call is
// made for them rather than a zero one, so the frame's calls stay exactly what they have been.
struct Exhibit {
    Vec3 at;
    Vec3 axis;
    bool shifted;
    Vec3 shift;
    DisplayList list;
};

const Exhibit EXHIBITS[] = {
    {{-2.0f, 1.3f, -6.0f}, {0, 1, 0}, true, {-0.15f, 0.0f, 0.025f}, LIST_BOX_EXHIBIT},
    // The lightning sprite lies flat on z = 0 and turns within it.
    {{0.0f, 1.3f, -6.0f}, {0, 0, 1}, false, {0, 0, 0}, LIST_LIGHTNING},
    {{2.0f, 1.3f, -6.0f}, {0, 1, 0}, true, {-0.5f, 0.15f, 0.15f}, LIST_BAZOOKA},
};

struct SkyLayer {
    Vec3 at;
    void (*draw)();
};

const SkyLayer SKY_LAYERS[] = {
    {{0.0f, 12.0f, 10.0f}, drawCloudLayer1},
    {{0.0f, 13.0f, 10.0f}, drawCloudLayer2},
};

// What the frame's composer remembers.
struct ComposeState {
    bool reflection; // the floor mirrors the hall (display.reflection)
    long composed;   // frames composed since the start
    bool laterView;  // the frame is drawn again for another view: not counted again
};
ComposeState compose = {true, 0, false};

// The floor lies under the walls only with the same shift the building list applies inside.
constexpr Vec3 FLOOR_SHIFT = {0.0f, 0.0f, 40.0f};

void translate(const Vec3 &v) { glTranslatef(v.x, v.y, v.z); }

void drawTorches() {
    for (const TorchGroup &torch : TORCH_GROUPS) {
        glPushMatrix();
        translate(torch.group);
        glPushMatrix();
        translate(torch.flame);
        // Cancels the heading of the view, so the flame is always seen face-on.
        glRotatef(camera.yaw, 0.0f, 1.0f, 0.0f);
        drawFlame(flameFrame);
        glPopMatrix();
        glPushMatrix();
        translate(torch.bracket);
        if (torch.bracketTurn != 0.0f) glRotatef(torch.bracketTurn, 0.0f, 1.0f, 0.0f);
        glCallList(LIST_TORCH_BRACKET);
        glPopMatrix();
        glPopMatrix();
    }
}

void drawExhibits() {
    const float angle = static_cast<float>(exhibitAngle);
    for (const Exhibit &exhibit : EXHIBITS) {
        glPushMatrix();
        translate(exhibit.at);
        glRotatef(angle, exhibit.axis.x, exhibit.axis.y, exhibit.axis.z);
        if (exhibit.shifted) translate(exhibit.shift);
        glCallList(exhibit.list);
        glPopMatrix();
    }
}

// The building list gets no push of its own: the pass that draws it provides one.
void drawBuildingWithSky() {
    glCallList(LIST_BUILDING);
    for (const SkyLayer &layer : SKY_LAYERS) {
        glPushMatrix();
        translate(layer.at);
        layer.draw();
        glPopMatrix();
    }
}

void drawMirrorPass() {
    glPushMatrix();
    glScalef(1.0f, -1.0f, 1.0f);
    // Sent again under the mirror, so the reflection is lit as the room is.
    glLightfv(GL_LIGHT0, GL_POSITION, light0Position);
    // The scale of -1 would otherwise leave the normals pointing the wrong way for lighting.
    glEnable(GL_NORMALIZE);
    // The mirror reverses the winding, so the faces that look at the eye arrive as back faces.
    glCullFace(GL_FRONT);
    glPushMatrix();
    drawBuildingWithSky();
    drawTorches();
    drawExhibits();
    glPopMatrix();
    glDisable(GL_NORMALIZE);
    glCullFace(GL_BACK);
    glPopMatrix();
}

// 70 % opaque, blended over the mirror image already drawn beneath it; with no mirror image,
// unblended: the same lit floor, opaque.
void drawFloorOverlay() {
    glPushMatrix();
    translate(FLOOR_SHIFT);
    if (compose.reflection) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    applyMaterialSet(MAT_WHITE_TRANSLUCENT);
    glCallList(LIST_FLOOR);
    if (compose.reflection) glDisable(GL_BLEND);
    glPopMatrix();
}

void drawUprightPass() {
    glPushMatrix();
    drawBuildingWithSky();
    glPopMatrix();
    drawExhibits();
    drawTorches();
}

} // namespace

TorchFlame torchFlame(int torch) {
    const TorchGroup &t = TORCH_GROUPS[torch];
    return {t.group.x + t.flame.x, t.group.y + t.flame.y, t.group.z + t.flame.z};
}

void setReflection(bool on) { compose.reflection = on; }

long framesComposed() { return compose.composed; }

void setLaterView(bool later) { compose.laterView = later; }

void drawFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    beginScaledScene();
    if (compose.reflection) drawMirrorPass();
    // Back under the plain view: light 0 stands at (0, 2, -2) in the room.
    glLightfv(GL_LIGHT0, GL_POSITION, light0Position);
    drawFloorOverlay();
    drawUprightPass();
    endScaledScene();
    if (!compose.laterView) noteFrameTime(programSeconds());
    // All only when asked for, so a frame without them makes exactly the calls above.
    if (centreDotShown()) drawCentreDot();
    if (captionsShown()) drawCaptions();
    if (overlayShown()) drawOverlay();
    if (settingsPanelShown()) drawSettingsPanel();
    if (screenshotRequested()) saveRequestedScreenshot();
    glutSwapBuffers();
    ++compose.composed;
}
