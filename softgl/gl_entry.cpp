// The GL 1.1 calls the program makes, each mapped onto the layer's state (softgl/layer.h) and the
// back end that draws (softgl/backend.h).
#include "softgl/gl_entry.h"

#include "softgl/backend.h"
#include "softgl/layer.h"

#include <cstring>

using namespace softgl;

namespace {

// The single state object behind every GL call here. Vertices gather in it between glBegin and
// glEnd, are assembled there, and then either go into the list being recorded or are stored in the
// stream and drawn at once. Finished lists are replayed from its flattened store under the
// model-view of the moment. Calls have to come in GL's own order, since a vertex takes the
// attributes, and a texture upload the binding, that are current when it is made.
Layer layer;

// One draw of a stored range, under the current state.
void drawRange(const Mat4 &modelView, const VertexStore &store, const DrawRange &range,
               Source source) {
    // Feedback is worked out on the processor and never reaches the back end. In a mode that is
    // neither of these two, such as GL_SELECT, the draw is dropped.
    if (layer.renderMode == GL_FEEDBACK)
        feedbackDraw(layer, modelView, store, range);
    else if (layer.renderMode == GL_RENDER)
        backendDraw(layer, modelView, store, range, source);
}

// A list runs as GL runs it: its draws and state, then the model-view it leaves.
void executeList(GLuint id) {
    // A list that isn't found is skipped without touching any state, as GL ignores a call to an
    // undefined list.
    const FlatList *flat = flatList(layer, id);
    if (!flat) return;
    // Copied before the loop because every draw of the list gets this same entry matrix. The
    // list's own translations and rotations therefore have to be in its stored vertices already.
    const Mat4 modelView = top(layer, 0);
    for (const Command &c : flat->commands) {
        // Draws and state changes run in their recorded order, so a texture bound halfway through
        // a list affects only the draws after it.
        if (c.kind == CMD_DRAW)
            drawRange(modelView, layer.flatStore, c.draw, Source::LISTS);
        else
            applyCommandState(layer, c);
    }
    // GL lets a list leave the matrix changed. One that ends with an unpopped glTranslatef(1, 0,
    // 0) shifts whatever is drawn next by 1 along x; one whose pushes and pops balance leaves the
    // entry matrix as it was.
    top(layer, 0) = multiply(modelView, flat->exitMatrix);
}

// Reads 16 floats, column by column as GL lays them out. The result is a copy, so the caller may
// reuse the array.
Mat4 matrixFrom(const GLfloat *m) {
    Mat4 r;
    std::memcpy(r.m, m, sizeof r.m);
    return r;
}

// The layer works in single precision, so double arguments keep about seven significant digits.
float toFloat(GLdouble v) { return static_cast<float>(v); }

} // namespace

// A read-only view of the live state, not a snapshot: later GL calls show through the same
// reference.
const Layer &entryLayer() { return layer; }

extern "C" {

// glEnd leaves its corners behind, so they are dropped here, before the first vertex of the next
// primitive.
void softgl_glBegin(GLenum mode) {
    layer.beginMode = mode;
    layer.corners.clear();
}

void softgl_glEnd() {
    const Assembled a = assemble(layer.beginMode, static_cast<unsigned>(layer.corners.size()));
    // Reset only after assembly has read the mode.
    layer.beginMode = 0;
    // With no indices there is nothing to record or draw, for instance when no vertex was given.
    if (a.indices.empty()) return;
    // While a list is open the primitive is only recorded, and the stream and the screen stay as
    // they were.
    if (layer.recording.list) {
        recordPrimitive(layer, layer.corners, a);
        return;
    }
    // The stream holds one immediate primitive at a time. Clearing it also marks any buffer copy
    // as out of date, so the old vertices are not drawn again.
    layer.stream.clear();
    const DrawRange range = store(layer.corners, a, layer.stream);
    drawRange(top(layer, 0), layer.stream, range, Source::STREAM);
}

// The vertex is built from the current normal, texture coordinate and colour at this moment, so
// those must be set before it; setting them afterwards affects only later vertices.
void softgl_glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    layer.corners.push_back(makeVertex(currentTarget(layer), x, y, z));
}
void softgl_glVertex3d(GLdouble x, GLdouble y, GLdouble z) {
    softgl_glVertex3f(toFloat(x), toFloat(y), toFloat(z));
}
void softgl_glVertex2f(GLfloat x, GLfloat y) { softgl_glVertex3f(x, y, 0.0f); }
void softgl_glVertex2i(GLint x, GLint y) {
    softgl_glVertex3f(static_cast<float>(x), static_cast<float>(y), 0.0f);
}
void softgl_glVertex3fv(const GLfloat *v) { softgl_glVertex3f(v[0], v[1], v[2]); }

void softgl_glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
    Current &cur = currentTarget(layer);
    cur.normal[0] = x, cur.normal[1] = y, cur.normal[2] = z;
    // Records that a call set the normal, which the value alone can't show when it equals the old
    // one. Texture coordinate, colour and material have flags of their own for the same reason.
    cur.given[GIVEN_NORMAL] = true;
}
void softgl_glNormal3fv(const GLfloat *v) { softgl_glNormal3f(v[0], v[1], v[2]); }

void softgl_glTexCoord2f(GLfloat s, GLfloat t) {
    Current &cur = currentTarget(layer);
    cur.texCoord[0] = s, cur.texCoord[1] = t;
    cur.given[GIVEN_TEXCOORD] = true;
}
void softgl_glTexCoord2fv(const GLfloat *v) { softgl_glTexCoord2f(v[0], v[1]); }

void softgl_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    Current &cur = currentTarget(layer);
    cur.color[0] = r, cur.color[1] = g, cur.color[2] = b, cur.color[3] = a;
    cur.given[GIVEN_COLOR] = true;
}
void softgl_glColor4fv(const GLfloat *v) { softgl_glColor4f(v[0], v[1], v[2], v[3]); }
// Three components set alpha to 1 instead of keeping the alpha of an earlier four-component call.
void softgl_glColor3f(GLfloat r, GLfloat g, GLfloat b) { softgl_glColor4f(r, g, b, 1.0f); }
void softgl_glColor3fv(const GLfloat *v) { softgl_glColor4f(v[0], v[1], v[2], 1.0f); }
void softgl_glColor4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
    // A float divisor keeps the division from truncating: 255 becomes 1.0 and 51 becomes 0.2.
    constexpr float FULL = 255.0f;
    softgl_glColor4f(r / FULL, g / FULL, b / FULL, a / FULL);
}

void softgl_glMaterialfv(GLenum face, GLenum pname, const GLfloat *params) {
    // Two-sided lighting is off, so only the front material ever lights anything.
    if (face == GL_BACK) return;
    // The material sits in the same set of current values that vertices are made from, so it too
    // must be set before the vertices it is meant for.
    Current &cur = currentTarget(layer);
    setMaterial(cur.material, pname, params);
    cur.given[GIVEN_MATERIAL] = true;
}
// Passes the address of a single float, so it suits only single-valued parameters such as
// GL_SHININESS.
void softgl_glMaterialf(GLenum face, GLenum pname, GLfloat param) {
    softgl_glMaterialfv(face, pname, &param);
}

// The mode argument is ignored: glEnd records primitives without drawing them while a list is
// open, as with GL_COMPILE.
void softgl_glNewList(GLuint list, GLenum) { newList(layer, list); }
void softgl_glEndList() { endList(layer); }
void softgl_glCallList(GLuint list) {
    // Inside an open list the call becomes part of that list, as when the cross's list calls the
    // chain's; otherwise the list runs now.
    if (layer.recording.list)
        recordCall(layer, list);
    else
        executeList(list);
}
GLuint softgl_glGenLists(GLsizei range) { return genLists(layer, range); }
GLboolean softgl_glIsList(GLuint list) { return layer.lists.count(list) ? GL_TRUE : GL_FALSE; }

void softgl_glMatrixMode(GLenum mode) {
    // These numbers index the matrix stacks: 0 model-view, 1 projection, 2 texture. Any mode other
    // than the last two selects the model-view, and glGetIntegerv maps the numbers back in the
    // same order.
    layer.matrixMode = mode == GL_PROJECTION ? 1 : mode == GL_TEXTURE ? 2 : 0;
}
void softgl_glLoadIdentity() { loadIdentity(layer); }
void softgl_glLoadMatrixf(const GLfloat *m) { top(layer, layer.matrixMode) = matrixFrom(m); }
void softgl_glMultMatrixf(const GLfloat *m) { multiplyMatrix(layer, matrixFrom(m)); }
void softgl_glPushMatrix() { pushMatrix(layer); }
void softgl_glPopMatrix() { popMatrix(layer); }
void softgl_glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    multiplyMatrix(layer, translation(x, y, z));
}
void softgl_glTranslated(GLdouble x, GLdouble y, GLdouble z) {
    softgl_glTranslatef(toFloat(x), toFloat(y), toFloat(z));
}
// The angle is in degrees, and the transform issued last acts on vertices first. After
// glTranslatef(-0.1, 0, 0) and a turn of 90 about z, the point (0.1, 0) turns to (0, 0.1) and then
// moves to (-0.1, 0.1).
void softgl_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    multiplyMatrix(layer, rotation(angle, x, y, z));
}
void softgl_glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z) {
    softgl_glRotatef(toFloat(angle), toFloat(x), toFloat(y), toFloat(z));
}
void softgl_glScalef(GLfloat x, GLfloat y, GLfloat z) { multiplyMatrix(layer, scaling(x, y, z)); }
void softgl_glScaled(GLdouble x, GLdouble y, GLdouble z) {
    softgl_glScalef(toFloat(x), toFloat(y), toFloat(z));
}
// Multiplies the current matrix instead of replacing it, so a fresh projection needs
// glLoadIdentity first.
void softgl_glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
    multiplyMatrix(layer, orthographic(l, r, b, t, n, f));
}
void softgl_glFrustum(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
    multiplyMatrix(layer, frustum(l, r, b, t, n, f));
}

// State that a list can carry is packed as a Command and passed to stateCall; it is the form
// executeList later applies from a stored list.
void softgl_glEnable(GLenum cap) { stateCall(layer, command(CMD_ENABLE, cap)); }
void softgl_glDisable(GLenum cap) { stateCall(layer, command(CMD_DISABLE, cap)); }
GLboolean softgl_glIsEnabled(GLenum cap) {
    const int index = capabilityIndex(cap);
    // A capability the layer doesn't know has a negative index, which must be ruled out before the
    // array is read.
    return index >= 0 && layer.attributes.caps[index] ? GL_TRUE : GL_FALSE;
}

void softgl_glBindTexture(GLenum, GLuint texture) {
    stateCall(layer, command(CMD_BIND_TEXTURE, texture));
}
void softgl_glCullFace(GLenum mode) { stateCall(layer, command(CMD_CULL_FACE, mode)); }
void softgl_glFrontFace(GLenum mode) { stateCall(layer, command(CMD_FRONT_FACE, mode)); }
void softgl_glBlendFunc(GLenum src, GLenum dst) {
    stateCall(layer, command(CMD_BLEND_FUNC, src, dst));
}
void softgl_glAlphaFunc(GLenum func, GLclampf ref) {
    Command c = command(CMD_ALPHA_FUNC, func);
    // The reference is a fraction such as 0.9, so it travels in the command's float field, apart
    // from the enum argument.
    c.f = ref;
    stateCall(layer, c);
}

void softgl_glLightfv(GLenum light, GLenum pname, const GLfloat *params) {
    // Only light 0 is modelled; settings for other lights are dropped.
    if (light != GL_LIGHT0) return;
    Attributes &a = layer.attributes;
    // Colours take four floats and attenuation factors one, so glLightf, which passes the address
    // of a single float, may be used only for the factors.
    auto copy4 = [params](float *to) { std::memcpy(to, params, 4 * sizeof(float)); };
    switch (pname) {
    // Kept in eye coordinates, as GL does, under the model-view of the moment.
    case GL_POSITION: transformPoint(top(layer, 0), params, a.lightPosition); break;
    case GL_AMBIENT: copy4(a.lightAmbient); break;
    case GL_DIFFUSE: copy4(a.lightDiffuse); break;
    case GL_SPECULAR: copy4(a.lightSpecular); break;
    case GL_CONSTANT_ATTENUATION: a.attenuation[0] = params[0]; break;
    case GL_LINEAR_ATTENUATION: a.attenuation[1] = params[0]; break;
    case GL_QUADRATIC_ATTENUATION: a.attenuation[2] = params[0]; break;
    default: break;
    }
}
void softgl_glLightf(GLenum light, GLenum pname, GLfloat param) {
    softgl_glLightfv(light, pname, &param);
}
void softgl_glLightModelfv(GLenum pname, const GLfloat *params) {
    if (pname == GL_LIGHT_MODEL_AMBIENT) std::memcpy(layer.attributes.modelAmbient, params, 16);
    if (pname == GL_LIGHT_MODEL_LOCAL_VIEWER) layer.attributes.localViewer = params[0] != 0.0f;
}
// The integer form handles the local viewer alone and ignores other parameters.
void softgl_glLightModeli(GLenum pname, GLint param) {
    if (pname == GL_LIGHT_MODEL_LOCAL_VIEWER) layer.attributes.localViewer = param != 0;
}

// Only GL_MODULATE is ever asked for, and it is what the shader does.
void softgl_glTexEnvf(GLenum, GLenum, GLfloat) {}
void softgl_glTexEnvi(GLenum, GLenum, GLint) {}
// Written straight into the attributes, whether or not a list is open, so it takes effect at once
// and is not part of the list.
void softgl_glShadeModel(GLenum mode) { layer.attributes.shadeModel = mode; }
void softgl_glHint(GLenum, GLenum) {}

void softgl_glPolygonMode(GLenum face, GLenum mode) {
    // Entry 0 is the front mode and entry 1 the back; GL_FRONT_AND_BACK passes both tests and sets
    // both.
    GLenum *polygonMode = layer.attributes.polygonMode;
    if (face == GL_FRONT || face == GL_FRONT_AND_BACK) polygonMode[0] = mode;
    if (face == GL_BACK || face == GL_FRONT_AND_BACK) polygonMode[1] = mode;
}

void softgl_glDepthFunc(GLenum func) { layer.attributes.depthFunc = func; }
// Goes straight to the back end, while the depth function above is kept in the layer that each
// draw is given.
void softgl_glDepthMask(GLboolean flag) { backendDepthMask(flag); }
void softgl_glLineWidth(GLfloat width) { layer.attributes.lineWidth = width; }

void softgl_glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
    // Kept here as well as sent on, so glGetFloatv can report it without asking the back end.
    float *color = layer.attributes.clearColor;
    color[0] = r, color[1] = g, color[2] = b, color[3] = a;
    backendClearColor(color);
}
void softgl_glClearDepth(GLclampd depth) { backendClearDepth(toFloat(depth)); }
void softgl_glClear(GLbitfield mask) {
    // Outside render mode no pixels are produced, so there is nothing to clear.
    if (layer.renderMode == GL_RENDER) backendClear(layer, mask);
}

void softgl_glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    // The copy answers glGetIntegerv and lets glPopAttrib send an earlier viewport again.
    GLint *viewport = layer.attributes.viewport;
    viewport[0] = x, viewport[1] = y, viewport[2] = width, viewport[3] = height;
    backendViewport(viewport);
}
void softgl_glScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    backendScissor(x, y, width, height);
}

void softgl_glGenTextures(GLsizei n, GLuint *textures) { backendGenTextures(n, textures); }
void softgl_glDeleteTextures(GLsizei n, const GLuint *textures) {
    backendDeleteTextures(n, textures);
}

void softgl_glTexImage2D(GLenum, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                         GLint, GLenum format, GLenum type, const void *pixels) {
    // GL 1.1 takes a component count for the internal format; WebGL wants the format itself.
    constexpr GLint COMPONENT_FORMATS[5] = {0, GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB, GL_RGBA};
    // Counts and format enums can't be confused, as the enums are far above 4: 3 becomes GL_RGB, 4
    // becomes GL_RGBA, and GL_RGB itself passes unchanged.
    if (internalFormat >= 1 && internalFormat <= 4)
        internalFormat = COMPONENT_FORMATS[internalFormat];
    if (internalFormat == GL_RGBA8) internalFormat = GL_RGBA;
    // The image goes to whichever texture is bound now, so glBindTexture must come first. The
    // target and border arguments are not used.
    backendTexImage(layer.attributes.boundTexture, level, internalFormat, width, height, format,
                    type, pixels);
}

void softgl_glTexParameteri(GLenum, GLenum pname, GLint param) {
    // GL_CLAMP is GL 1.1's; WebGL has only the edge clamp, which is what Mesa draws for it here.
    if (param == GL_CLAMP) param = GL_CLAMP_TO_EDGE;
    backendTexParameter(layer.attributes.boundTexture, pname, param);
}

void softgl_glPixelStorei(GLenum pname, GLint param) {
    // Pack alignment governs rows read back, unpack alignment rows uploaded. At 4, a row of three
    // RGB byte pixels takes 12 bytes instead of 9; at 1 it takes exactly 9. Both are remembered
    // for glPushClientAttrib.
    if (pname == GL_PACK_ALIGNMENT) layer.packAlignment = param;
    if (pname == GL_UNPACK_ALIGNMENT) layer.unpackAlignment = param;
    if (pname == GL_UNPACK_ALIGNMENT || pname == GL_PACK_ALIGNMENT) backendPixelStore(pname, param);
}

void softgl_glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                         GLenum type, void *pixels) {
    backendReadPixels(layer, x, y, width, height, format, type, pixels);
}

void softgl_glFinish() { backendFinish(); }
void softgl_glFlush() { backendFlush(); }
GLenum softgl_glGetError() { return backendGetError(); }

void softgl_glGetIntegerv(GLenum pname, GLint *params) {
    const Attributes &a = layer.attributes;
    // For answers of one integer. Cases with several values, such as the viewport's four and the
    // polygon mode's two, write to params themselves, and the caller's array must have room for
    // them.
    auto one = [params](GLenum value) { *params = static_cast<GLint>(value); };
    switch (pname) {
    case GL_VIEWPORT: std::memcpy(params, a.viewport, sizeof a.viewport); return;
    case GL_MATRIX_MODE: {
        static const GLenum MODES[3] = {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE};
        return one(MODES[layer.matrixMode]);
    }
    case GL_POLYGON_MODE:
        params[0] = static_cast<GLint>(a.polygonMode[0]);
        params[1] = static_cast<GLint>(a.polygonMode[1]);
        return;
    case GL_BLEND_SRC: return one(a.blendSrc);
    case GL_BLEND_DST: return one(a.blendDst);
    case GL_CULL_FACE_MODE: return one(a.cullFace);
    case GL_FRONT_FACE: return one(a.frontFace);
    case GL_DEPTH_FUNC: return one(a.depthFunc);
    case GL_ALPHA_TEST_FUNC: return one(a.alphaFunc);
    case GL_SHADE_MODEL: return one(a.shadeModel);
    case GL_TEXTURE_BINDING_2D: return one(a.boundTexture);
    case GL_MODELVIEW_STACK_DEPTH: return one(static_cast<GLenum>(layer.stacks[0].size()));
    case GL_PROJECTION_STACK_DEPTH: return one(static_cast<GLenum>(layer.stacks[1].size()));
    case GL_TEXTURE_STACK_DEPTH: return one(static_cast<GLenum>(layer.stacks[2].size()));
    case GL_RENDER_MODE: return one(layer.renderMode);
    // Zero when no list is being recorded.
    case GL_LIST_INDEX: return one(layer.recording.list);
    // What the layer doesn't track, such as implementation limits, is asked of the back end.
    default: backendGetIntegerv(pname, params); return;
    }
}

void softgl_glGetFloatv(GLenum pname, GLfloat *params) {
    const Attributes &a = layer.attributes;
    switch (pname) {
    case GL_MODELVIEW_MATRIX: std::memcpy(params, top(layer, 0).m, 64); return;
    case GL_PROJECTION_MATRIX: std::memcpy(params, top(layer, 1).m, 64); return;
    case GL_TEXTURE_MATRIX: std::memcpy(params, top(layer, 2).m, 64); return;
    case GL_LINE_WIDTH: *params = a.lineWidth; return;
    case GL_ALPHA_TEST_REF: *params = a.alphaRef; return;
    // Reads the layer's own current values rather than going through currentTarget as the setters
    // do.
    case GL_CURRENT_COLOR: std::memcpy(params, layer.current.color, 16); return;
    case GL_CURRENT_NORMAL: std::memcpy(params, layer.current.normal, 12); return;
    case GL_COLOR_CLEAR_VALUE: std::memcpy(params, a.clearColor, 16); return;
    default: {
        // Room for the four integers of a viewport, zeroed so that a query that writes nothing
        // gives 0. Only the first value is converted and returned.
        GLint value[4] = {};
        softgl_glGetIntegerv(pname, value);
        params[0] = static_cast<float>(value[0]);
        return;
    }
    }
}

// The mask is not passed on, so what gets saved doesn't depend on the groups the caller names.
void softgl_glPushAttrib(GLbitfield) { pushAttributes(layer); }
void softgl_glPopAttrib() {
    // A pop without a matching push changes nothing.
    if (layer.attributeStack.empty()) return;
    popAttributes(layer);
    // The back end is told of a viewport when it is set, so the restored one has to be sent again,
    // and only after the pop has put it back.
    backendViewport(layer.attributes.viewport);
}

void softgl_glPushClientAttrib(GLbitfield) {
    // Each push adds two entries, pack then unpack, and the pop takes them in reverse. Pack 4 and
    // unpack 1 are stored as 4, 1; the pop reads 1 into unpack and then 4 into pack. Changing one
    // order without the other would swap them.
    layer.clientAttributeStack.push_back(layer.packAlignment);
    layer.clientAttributeStack.push_back(layer.unpackAlignment);
}

void softgl_glPopClientAttrib() {
    std::vector<GLint> &saved = layer.clientAttributeStack;
    if (saved.size() < 2) return;
    layer.unpackAlignment = saved.back();
    saved.pop_back();
    layer.packAlignment = saved.back();
    saved.pop_back();
    // Restoring the fields alone would leave the back end transferring pixels with the inner
    // alignments.
    backendPixelStore(GL_PACK_ALIGNMENT, layer.packAlignment);
    backendPixelStore(GL_UNPACK_ALIGNMENT, layer.unpackAlignment);
}

void softgl_glDepthRange(GLclampd nearValue, GLclampd farValue) {
    backendDepthRange(toFloat(nearValue), toFloat(farValue));
}

// Runs as an ordinary primitive, so it uses the current colour, can be recorded in a list and must
// stay outside glBegin and glEnd. From (0, 0) to (2, 1) the corners run counter-clockwise;
// swapping just the two x values reverses the winding and so the facing.
void softgl_glRecti(GLint x1, GLint y1, GLint x2, GLint y2) {
    softgl_glBegin(GL_POLYGON);
    softgl_glVertex2i(x1, y1);
    softgl_glVertex2i(x2, y1);
    softgl_glVertex2i(x2, y2);
    softgl_glVertex2i(x1, y2);
    softgl_glEnd();
}

void softgl_glFeedbackBuffer(GLsizei size, GLenum type, GLfloat *buffer) {
    // Only the pointer is kept, so the caller's array must stay alive for as long as feedback is
    // written to it. The size counts floats, not bytes, and the buffer must be set before entering
    // feedback mode.
    layer.feedback.buffer = buffer;
    layer.feedback.size = size;
    layer.feedback.type = type;
}

// Puts a marker of the caller's choosing among the feedback values, so that the output of
// different draws can be told apart.
void softgl_glPassThrough(GLfloat token) { feedbackPassThrough(layer, token); }

// Feedback mode replays lists and immediate primitives on the processor, with the same
// matrices and culling, into the caller's buffer; the count is returned as GL returns it.
GLint softgl_glRenderMode(GLenum mode) { return setRenderMode(layer, mode); }

} // extern "C"
