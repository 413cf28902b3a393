// The floor's display list and the wall panels every wall of the building is drawn with.
#include "scene/floor_walls.h"

#include "assets/textures.h"
#include "scene/lists.h"
#include "scene/primitives.h"

#include <GL/gl.h>
#include <iterator>

namespace {

// A corner as (along the length, up): each 0 at the origin or 1 at the far end / top.
struct PanelCorner {
    unsigned char along, up;
};

struct PanelShape {
    bool lengthAlongX; // false: the panel lies in x = 0 and runs along +z
    PanelCorner corners[4];
};

// The corner order alone sets which side a panel faces.
const PanelShape PANEL_SHAPES[] = {
    {false, {{1, 0}, {1, 1}, {0, 1}, {0, 0}}}, // faces -x
    {false, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}}, // faces +x
    {true, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}},  // faces -z
    {true, {{1, 0}, {1, 1}, {0, 1}, {0, 0}}},  // faces +z
};

struct FloorQuad {
    float x, z; // translation in the building's frame
    float width, depth;
};

// The main hall and the two wings: together the cross-shaped plan of the building.
const FloorQuad FLOOR_QUADS[] = {
    {-8, -60, 16, 60},
    {-18, -48, 10, 20},
    {8, -48, 10, 20},
};

// One unit per repeat, s toward +x and t toward -z from the front-left corner.
void emitFloorQuad(float width, float depth) {
    const float corners[4][4] = {
        {0, depth, 0, 0},
        {width, depth, width, 0},
        {width, 0, width, depth},
        {0, 0, 0, depth},
    };
    glBegin(GL_POLYGON);
    emitFaceNormal(corners[0][0], 0, corners[0][1], corners[1][0], 0, corners[1][1], corners[2][0],
                   0, corners[2][1]);
    for (const float *c : corners) {
        glTexCoord2f(c[2], c[3]);
        glVertex3f(c[0], 0, c[1]);
    }
    glEnd();
}

} // namespace

void drawWallPanel(WallFacing facing, int length, int height) {
    const PanelShape &shape = PANEL_SHAPES[facing];
    // Whole repeats only: an odd size stretches the truncated count over the wall.
    const float halfLength = static_cast<float>(length / 2);
    const float halfHeight = static_cast<float>(height / 2);
    float position[4][3], texCoord[4][2];
    for (int k = 0; k < 4; ++k) {
        const float along = shape.corners[k].along ? static_cast<float>(length) : 0.0f;
        position[k][0] = shape.lengthAlongX ? along : 0.0f;
        position[k][1] = shape.corners[k].up ? static_cast<float>(height) : 0.0f;
        position[k][2] = shape.lengthAlongX ? 0.0f : along;
        texCoord[k][0] = shape.corners[k].along ? halfLength : 0.0f;
        texCoord[k][1] = shape.corners[k].up ? halfHeight : 0.0f;
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureNames[TEX_WALL]);
    glBegin(GL_POLYGON);
    emitFaceNormal(position[0][0], position[0][1], position[0][2], position[1][0], position[1][1],
                   position[1][2], position[2][0], position[2][1], position[2][2]);
    for (int k = 0; k < 4; ++k) {
        glTexCoord2f(texCoord[k][0], texCoord[k][1]);
        glVertex3f(position[k][0], position[k][1], position[k][2]);
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

void drawWallPanelNegX(int length, int height) { drawWallPanel(WALL_FACING_NEG_X, length, height); }
void drawWallPanelPosX(int length, int height) { drawWallPanel(WALL_FACING_POS_X, length, height); }
void drawWallPanelNegZ(int length, int height) { drawWallPanel(WALL_FACING_NEG_Z, length, height); }
void drawWallPanelPosZ(int length, int height) { drawWallPanel(WALL_FACING_POS_Z, length, height); }

void buildFloorList() {
    glNewList(LIST_FLOOR, GL_COMPILE);
    const size_t last = std::size(FLOOR_QUADS) - 1;
    for (size_t i = 0; i <= last; ++i) {
        glPushMatrix();
        // The texture is switched on inside the first quad's push and off inside the last one's,
        // as the list has always recorded it; texture enables are not saved by a push.
        if (i == 0) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, textureNames[TEX_FLOOR]);
        }
        glTranslatef(FLOOR_QUADS[i].x, 0, FLOOR_QUADS[i].z);
        emitFloorQuad(FLOOR_QUADS[i].width, FLOOR_QUADS[i].depth);
        if (i == last) glDisable(GL_TEXTURE_2D);
        glPopMatrix();
    }
    glEndList();
}
