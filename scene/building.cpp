// The whole building but its floor, display list 14: walls, galleries, stairs, portals, dais.
#include "scene/building.h"

#include "assets/textures.h"
#include "scene/columns.h"
#include "scene/floor_walls.h"
#include "scene/lists.h"
#include "scene/materials.h"
#include "scene/primitives.h"

#include <GL/gl.h>

namespace {

enum PieceKind {
    PIECE_LIST,         // call a display list
    PIECE_LARGE_COLUMN, // drawLargeColumn
    PIECE_BRIDGE_SLAB,  // a tiled floor slab between the galleries
    PIECE_DAIS_SETUP,   // back to white after the cross, and the dais steps' texture
    PIECE_DAIS_STEP,    // a textured box
    PIECE_TEXTURE_OFF,
};

enum Grouping { GROUP_NONE, GROUP_OPEN, GROUP_INSIDE, GROUP_CLOSE, GROUP_ALONE };

// One step; a translation inside a group adds to the previous one until the group's pop.
struct Piece {
    PieceKind kind;
    Grouping group;
    float tx, ty, tz;
    int list;
    float w, h, d;
};

const Piece PIECES[] = {
    {PIECE_LIST, GROUP_OPEN, -8, 0, 0, LIST_GALLERY_LEFT, 0, 0, 0},
    {PIECE_LIST, GROUP_CLOSE, 0, 5.5f, 0, LIST_GALLERY_LEFT, 0, 0, 0},
    {PIECE_LIST, GROUP_NONE, 0, 0, 0, LIST_STAIRS_LEFT, 0, 0, 0},
    {PIECE_BRIDGE_SLAB, GROUP_OPEN, -4, 5.5f, -10, 0, 8, 0.5f, 6.8f},
    {PIECE_LIST, GROUP_INSIDE, 1.2f, 0, 0, LIST_SMALL_COLUMN, 0, 0, 0},
    {PIECE_LIST, GROUP_INSIDE, 4.2f, 0, 0, LIST_SMALL_COLUMN, 0, 0, 0},
    {PIECE_LIST, GROUP_INSIDE, 0, 0, -5.6f, LIST_SMALL_COLUMN, 0, 0, 0},
    {PIECE_LIST, GROUP_CLOSE, -4.2f, 0, 0, LIST_SMALL_COLUMN, 0, 0, 0},
    {PIECE_LIST, GROUP_OPEN, 4, 0, 0, LIST_GALLERY_RIGHT, 0, 0, 0},
    {PIECE_LIST, GROUP_CLOSE, 0, 5.5f, 0, LIST_GALLERY_RIGHT, 0, 0, 0},
    {PIECE_LIST, GROUP_NONE, 0, 0, 0, LIST_STAIRS_RIGHT, 0, 0, 0},
    {PIECE_LIST, GROUP_ALONE, -4, 0, 0, LIST_PORTAL, 0, 0, 0},
    {PIECE_LIST, GROUP_ALONE, -4, 0, -25.8f, LIST_PORTAL, 0, 0, 0},
    {PIECE_LIST, GROUP_ALONE, -0.4f, 4, -37.6f, LIST_CROSS, 0, 0, 0},
    {PIECE_DAIS_SETUP, GROUP_NONE, 0, 0, 0, 0, 0, 0, 0},
    {PIECE_DAIS_STEP, GROUP_ALONE, -1, 1, -37, 0, 2, 0.5f, 2},
    {PIECE_DAIS_STEP, GROUP_ALONE, -1.4f, 0.5f, -36.6f, 0, 2.8f, 0.5f, 2.8f},
    {PIECE_TEXTURE_OFF, GROUP_NONE, 0, 0, 0, 0, 0, 0, 0},
    {PIECE_LIST, GROUP_OPEN, -2.6f, 0, -35.4f, LIST_DAIS_COLUMN, 0, 0, 0},
    {PIECE_LIST, GROUP_INSIDE, 4, 0, 0, LIST_DAIS_COLUMN, 0, 0, 0},
    {PIECE_LIST, GROUP_INSIDE, 0, 0, -4, LIST_DAIS_COLUMN, 0, 0, 0},
    {PIECE_LIST, GROUP_CLOSE, -4, 0, 0, LIST_DAIS_COLUMN, 0, 0, 0},
    {PIECE_LARGE_COLUMN, GROUP_OPEN, -18, 0, -28, 0, 0, 0, 0},
    {PIECE_LARGE_COLUMN, GROUP_CLOSE, 0, 0, -18, 0, 0, 0, 0},
    {PIECE_LIST, GROUP_ALONE, -10, 0, -28, LIST_WING_OPENING, 0, 0, 0},
    {PIECE_LARGE_COLUMN, GROUP_OPEN, 16, 0, -28, 0, 0, 0, 0},
    {PIECE_LARGE_COLUMN, GROUP_CLOSE, 0, 0, -18, 0, 0, 0, 0},
    {PIECE_LIST, GROUP_ALONE, 8, 0, -28, LIST_WING_OPENING, 0, 0, 0},
    {PIECE_LARGE_COLUMN, GROUP_OPEN, -8, 0, -58, 0, 0, 0, 0},
    {PIECE_LARGE_COLUMN, GROUP_CLOSE, 14, 0, 0, 0, 0, 0, 0},
};

struct Wall {
    WallFacing facing;
    int length, height;
    float x, z;
};

// Every wall faces into the building; the right wing's outer wall is one unit lower.
const Wall WALLS[] = {
    {WALL_FACING_POS_X, 12, 12, -8, -60},  {WALL_FACING_NEG_X, 12, 12, 8, -60},
    {WALL_FACING_POS_Z, 16, 12, -8, -60},  {WALL_FACING_POS_Z, 10, 12, -18, -48},
    {WALL_FACING_NEG_Z, 10, 12, -18, -28}, {WALL_FACING_POS_Z, 10, 12, 8, -48},
    {WALL_FACING_NEG_Z, 10, 12, 8, -28},   {WALL_FACING_POS_X, 20, 12, -18, -48},
    {WALL_FACING_NEG_X, 20, 11, 18, -48},  {WALL_FACING_POS_X, 28, 12, -8, -28},
    {WALL_FACING_NEG_X, 28, 12, 8, -28},   {WALL_FACING_NEG_Z, 16, 12, -8, 0},
};

void drawPiece(const Piece &piece) {
    switch (piece.kind) {
    case PIECE_LIST: glCallList(piece.list); break;
    case PIECE_LARGE_COLUMN: drawLargeColumn(); break;
    case PIECE_BRIDGE_SLAB:
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, textureNames[TEX_FLOOR]);
        drawTiledBox(piece.w, piece.h, piece.d);
        glDisable(GL_TEXTURE_2D);
        break;
    case PIECE_DAIS_SETUP:
        // The cross leaves its own materials behind.
        applyMaterialSet(MAT_WHITE);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, textureNames[TEX_WALL]);
        break;
    case PIECE_DAIS_STEP: drawTexturedBox(piece.w, piece.h, piece.d); break;
    case PIECE_TEXTURE_OFF: glDisable(GL_TEXTURE_2D); break;
    }
}

void placePiece(const Piece &piece) {
    if (piece.group == GROUP_OPEN || piece.group == GROUP_ALONE) glPushMatrix();
    if (piece.tx != 0.0f || piece.ty != 0.0f || piece.tz != 0.0f)
        glTranslatef(piece.tx, piece.ty, piece.tz);
    drawPiece(piece);
    if (piece.group == GROUP_CLOSE || piece.group == GROUP_ALONE) glPopMatrix();
}

void placeWall(const Wall &wall) {
    glPushMatrix();
    glTranslatef(wall.x, 0, wall.z);
    drawWallPanel(wall.facing, wall.length, wall.height);
    glPopMatrix();
}

} // namespace

void buildBuildingList() {
    glNewList(LIST_BUILDING, GL_COMPILE);
    // The outer push guards nothing the inner one does not; it stays so that the list records
    // the calls it always has.
    glPushMatrix();
    glPushMatrix();
    glTranslatef(0, 0, BUILDING_SHIFT_Z);
    applyMaterialSet(MAT_WHITE);
    for (const Piece &piece : PIECES)
        placePiece(piece);
    for (const Wall &wall : WALLS)
        placeWall(wall);
    glPopMatrix();
    glPopMatrix();
    glEndList();
}
