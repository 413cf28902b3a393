// Face normals, the boxes every solid of the scene is built from, and the cut-out sprite state.
#include "scene/primitives.h"

#include "sound/angles.h"

#include <GL/glu.h>
#include <cmath>

// The normal is the cross product of the edges 1-2 and 2-3, so points given counter-clockwise as
// seen by the viewer yield one toward the viewer: (0,0,0), (2,0,0), (2,3,0) give n = (0,0,6), sent
// as (0,0,1). It stays current for the vertices that follow.
void emitFaceNormal(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
                    float z3) {
    const float ux = x2 - x1, uy = y2 - y1, uz = z2 - z1;
    const float vx = x3 - x2, vy = y3 - y2, vz = z3 - z2;
    const float nx = uy * vz - uz * vy;
    const float ny = uz * vx - ux * vz;
    const float nz = ux * vy - uy * vx;
    // Squared in double, so very small or very large components neither vanish nor overflow before
    // the root is taken.
    const double dx = nx, dy = ny, dz = nz;
    const float length = static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    // Collinear points leave n at zero: it goes out as it is rather than as a division by zero.
    if (length == 0.0f) {
        glNormal3f(nx, ny, nz);
        return;
    }
    glNormal3f(nx / length, ny / length, nz / length);
}

namespace {

// One face of the box frame. Corner and shift entries are 0 or 1 and stand for the multiples
// (w, -h, -d); a shifted face is sent as a copy through the origin moved into place.
struct BoxFace {
    // Counter-clockwise seen from outside the box: emitFace takes the normal from the first three,
    // so another order could turn it inward.
    unsigned char corners[4][3];
    // An entry of 1 needs pushed set as well, or the move would carry over to the faces after it.
    unsigned char shift[3];
    bool pushed; // a push/pop pair around the face, even with no shift
};

// The index is shared: entry f goes with bit f of a face mask and row f of each BoxTexCoords
// table, so all of them must be reordered together. The left face is listed at x = w and moved
// back by w to x = 0.
const BoxFace BOX_FACES[6] = {
    {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {0, 0, 0}, false}, // front
    {{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}, {0, 0, 0}, false}, // right
    {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 0, 1}, true},  // back
    {{{1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}}, {1, 0, 0}, true},  // left
    {{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {0, 0, 0}, true},  // top
    {{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, {0, 1, 0}, true},  // bottom
};

// The whole image once per face. On the front and right faces t = 0 lies at the bottom edge, on
// the back and left ones at the top edge.
const BoxTexCoords TEXTURED = {
    {{TC_0, TC_1}, {TC_0, TC_0}, {TC_1, TC_0}, {TC_1, TC_1}},
    {{TC_0, TC_1}, {TC_0, TC_0}, {TC_1, TC_0}, {TC_1, TC_1}},
    {{TC_0, TC_0}, {TC_1, TC_0}, {TC_1, TC_1}, {TC_0, TC_1}},
    {{TC_0, TC_0}, {TC_1, TC_0}, {TC_1, TC_1}, {TC_0, TC_1}},
    {{TC_0, TC_0}, {TC_1, TC_0}, {TC_1, TC_1}, {TC_0, TC_1}},
    {{TC_0, TC_0}, {TC_1, TC_0}, {TC_1, TC_1}, {TC_0, TC_1}},
};

// The four sides swap s and t of TEXTURED; the top and bottom keep t and run s backwards instead.
const BoxTexCoords TRANSPOSED = {
    {{TC_1, TC_0}, {TC_0, TC_0}, {TC_0, TC_1}, {TC_1, TC_1}},
    {{TC_1, TC_0}, {TC_0, TC_0}, {TC_0, TC_1}, {TC_1, TC_1}},
    {{TC_0, TC_0}, {TC_0, TC_1}, {TC_1, TC_1}, {TC_1, TC_0}},
    {{TC_0, TC_0}, {TC_0, TC_1}, {TC_1, TC_1}, {TC_1, TC_0}},
    {{TC_1, TC_0}, {TC_0, TC_0}, {TC_0, TC_1}, {TC_1, TC_1}},
    {{TC_1, TC_0}, {TC_0, TC_0}, {TC_0, TC_1}, {TC_1, TC_1}},
};

// Distances along the face's edges, so a repeating image repeats once per unit.
const BoxTexCoords TILED = {
    {{TC_0, TC_H}, {TC_0, TC_0}, {TC_W, TC_0}, {TC_W, TC_H}},
    {{TC_0, TC_H}, {TC_0, TC_0}, {TC_D, TC_0}, {TC_D, TC_H}},
    {{TC_0, TC_0}, {TC_W, TC_0}, {TC_W, TC_H}, {TC_0, TC_H}},
    {{TC_0, TC_0}, {TC_D, TC_0}, {TC_D, TC_H}, {TC_0, TC_H}},
    {{TC_0, TC_0}, {TC_W, TC_0}, {TC_W, TC_D}, {TC_0, TC_D}},
    {{TC_W, TC_0}, {TC_W, TC_D}, {TC_0, TC_D}, {TC_0, TC_0}},
};

// Sides as in TEXTURED, top and bottom as in TILED.
const BoxTexCoords TILED_CAPS = {
    {{TC_0, TC_1}, {TC_0, TC_0}, {TC_1, TC_0}, {TC_1, TC_1}},
    {{TC_0, TC_1}, {TC_0, TC_0}, {TC_1, TC_0}, {TC_1, TC_1}},
    {{TC_0, TC_0}, {TC_1, TC_0}, {TC_1, TC_1}, {TC_0, TC_1}},
    {{TC_0, TC_0}, {TC_1, TC_0}, {TC_1, TC_1}, {TC_0, TC_1}},
    {{TC_0, TC_0}, {TC_W, TC_0}, {TC_W, TC_D}, {TC_0, TC_D}},
    {{TC_W, TC_0}, {TC_W, TC_D}, {TC_0, TC_D}, {TC_0, TC_0}},
};

// TRANSPOSED with each 1 in s replaced by w, and each 1 in t by h on the sides and d on the top
// and bottom.
const BoxTexCoords TRANSPOSED_TILED = {
    {{TC_W, TC_0}, {TC_0, TC_0}, {TC_0, TC_H}, {TC_W, TC_H}},
    {{TC_W, TC_0}, {TC_0, TC_0}, {TC_0, TC_H}, {TC_W, TC_H}},
    {{TC_0, TC_0}, {TC_0, TC_H}, {TC_W, TC_H}, {TC_W, TC_0}},
    {{TC_0, TC_0}, {TC_0, TC_H}, {TC_W, TC_H}, {TC_W, TC_0}},
    {{TC_W, TC_0}, {TC_0, TC_0}, {TC_0, TC_D}, {TC_W, TC_D}},
    {{TC_W, TC_0}, {TC_0, TC_0}, {TC_0, TC_D}, {TC_W, TC_D}},
};

// Only FACE_LIT sends a normal; the plain modes leave whichever one is current in force.
enum FaceMode { FACE_LIT, FACE_PLAIN_POLYGON, FACE_PLAIN_STRIP };

// Measured from the top front left corner, which is the origin: the box fills x from 0 to w, y
// from -h to 0 and z from -d to 0.
struct BoxSize {
    float w, h, d;
};

float termValue(TexTerm term, const BoxSize &size) {
    switch (term) {
    case TC_0: return 0.0f;
    case TC_1: return 1.0f;
    case TC_W: return size.w;
    case TC_H: return size.h;
    case TC_D: return size.d;
    }
    return 0.0f;
}

// Serves corners and shifts alike. For a 4 x 0.5 x 27.6 box, {1, 1, 0} becomes (4, -0.5, 0).
void cornerPosition(const unsigned char *multiple, const BoxSize &size, float *out) {
    out[0] = multiple[0] ? size.w : 0.0f;
    out[1] = multiple[1] ? -size.h : 0.0f;
    out[2] = multiple[2] ? -size.d : 0.0f;
}

// The strip order V1, V2, V4, V3 keeps both triangles wound as the face.
const int POLYGON_ORDER[4] = {0, 1, 2, 3};
// The second triangle of a strip is taken with its first two vertices exchanged, here corners 3,
// 1, 2, which is the face's own turning direction.
const int STRIP_ORDER[4] = {0, 1, 3, 2};

// All four corners are worked out first because the normal needs three of them before any vertex
// is sent.
void emitFace(const BoxFace &face, const BoxSize &size, const TexCorner *texCoords, FaceMode mode) {
    float corner[4][3];
    for (int k = 0; k < 4; ++k)
        cornerPosition(face.corners[k], size, corner[k]);
    glBegin(mode == FACE_PLAIN_STRIP ? GL_TRIANGLE_STRIP : GL_POLYGON);
    if (mode == FACE_LIT)
        emitFaceNormal(corner[0][0], corner[0][1], corner[0][2], corner[1][0], corner[1][1],
                       corner[1][2], corner[2][0], corner[2][1], corner[2][2]);
    // k picks both the corner and its texture coordinates, so the two stay paired in either order.
    for (int k : mode == FACE_PLAIN_STRIP ? STRIP_ORDER : POLYGON_ORDER) {
        if (texCoords)
            glTexCoord2f(termValue(texCoords[k].s, size), termValue(texCoords[k].t, size));
        glVertex3f(corner[k][0], corner[k][1], corner[k][2]);
    }
    glEnd();
}

// Bit f of faces selects BOX_FACES[f]: a mask of 3 draws the front and right faces alone. A null
// texCoords sends no texture coordinates. The matrix is the caller's again on return.
void emitBox(const BoxSize &size, const BoxTexCoords *texCoords, unsigned faces, FaceMode mode) {
    for (int f = 0; f < 6; ++f) {
        if (!(faces & (1u << f))) continue;
        const BoxFace &face = BOX_FACES[f];
        // The plain variants push around every face, the front and right ones too.
        const bool pushed = face.pushed || mode != FACE_LIT;
        if (pushed) glPushMatrix();
        float shift[3];
        cornerPosition(face.shift, size, shift);
        // cornerPosition already yields -h and -d but a positive w, so only x is negated: the left
        // face moves by -w, the bottom by -h, the back by -d.
        if (face.shift[0] || face.shift[1] || face.shift[2])
            glTranslatef(-shift[0], shift[1], shift[2]);
        emitFace(face, size, texCoords ? (*texCoords)[f] : nullptr, mode);
        if (pushed) glPopMatrix();
    }
}

} // namespace

void drawBoxWithTexCoords(float w, float h, float d, const BoxTexCoords &texCoords) {
    emitBox({w, h, d}, &texCoords, FACES_ALL, FACE_LIT);
}

void drawBox(float w, float h, float d) { emitBox({w, h, d}, nullptr, FACES_ALL, FACE_LIT); }
void drawTexturedBox(float w, float h, float d) { drawBoxWithTexCoords(w, h, d, TEXTURED); }
void drawTransposedTexturedBox(float w, float h, float d) {
    drawBoxWithTexCoords(w, h, d, TRANSPOSED);
}
void drawTiledBox(float w, float h, float d) { drawBoxWithTexCoords(w, h, d, TILED); }
void drawTiledCapsBox(float w, float h, float d) { drawBoxWithTexCoords(w, h, d, TILED_CAPS); }
void drawTransposedTiledBox(float w, float h, float d) {
    drawBoxWithTexCoords(w, h, d, TRANSPOSED_TILED);
}

// Sends neither normals nor texture coordinates, so lighting, if on, uses the normal left current
// by earlier drawing.
void drawOpenBox(float w, float h, float d, unsigned faces, OpenBoxStyle style) {
    emitBox({w, h, d}, nullptr, faces,
            style == OPEN_BOX_STRIPS ? FACE_PLAIN_STRIP : FACE_PLAIN_POLYGON);
}

// The segment lies in the plane z = 0. The tube starts at the second point and runs to the first,
// six-sided and open at both ends.
void drawSegmentCylinder(double x1, double y1, double x2, double y2, double r) {
    // Created on the first call and reused by later ones, not freed here.
    static GLUquadric *quadric = nullptr;
    if (!quadric) quadric = gluNewQuadric();
    glPushMatrix();
    glTranslated(x2, y2, 0.0);
    // The quadric's axis is +z: turn it onto -x, then about x toward the first point.
    glRotated(90.0, 0.0, -1.0, 0.0);
    // atan2 covers every direction, vertical segments included. From (0,0) to (3,4) the turned
    // axis is (-0.6, -0.8), and a length of 5 from (3,4) ends at (0,0).
    glRotated(std::atan2(y2 - y1, x2 - x1) * 180.0 / HALF_TURN_RADIANS, 1.0, 0.0, 0.0);
    gluQuadricDrawStyle(quadric, GLU_FILL);
    gluQuadricNormals(quadric, GLU_SMOOTH);
    gluCylinder(quadric, r, r, std::hypot(x2 - x1, y2 - y1), 6, 4);
    glPopMatrix();
}

// Pair with endCutOutSprite, passing the same blended value, or blending stays on. Fragments with
// alpha at or below alphaRef are dropped and leave no depth either.
void beginCutOutSprite(TextureSlot texture, float alphaRef, bool blended) {
    glDisable(GL_LIGHTING);
    glAlphaFunc(GL_GREATER, alphaRef);
    glEnable(GL_ALPHA_TEST);
    if (blended) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glEnable(GL_TEXTURE_2D);
    // With lighting off this colour is what the texture is combined with; under the default
    // modulate mode white keeps the image's own colours.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, textureNames[texture]);
}

// Lighting is switched on whatever its state was before the sprite. The alpha and blend functions,
// the colour and the bound texture are not put back.
void endCutOutSprite(bool blended) {
    glDisable(GL_TEXTURE_2D);
    if (blended) glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_LIGHTING);
}
