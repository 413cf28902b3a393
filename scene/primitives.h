// Face normals, the boxes every solid of the scene is built from, and the cut-out sprite state.
#pragma once

#include "assets/textures.h"

// Sets the current normal from three points of a face, counter-clockwise seen from its front;
// collinear or coincident points give the zero normal.
void emitFaceNormal(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
                    float z3);

// A box of width w, height h, depth d fills x 0 .. w, y 0 .. -h, z 0 .. -d from the current
// origin. Six faces, outward normals; they differ only in their texture coordinates.
void drawBox(float w, float h, float d);
void drawTexturedBox(float w, float h, float d);           // the image once per face
void drawTransposedTexturedBox(float w, float h, float d); // once per face, s and t exchanged
void drawTiledBox(float w, float h, float d);              // once per scene unit

// A texture coordinate term, read as a number once the box's sizes are known.
enum TexTerm : unsigned char { TC_0, TC_1, TC_W, TC_H, TC_D };
struct TexCorner {
    TexTerm s, t;
};
// The coordinates of V1 .. V4 of each face, faces in emission order.
using BoxTexCoords = TexCorner[6][4];
// The box primitives' faces, normals and matrix handling with texture coordinates of one's own.
void drawBoxWithTexCoords(float w, float h, float d, const BoxTexCoords &texCoords);

// Boxes nothing in the scene draws: the tiled variants, and plain boxes with some faces left out.
void drawTiledCapsBox(float w, float h, float d);
void drawTransposedTiledBox(float w, float h, float d);

enum BoxFaceBit : unsigned {
    FACE_FRONT = 1,
    FACE_RIGHT = 2,
    FACE_BACK = 4,
    FACE_LEFT = 8,
    FACE_TOP = 16,
    FACE_BOTTOM = 32
};
constexpr unsigned FACES_SIDES = FACE_FRONT | FACE_RIGHT | FACE_BACK | FACE_LEFT;
constexpr unsigned FACES_ALL = FACES_SIDES | FACE_TOP | FACE_BOTTOM;
constexpr unsigned FACES_NO_TOP = FACES_ALL & ~FACE_TOP;
constexpr unsigned FACES_NO_BOTTOM = FACES_ALL & ~FACE_BOTTOM;

// Plain faces: no normal, no texture coordinates, every face inside its own push/pop.
enum OpenBoxStyle { OPEN_BOX_POLYGONS, OPEN_BOX_STRIPS };
void drawOpenBox(float w, float h, float d, unsigned faces, OpenBoxStyle style);

// A smooth six-sided cylinder of radius r from (x2, y2, 0) back to (x1, y1, 0).
void drawSegmentCylinder(double x1, double y1, double x2, double y2, double r);

// Alpha cut-offs of the unlit sprites. The loader keeps texels of opaque pictures at alpha 1, so
// 0.9 lets only those pass; the translucent lightning keeps its texels at 0.63, so 0.6 passes
// them for blending and still drops the keyed-out ones.
constexpr float CUT_OUT_OPAQUE_ALPHA = 0.9f;
constexpr float CUT_OUT_BLENDED_ALPHA = 0.6f;

// Unlit, white, textured with texture, alpha-tested against alphaRef and blended if asked;
// endCutOutSprite gives back the resting state.
void beginCutOutSprite(TextureSlot texture, float alphaRef, bool blended);
void endCutOutSprite(bool blended);
