// The gallery storeys (display lists 9 and 10) and the two staircases (12 and 13).
#include "scene/galleries.h"

#include "assets/textures.h"
#include "scene/lists.h"
#include "scene/primitives.h"

#include <GL/gl.h>

namespace {

constexpr int GALLERY_COLUMNS = 4;
constexpr float GALLERY_COLUMN_SPACING = 5.6f;
constexpr float FIRST_COLUMN_Z = -4.4f;
constexpr float FAR_DOORWAY_Z = -26.6f;
// The slab is drawn from its top face down: its top is the next storey's floor.
constexpr float SLAB_TOP = 5.5f;
constexpr float SLAB_WIDTH = 4.0f;
constexpr float SLAB_THICKNESS = 0.5f;
constexpr float SLAB_LENGTH = 27.6f;

// A storey: a door frame at each end, four columns along the edge at columnX, a slab on top.
void compileGalleryStorey(int list, float columnX) {
    glNewList(list, GL_COMPILE);
    glCallList(LIST_DOORWAY);
    glPushMatrix();
    glTranslatef(columnX, 0, FIRST_COLUMN_Z);
    glCallList(LIST_SMALL_COLUMN);
    for (int i = 1; i < GALLERY_COLUMNS; ++i) {
        glTranslatef(0, 0, -GALLERY_COLUMN_SPACING);
        glCallList(LIST_SMALL_COLUMN);
    }
    glPopMatrix();
    glPushMatrix();
    glTranslatef(0, 0, FAR_DOORWAY_Z);
    glCallList(LIST_DOORWAY);
    glPopMatrix();
    // The slab rests on the door frames and the columns.
    glPushMatrix();
    glTranslatef(0, SLAB_TOP, 0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureNames[TEX_FLOOR]);
    drawTiledBox(SLAB_WIDTH, SLAB_THICKNESS, SLAB_LENGTH);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
    glEndList();
}

// A run of equal boxes, each drawn after one move; the two staircases are mirror images in
// x = 0, and since a box reaches from its origin toward +x their moves along x differ.
struct StairRun {
    int count;
    float leftX, rightX, y, z; // the move before each box
    float w, h, d;
};

const StairRun STAIR_RUNS[] = {
    {1, -7, 5, 5.5f, -27.8f, 2, 0.2f, 1},         // top landing
    {1, 0.5f, 0.5f, -0.2f, -0.8f, 1, 0.2f, 0.4f}, // first flight, toward -z
    {10, 0, 0, -0.2f, -0.2f, 1, 0.2f, 0.4f},
    {1, 0, 0, -0.2f, -0.2f, 1, 0.2f, 1.2f},    // turn landing
    {1, 0.8f, -0.2f, -0.2f, 0, 0.4f, 0.2f, 1}, // second flight, toward the centre line
    {13, 0.2f, -0.2f, -0.2f, 0, 0.4f, 0.2f, 1},
    {1, -0.5f, -0.5f, -0.2f, 0.5f, 1.4f, 0.1f, 2}, // foot plate
};

// Every box 0.2 lower than the one before and overlapping half of the next.
void compileStairs(int list, bool right) {
    glNewList(list, GL_COMPILE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureNames[TEX_WALL]);
    glPushMatrix();
    for (const StairRun &run : STAIR_RUNS)
        for (int i = 0; i < run.count; ++i) {
            glTranslatef(right ? run.rightX : run.leftX, run.y, run.z);
            drawTexturedBox(run.w, run.h, run.d);
        }
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    glEndList();
}

} // namespace

// The columns stand along the edge nearer the hall's centre line on both sides.
void buildGalleryRightList() { compileGalleryStorey(LIST_GALLERY_RIGHT, 0); }
void buildGalleryLeftList() { compileGalleryStorey(LIST_GALLERY_LEFT, 2.8f); }

void buildStairsLeftList() { compileStairs(LIST_STAIRS_LEFT, false); }
void buildStairsRightList() { compileStairs(LIST_STAIRS_RIGHT, true); }
