// The small objects' display lists: exhibits, wooden cross and chain, torch bracket, yellow boxes.
#include "scene/small_objects.h"

#include "assets/textures.h"
#include "scene/lists.h"
#include "scene/materials.h"
#include "scene/primitives.h"

#include <GL/gl.h>
#include <iterator>

namespace {

constexpr int KEEP_MATERIAL = -1;

enum StackOp { STACK_NONE, STACK_PUSH_BEFORE, STACK_POP_AFTER };

// One box of an object built from drawBox calls; translations accumulate.
struct BoxStep {
    StackOp stack;
    float tx, ty, tz;
    int material; // a MaterialSet, or KEEP_MATERIAL
    float w, h, d;
};

void runBoxSteps(const BoxStep *steps, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const BoxStep &step = steps[i];
        if (step.stack == STACK_PUSH_BEFORE) glPushMatrix();
        if (step.tx != 0.0f || step.ty != 0.0f || step.tz != 0.0f)
            glTranslatef(step.tx, step.ty, step.tz);
        if (step.material != KEEP_MATERIAL)
            applyMaterialSet(static_cast<MaterialSet>(step.material));
        drawBox(step.w, step.h, step.d);
        if (step.stack == STACK_POP_AFTER) glPopMatrix();
    }
}

// A pistol: body, rear block, strip, handle with its plates, guard and trigger.
const BoxStep BOX_EXHIBIT_STEPS[] = {
    {STACK_NONE, 0, 0, 0, MAT_BLACK, 0.01f, 0.06f, 0.03f},
    {STACK_NONE, 0.01f, 0.01f, 0.01f, MAT_GREY, 0.2f, 0.08f, 0.05f},
    {STACK_NONE, 0.2f, -0.01f, -0.01f, MAT_BLACK, 0.05f, 0.01f, 0.03f},
    {STACK_NONE, 0, -0.01f, 0.01f, MAT_GREY, 0.05f, 0.06f, 0.05f},
    {STACK_NONE, 0.05f, 0.02f, 0, KEEP_MATERIAL, 0.05f, 0.08f, 0.05f},
    {STACK_NONE, -0.2f, -0.08f, -0.01f, MAT_BLACK, 0.25f, 0.015f, 0.03f},
    {STACK_NONE, 0.15f, -0.015f, 0, MAT_GREY, 0.1f, 0.12f, 0.03f},
    {STACK_PUSH_BEFORE, 0.01f, -0.01f, 0.005f, MAT_BROWN, 0.08f, 0.1f, 0.005f},
    {STACK_POP_AFTER, 0, 0, -0.035f, KEEP_MATERIAL, 0.08f, 0.1f, 0.005f},
    // From the handle's corner again.
    {STACK_NONE, -0.05f, 0, -0.01f, MAT_GREY, 0.005f, 0.03f, 0.02f},
    {STACK_NONE, 0, -0.03f, 0, KEEP_MATERIAL, 0.05f, 0.005f, 0.02f},
    {STACK_NONE, 0.02f, 0.03f, 0, MAT_BLACK, 0.01f, 0.02f, 0.02f},
};

// The sight on the tube (pushed, grey) and the grip with its guard (black).
const BoxStep BAZOOKA_SIGHT_STEPS[] = {
    {STACK_PUSH_BEFORE, 0.1f, 0.05f, -0.14f, KEEP_MATERIAL, 0.01f, 0.05f, 0.02f},
    {STACK_NONE, 0, 0.01f, 0.02f, KEEP_MATERIAL, 0.01f, 0.01f, 0.06f},
    {STACK_NONE, 0, 0.05f, 0, KEEP_MATERIAL, 0.01f, 0.01f, 0.06f},
    {STACK_NONE, 0, 0, 0, KEEP_MATERIAL, 0.01f, 0.05f, 0.01f},
    {STACK_POP_AFTER, 0, 0, -0.05f, KEEP_MATERIAL, 0.01f, 0.05f, 0.01f},
};
const BoxStep BAZOOKA_GRIP_STEPS[] = {
    {STACK_NONE, 0.7f, -0.3f, -0.13f, MAT_BLACK, 0.07f, 0.1f, 0.04f},
    {STACK_NONE, -0.05f, 0, -0.01f, KEEP_MATERIAL, 0.005f, 0.03f, 0.02f},
    {STACK_NONE, 0, -0.03f, 0, KEEP_MATERIAL, 0.05f, 0.005f, 0.02f},
};

// Every face of the tube shows the image with t along the tube and s up its height.
const BoxTexCoords BAZOOKA_TUBE_TEX = {
    {{TC_1, TC_0}, {TC_0, TC_0}, {TC_0, TC_1}, {TC_1, TC_1}},
    {{TC_1, TC_0}, {TC_0, TC_0}, {TC_0, TC_1}, {TC_1, TC_1}},
    {{TC_1, TC_0}, {TC_0, TC_0}, {TC_0, TC_1}, {TC_1, TC_1}},
    {{TC_1, TC_0}, {TC_0, TC_0}, {TC_0, TC_1}, {TC_1, TC_1}},
    {{TC_1, TC_0}, {TC_0, TC_0}, {TC_0, TC_1}, {TC_1, TC_1}},
    {{TC_1, TC_0}, {TC_0, TC_0}, {TC_0, TC_1}, {TC_1, TC_1}},
};

// A flat textured rectangle centred on the origin on z = 0, s running up it.
void drawSpriteQuad(float halfWidth, float halfHeight, bool withNormal) {
    glBegin(GL_POLYGON);
    if (withNormal)
        emitFaceNormal(-halfWidth, -halfHeight, 0, halfWidth, -halfHeight, 0, halfWidth, halfHeight,
                       0);
    glTexCoord2f(0, 0);
    glVertex3f(-halfWidth, -halfHeight, 0);
    glTexCoord2f(0, 1);
    glVertex3f(halfWidth, -halfHeight, 0);
    glTexCoord2f(1, 1);
    glVertex3f(halfWidth, halfHeight, 0);
    glTexCoord2f(1, 0);
    glVertex3f(-halfWidth, halfHeight, 0);
    glEnd();
}

// Culling keeps exactly one of the two copies from either side, mirrored or not.
void drawBothSides(void (*draw)()) {
    draw();
    glFrontFace(GL_CW);
    draw();
    glFrontFace(GL_CCW);
}

struct SpriteArm {
    float tx, ty;
    float angle, axisZ; // rotation about (0, 0, axisZ); no rotation when angle is 0
};

// The upper arm turned by 0, 90, 180 and 270 degrees about the centre.
const SpriteArm LIGHTNING_ARMS[] = {
    {0, 0.1f, 0, 1},
    {-0.1f, 0, 90, 1},
    {0, -0.1f, 180, 1},
    {0.1f, 0, 90, -1},
};

void drawLightningArms() {
    for (const SpriteArm &arm : LIGHTNING_ARMS) {
        glPushMatrix();
        glTranslatef(arm.tx, arm.ty, 0);
        if (arm.angle != 0.0f) glRotatef(arm.angle, 0, 0, arm.axisZ);
        drawSpriteQuad(0.1f, 0.1f, true);
        glPopMatrix();
    }
}

void drawChainQuad() {
    glPushMatrix();
    drawSpriteQuad(0.1f, 0.05f, false);
    glPopMatrix();
}

// Three chain segments hanging from (x, -0.7) under the crossbeam, turned upright.
void drawChain(float x) {
    glPushMatrix();
    glTranslatef(x, -0.7f, 0.001f);
    glRotatef(90, 0, 0, 1);
    glCallList(LIST_CHAIN);
    glTranslatef(-0.2f, 0, 0);
    glCallList(LIST_CHAIN);
    glTranslatef(0.4f, 0, 0);
    glCallList(LIST_CHAIN);
    glPopMatrix();
}

// The yellow boxes reach forward from the origin.
void compileYellowBox(int list, float size, float depth) {
    glNewList(list, GL_COMPILE);
    glPushMatrix();
    applyMaterialSet(MAT_YELLOW);
    glTranslatef(0, 0, depth);
    drawBox(size, size, depth);
    glPopMatrix();
    glEndList();
}

// A flat textured sprite drawn unlit with an alpha cut-out (blended or not), on both sides.
void drawUnlitSprite(float alphaRef, bool blended, TextureSlot texture, void (*draw)()) {
    beginCutOutSprite(texture, alphaRef, blended);
    drawBothSides(draw);
    endCutOutSprite(blended);
}

} // namespace

void buildBoxExhibitList() {
    glNewList(LIST_BOX_EXHIBIT, GL_COMPILE);
    glPushMatrix();
    runBoxSteps(BOX_EXHIBIT_STEPS, std::size(BOX_EXHIBIT_STEPS));
    glPopMatrix();
    glEndList();
}

void buildBazookaList() {
    glNewList(LIST_BAZOOKA, GL_COMPILE);
    glPushMatrix();
    applyMaterialSet(MAT_BLACK);
    drawBox(0.01f, 0.28f, 0.28f);
    glTranslatef(0.01f, 0.01f, 0.01f);
    applyMaterialSet(MAT_GREY);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureNames[TEX_BAZOOKA]);
    drawBoxWithTexCoords(1.0f, 0.3f, 0.3f, BAZOOKA_TUBE_TEX);
    glDisable(GL_TEXTURE_2D);
    runBoxSteps(BAZOOKA_SIGHT_STEPS, std::size(BAZOOKA_SIGHT_STEPS));
    runBoxSteps(BAZOOKA_GRIP_STEPS, std::size(BAZOOKA_GRIP_STEPS));
    glPopMatrix();
    glEndList();
}

void buildCrossList() {
    glNewList(LIST_CROSS, GL_COMPILE);
    applyMaterialSet(MAT_BROWN);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureNames[TEX_WOOD]);
    glPushMatrix();
    drawTransposedTexturedBox(0.8f, 3.0f, 0.5f);
    // A little deeper and further forward than the post, so no face of it coincides.
    glTranslatef(-0.6f, -0.8f, 0.001f);
    drawTexturedBox(2.0f, 0.8f, 0.502f);
    drawChain(0.2f);
    drawChain(1.8f);
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    glEndList();
}

void buildYellowStickList() { compileYellowBox(LIST_YELLOW_STICK, 0.01f, 0.05f); }
void buildYellowBlockList() { compileYellowBox(LIST_YELLOW_BLOCK, 0.1f, 0.3f); }

void buildLightningList() {
    glNewList(LIST_LIGHTNING, GL_COMPILE);
    glPushMatrix();
    drawUnlitSprite(CUT_OUT_BLENDED_ALPHA, true, TEX_LIGHTNING, drawLightningArms);
    glPopMatrix();
    glEndList();
}

void buildChainList() {
    glNewList(LIST_CHAIN, GL_COMPILE);
    applyMaterialSet(MAT_WHITE);
    // Opaque or discarded: no blending, only fully kept texels pass.
    drawUnlitSprite(CUT_OUT_OPAQUE_ALPHA, false, TEX_CHAIN, drawChainQuad);
    glEndList();
}

void buildTorchBracketList() {
    glNewList(LIST_TORCH_BRACKET, GL_COMPILE);
    applyMaterialSet(MAT_BLACK);
    glPushMatrix();
    drawBox(0.2f, 0.2f, 0.2f);
    // The arm starts inside the cup, on its middle depth, its top at the cup's mid-height.
    glTranslatef(0.19f, -0.1f, -0.075f);
    drawBox(0.18f, 0.05f, 0.05f);
    glPopMatrix();
    glEndList();
}
