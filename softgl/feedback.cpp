// Feedback mode on the processor: what GL would report for each primitive drawn, with the same
// matrices, viewport and culling, written into the caller's buffer.
#include "softgl/layer.h"

namespace softgl {

namespace {

// A value that no longer fits is dropped and only sets the overflow mark, so used stops at size.
// setRenderMode later turns the mark into -1.
void put(Feedback &fb, float value) {
    if (fb.used < fb.size)
        fb.buffer[fb.used++] = value;
    else
        fb.overflow = true;
}

bool hasColor(GLenum type) {
    return type == GL_3D_COLOR || type == GL_3D_COLOR_TEXTURE || type == GL_4D_COLOR_TEXTURE;
}

bool hasTexture(GLenum type) { return type == GL_3D_COLOR_TEXTURE || type == GL_4D_COLOR_TEXTURE; }

// Writes x and y, then z unless the type is GL_2D, then w, colour and texture coordinates as the
// type asks. After the division by w, -1 to 1 maps onto the viewport: with x 0 and width 800, a
// quotient of 0.5 gives 600.
void putVertex(Layer &layer, const Mat4 &mvp, const Vertex &v) {
    Feedback &fb = layer.feedback;
    const GLint *viewport = layer.attributes.viewport;
    const float in[4] = {v.position[0], v.position[1], v.position[2], 1.0f};
    float clip[4];
    transformPoint(mvp, in, clip);
    put(fb, (clip[0] / clip[3] * 0.5f + 0.5f) * viewport[2] + viewport[0]);
    put(fb, (clip[1] / clip[3] * 0.5f + 0.5f) * viewport[3] + viewport[1]);
    if (fb.type != GL_2D) put(fb, clip[2] / clip[3] * 0.5f + 0.5f);
    if (fb.type == GL_4D_COLOR_TEXTURE) put(fb, clip[3]);
    if (hasColor(fb.type)) {
        // A vertex stored without a colour of its own takes the one current at the time of the
        // draw.
        const float *color = v.given[GIVEN_COLOR] > 0.5f ? v.color : layer.current.color;
        for (int k = 0; k < 4; ++k)
            put(fb, color[k]);
    }
    if (hasTexture(fb.type)) {
        const float *tc = v.given[GIVEN_TEXCOORD] > 0.5f ? v.texCoord : layer.current.texCoord;
        const float coordinates[4] = {tc[0], tc[1], 0.0f, 1.0f};
        float out[4];
        transformPoint(top(layer, 2), coordinates, out);
        for (int k = 0; k < 4; ++k)
            put(fb, out[k]);
    }
}

} // namespace

void feedbackDraw(Layer &layer, const Mat4 &modelView, const VertexStore &store,
                  const DrawRange &r) {
    const Mat4 mvp = multiply(top(layer, 1), modelView);
    const std::vector<Vertex> &v = store.vertices;
    if (r.primitive == GL_LINES) {
        for (unsigned i = 0; i + 1 < r.count; i += 2) {
            put(layer.feedback, GL_LINE_TOKEN);
            putVertex(layer, mvp, v[r.first + i]);
            putVertex(layer, mvp, v[r.first + i + 1]);
        }
        return;
    }
    bool front, back;
    visibleFaces(layer.attributes, front, back);
    for (unsigned i = 0; i + 2 < r.count; i += 3) {
        const GLuint at = r.first + i;
        // windowArea takes edges as pairs of vertex indices, as a store keeps its outlines, so the
        // triangle is spelled as a closed loop: for at = 6, the pairs 6 7, 7 8 and 8 6.
        const GLuint triangle[6] = {at, at + 1, at + 1, at + 2, at + 2, at};
        const bool facesFront = isFront(layer.attributes, windowArea(mvp, v, triangle, 3));
        if (facesFront ? !front : !back) continue;
        put(layer.feedback, GL_POLYGON_TOKEN);
        put(layer.feedback, 3);
        for (int k = 0; k < 3; ++k)
            putVertex(layer, mvp, v[at + k]);
    }
}

void feedbackPassThrough(Layer &layer, GLfloat token) {
    if (layer.renderMode != GL_FEEDBACK) return;
    put(layer.feedback, GL_PASS_THROUGH_TOKEN);
    put(layer.feedback, token);
}

GLint setRenderMode(Layer &layer, GLenum mode) {
    Feedback &fb = layer.feedback;
    GLint result = 0;
    // Read before the reset below, since the result belongs to the mode being left: 12 values
    // written give 12, an overflow gives -1, and leaving any other mode gives 0.
    if (layer.renderMode == GL_FEEDBACK) result = fb.overflow ? -1 : fb.used;
    layer.renderMode = mode;
    fb.used = 0;
    fb.overflow = false;
    return result;
}

} // namespace softgl
