// Octagonal columns, small (display lists 8 and 11) and large, and the three door frames.
#include "scene/columns.h"

#include "assets/textures.h"
#include "scene/lists.h"
#include "scene/materials.h"
#include "scene/primitives.h"

#include <GL/gl.h>

namespace {

// A regular octagonal prism, no caps. Face k's texture runs from s = a_k at its start to
// a_k - side at its end, and t from height at the bottom to 0 at the top.
struct ShaftShape {
    float side, height;
    float startS[8];
};

const ShaftShape LARGE_SHAFT = {0.5f, 9.0f, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}};
const ShaftShape SMALL_SHAFT = {0.3f, 4.2f, {0.3f, 0.6f, 0.9f, 0.3f, 0.6f, 0.9f, 0.3f, 0.3f}};

void drawShaft(const ShaftShape &shaft) {
    const float s = shaft.side, h = shaft.height;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureNames[TEX_WALL]);
    applyMaterialSet(MAT_WHITE);
    glPushMatrix();
    for (int k = 0; k < 8; ++k) {
        const float a = shaft.startS[k];
        glBegin(GL_POLYGON);
        emitFaceNormal(0, 0, 0, s, 0, 0, s, h, 0);
        glTexCoord2f(a, h);
        glVertex3f(0, 0, 0);
        glTexCoord2f(a - s, h);
        glVertex3f(s, 0, 0);
        glTexCoord2f(a - s, 0);
        glVertex3f(s, h, 0);
        glTexCoord2f(a, 0);
        glVertex3f(0, h, 0);
        glEnd();
        // Turning toward -z at each corner closes the outline after the eighth face.
        if (k < 7) {
            glTranslatef(s, 0, 0);
            glRotatef(45, 0, 1, 0);
        }
    }
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
}

// A column: a square base, the shaft standing on it, and a capital of the base's size.
struct ColumnShape {
    float base, baseHeight;
    float shaftX, shaftZ;
    float capitalRise; // from the top of the base to the top of the capital
    const ShaftShape *shaft;
};

const ColumnShape SMALL_COLUMN = {1.2f, 0.4f, 0.45f, -0.25f, 4.6f, &SMALL_SHAFT};
const ColumnShape LARGE_COLUMN = {2.0f, 1.0f, 0.75f, -0.5f, 10.0f, &LARGE_SHAFT};

void useWallTexture() {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureNames[TEX_WALL]);
}

// Both texture orders draw the same column. Each list keeps the order of calls it has always
// recorded, so a GL trace of the program stays comparable from one version to the next.
void drawColumn(const ColumnShape &column, bool textureBeforeMove) {
    glPushMatrix();
    if (textureBeforeMove) useWallTexture();
    glTranslatef(0, column.baseHeight, 0);
    if (!textureBeforeMove) useWallTexture();
    drawTexturedBox(column.base, column.baseHeight, column.base);
    glDisable(GL_TEXTURE_2D);
    glPushMatrix();
    glTranslatef(column.shaftX, 0, column.shaftZ);
    drawShaft(*column.shaft);
    glPopMatrix();
    glTranslatef(0, column.capitalRise, 0);
    useWallTexture();
    drawTexturedBox(column.base, column.baseHeight, column.base);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

void compileSmallColumn(int list, bool textureBeforeMove) {
    glNewList(list, GL_COMPILE);
    drawColumn(SMALL_COLUMN, textureBeforeMove);
    glEndList();
}

// A chamfer's corners as offsets from the opening's corner K, each coordinate 0, plus or minus
// the leg c, or plus or minus the frame's thickness T: triangle, sloped quad, triangle.
enum ChamferTerm : signed char { K0, PC, NC, PT, NT };
struct ChamferShape {
    ChamferTerm firstEnd[3][3], slope[4][3], secondEnd[3][3];
};

const ChamferShape CHAMFER_LEFT = {
    {{K0, K0, K0}, {K0, NC, K0}, {PC, K0, K0}},
    {{PC, K0, K0}, {K0, NC, K0}, {K0, NC, NT}, {PC, K0, NT}},
    {{K0, K0, NT}, {PC, K0, NT}, {K0, NC, NT}},
};
const ChamferShape CHAMFER_RIGHT = {
    {{K0, K0, K0}, {NC, K0, K0}, {K0, NC, K0}},
    {{NC, K0, K0}, {NC, K0, NT}, {K0, NC, NT}, {K0, NC, K0}},
    {{K0, K0, NT}, {K0, NC, NT}, {NC, K0, NT}},
};
const ChamferShape CHAMFER_FRONT = {
    {{K0, K0, K0}, {K0, K0, NC}, {K0, NC, K0}},
    {{K0, K0, NC}, {PT, K0, NC}, {PT, NC, K0}, {K0, NC, K0}},
    {{PT, K0, K0}, {PT, NC, K0}, {PT, K0, NC}},
};
const ChamferShape CHAMFER_BACK = {
    {{K0, K0, K0}, {K0, NC, K0}, {K0, K0, PC}},
    {{K0, K0, PC}, {K0, NC, K0}, {PT, NC, K0}, {PT, K0, PC}},
    {{PT, K0, K0}, {PT, K0, PC}, {PT, NC, K0}},
};

float chamferValue(ChamferTerm term, float c, float thickness) {
    switch (term) {
    case K0: return 0.0f;
    case PC: return c;
    case NC: return -c;
    case PT: return thickness;
    case NT: return -thickness;
    }
    return 0.0f;
}

const float TRIANGLE_TEX[3][2] = {{0, 0}, {0, 1}, {1, 0}};
const float SLOPE_TEX[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};

// No normal of its own: it is lit with the downward one the pier before it left current.
void emitChamferPolygon(const ChamferTerm (*corners)[3], const float (*texCoords)[2], int count,
                        float c, float thickness) {
    glPushMatrix();
    glBegin(GL_POLYGON);
    for (int k = 0; k < count; ++k) {
        glTexCoord2f(texCoords[k][0], texCoords[k][1]);
        glVertex3f(chamferValue(corners[k][0], c, thickness),
                   chamferValue(corners[k][1], c, thickness),
                   chamferValue(corners[k][2], c, thickness));
    }
    glEnd();
    glPopMatrix();
}

void drawChamfer(const ChamferShape &shape, float c, float thickness) {
    emitChamferPolygon(shape.firstEnd, TRIANGLE_TEX, 3, c, thickness);
    emitChamferPolygon(shape.slope, SLOPE_TEX, 4, c, thickness);
    emitChamferPolygon(shape.secondEnd, TRIANGLE_TEX, 3, c, thickness);
}

struct Vec3 {
    float x, y, z;
};

// Two piers, a lintel and a chamfer in each upper inner corner of the opening.
struct DoorFrame {
    int list;
    Vec3 pier;           // w, h, d; drawn after rising by its height
    Vec3 firstChamferAt; // from the first pier's foot
    Vec3 lintel;         // w, h, d
    float lintelTop;     // the lintel is drawn after rising this far
    Vec3 toSecondPier;   // the move that stays in force for the second pier
    const ChamferShape *first, *second;
    float chamfer, thickness;
    // The doorway switches the texture off and on again around its second pier; the picture is
    // the same either way, and its recorded calls are kept as they always were.
    bool texturePerPier;
};

// clang-format off
const DoorFrame DOORWAY = {LIST_DOORWAY, {1, 4, 1}, {1, 4, 0}, {4, 1, 1}, 5, {3, 0, 0},
                           &CHAMFER_LEFT, &CHAMFER_RIGHT, 0.5f, 1, true};
const DoorFrame PORTAL = {LIST_PORTAL, {2, 9, 2}, {2, 9, 0}, {8, 2, 2}, 11, {6, 0, 0},
                          &CHAMFER_LEFT, &CHAMFER_RIGHT, 1, 2, false};
const DoorFrame WING_OPENING = {LIST_WING_OPENING, {2, 9, 2}, {0, 9, -2}, {2, 2, 20}, 11,
                                {0, 0, -18}, &CHAMFER_FRONT, &CHAMFER_BACK, 2, 2, false};
// clang-format on

void drawPier(const DoorFrame &frame, bool switchTexture) {
    glPushMatrix();
    glTranslatef(0, frame.pier.y, 0);
    if (switchTexture) useWallTexture();
    drawTiledBox(frame.pier.x, frame.pier.y, frame.pier.z);
    glPopMatrix();
}

void compileDoorFrame(const DoorFrame &frame) {
    glNewList(frame.list, GL_COMPILE);
    glPushMatrix();
    drawPier(frame, true);
    glPushMatrix();
    glTranslatef(frame.firstChamferAt.x, frame.firstChamferAt.y, frame.firstChamferAt.z);
    drawChamfer(*frame.first, frame.chamfer, frame.thickness);
    glPopMatrix();
    glPushMatrix();
    glTranslatef(0, frame.lintelTop, 0);
    drawTiledBox(frame.lintel.x, frame.lintel.y, frame.lintel.z);
    if (frame.texturePerPier) glDisable(GL_TEXTURE_2D);
    glPopMatrix();
    glTranslatef(frame.toSecondPier.x, frame.toSecondPier.y, frame.toSecondPier.z);
    drawPier(frame, frame.texturePerPier);
    glPushMatrix();
    glTranslatef(0, frame.pier.y, 0);
    drawChamfer(*frame.second, frame.chamfer, frame.thickness);
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
    glEndList();
}

} // namespace

void drawSmallColumnShaft() { drawShaft(SMALL_SHAFT); }
void drawLargeColumnShaft() { drawShaft(LARGE_SHAFT); }
void drawLargeColumn() { drawColumn(LARGE_COLUMN, false); }

void buildSmallColumnList() { compileSmallColumn(LIST_SMALL_COLUMN, false); }
// The same column; only the texture is switched on before the first move instead of after.
void buildDaisColumnList() { compileSmallColumn(LIST_DAIS_COLUMN, true); }

void buildDoorwayList() { compileDoorFrame(DOORWAY); }
void buildPortalList() { compileDoorFrame(PORTAL); }
void buildWingOpeningList() { compileDoorFrame(WING_OPENING); }
