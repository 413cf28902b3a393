// The browser layer's drawing on WebGL 2: vertex buffers, the state each draw needs sent to
// WebGL, faces meant as outlines drawn as lines, textures and reading pixels back.
#include "web/webgl_shader.h"

#include "web/backend.h"

#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace weblayer {

namespace {

// The capabilities WebGL itself has; the others are the shader's.
const Capability REAL_CAPABILITIES[] = {CAP_BLEND, CAP_DEPTH_TEST, CAP_SCISSOR_TEST};

// What WebGL has been told, so each draw sends only what changed.
struct WebGlState {
    ShaderProgram programs[2];               // without, with the alpha test
    GLuint listBuffer = 0, listVao = 0;      // the flat store of every list
    unsigned listVersion = ~0u;              // the version of the flat store listBuffer holds
    unsigned listRewrites = ~0u;             // and its count of rewrites
    size_t listVertices = 0, listRoom = 0;   // vertices listBuffer holds, and has room for
    GLuint streamBuffer = 0, streamVao = 0;  // the last immediate primitive
    GLuint edgeBuffer = 0;                   // outline edges of a wireframe draw
    std::map<GLuint, GLenum> textureFormats; // the base format each texture was given
    bool capabilityKnown = false;            // realOn holds what WebGL has
    bool realOn[CAP_COUNT] = {};
    GLenum depthFunc = GL_LESS;                   // as sent
    GLenum blendSrc = GL_ONE, blendDst = GL_ZERO; // as sent
    GLuint boundTexture = 0;                      // as bound in WebGL
    GLuint program = 0;                           // in use
    int drawCount = 0;
    GLint unpackAlignment = 4;
    // Level 0 as last given to a texture (one of unsigned bytes), to know the same upload again.
    struct Upload {
        GLuint texture = 0;
        GLint internalFormat = 0;
        GLsizei width = 0, height = 0;
        GLenum format = 0;
        std::vector<unsigned char> bytes;
    } lastUpload;
    std::map<GLuint, GLint> minFilters; // where not GL's first NEAREST_MIPMAP_LINEAR
    std::set<GLuint> mipmapsDue;        // asked for, not made: no filter of the texture reads them
};
WebGlState gl;

void syncCapabilities(const Attributes &a) {
    for (Capability cap : REAL_CAPABILITIES) {
        if (gl.capabilityKnown && gl.realOn[cap] == a.caps[cap]) continue;
        a.caps[cap] ? glEnable(CAPABILITY_NAMES[cap]) : glDisable(CAPABILITY_NAMES[cap]);
        gl.realOn[cap] = a.caps[cap];
    }
    gl.capabilityKnown = true;
}

void bindTexture(GLuint texture) {
    if (texture == gl.boundTexture) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    gl.boundTexture = texture;
}

void syncState(const Attributes &a) {
    syncCapabilities(a);
    bindTexture(a.boundTexture);
    if (a.depthFunc != gl.depthFunc) glDepthFunc(a.depthFunc);
    gl.depthFunc = a.depthFunc;
    if (a.blendSrc != gl.blendSrc || a.blendDst != gl.blendDst) glBlendFunc(a.blendSrc, a.blendDst);
    gl.blendSrc = a.blendSrc, gl.blendDst = a.blendDst;
}

float flag(bool on) { return on ? 1.0f : 0.0f; }

void sendUniforms(ShaderProgram &p, const Layer &layer, const Mat4 &modelView) {
    const Attributes &a = layer.attributes;
    sendUniform(p, U_MODEL_VIEW, modelView.m);
    sendUniform(p, U_PROJECTION, layer.stacks[1].back().m);
    sendUniform(p, U_TEXTURE_MATRIX, layer.stacks[2].back().m);
    float normals[9];
    normalMatrix(modelView, normals);
    sendUniform(p, U_NORMAL_MATRIX, normals);
    const Current &cur = layer.current;
    sendUniform(p, U_NORMAL, cur.normal);
    sendUniform(p, U_TEX_COORD, cur.texCoord);
    sendUniform(p, U_COLOR, cur.color);
    sendUniform(p, U_EMISSION, cur.material.emission);
    sendUniform(p, U_AMBIENT, cur.material.ambient);
    sendUniform(p, U_DIFFUSE, cur.material.diffuse);
    sendUniform(p, U_SPECULAR, cur.material.specular);
    sendUniform(p, U_SHININESS, cur.material.shininess);
    sendUniform(p, U_LIGHTING, flag(a.caps[CAP_LIGHTING]));
    sendUniform(p, U_LIGHT0, flag(a.caps[CAP_LIGHT0]));
    sendUniform(p, U_NORMALIZE, flag(a.caps[CAP_NORMALIZE]));
    sendUniform(p, U_LOCAL_VIEWER, flag(a.localViewer));
    sendUniform(p, U_LIGHT_POSITION, a.lightPosition);
    sendUniform(p, U_LIGHT_AMBIENT, a.lightAmbient);
    sendUniform(p, U_LIGHT_DIFFUSE, a.lightDiffuse);
    sendUniform(p, U_LIGHT_SPECULAR, a.lightSpecular);
    sendUniform(p, U_MODEL_AMBIENT, a.modelAmbient);
    sendUniform(p, U_ATTENUATION, a.attenuation);
    sendUniform(p, U_TEXTURING, flag(a.caps[CAP_TEXTURE_2D] && a.boundTexture != 0));
    sendUniform(p, U_TEXTURE, 0.0f);
    auto format = gl.textureFormats.find(a.boundTexture);
    const bool alphaOnly = format != gl.textureFormats.end() && format->second == GL_ALPHA;
    sendUniform(p, U_ALPHA_TEXTURE, flag(alphaOnly));
    // The shader's comparisons run GL_NEVER ... GL_ALWAYS as 0 ... 7.
    const int alphaFunc = a.caps[CAP_ALPHA_TEST] ? int(a.alphaFunc - GL_NEVER) : 7;
    sendUniform(p, U_ALPHA_FUNC, static_cast<float>(alphaFunc));
    sendUniform(p, U_ALPHA_REF, a.alphaRef);
    const float noShift[2] = {0.0f, 0.0f};
    sendUniform(p, U_PIXEL_SHIFT, noShift);
}

// WebGL has no polygon mode: faces meant as lines are drawn by their outlines, each line twice
// half a pixel either side, as GL draws its two-pixel lines.
void drawOutlines(ShaderProgram &p, const Layer &layer, const Mat4 &modelView,
                  const VertexStore &store, const DrawRange &r, bool wantFront) {
    const Attributes &a = layer.attributes;
    const Mat4 mvp = multiply(layer.stacks[1].back(), modelView);
    std::vector<GLuint> chosen;
    for (unsigned o = r.firstOutline; o < r.firstOutline + r.outlineCount; ++o) {
        const Outline &outline = store.outlines[o];
        const GLuint *edges = store.edges.data() + outline.firstEdge;
        if (isFront(a, windowArea(mvp, store.vertices, edges, outline.edgeCount)) != wantFront)
            continue;
        chosen.insert(chosen.end(), edges, edges + outline.edgeCount * 2);
    }
    if (chosen.empty()) return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.edgeBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, chosen.size() * sizeof(GLuint), chosen.data(),
                 GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    const bool wide = a.lineWidth > 1.5f && a.viewport[2] > 0 && a.viewport[3] > 0;
    // Half a pixel in normalised device units (two units span the viewport).
    const float halfX = 1.0f / a.viewport[2], halfY = 1.0f / a.viewport[3];
    const float sides[2] = {-1.0f, 1.0f};
    for (int pass = 0; pass < (wide ? 2 : 1); ++pass) {
        const float side = wide ? sides[pass] : 0.0f;
        const float shift[2] = {side * halfX, side * halfY};
        sendUniform(p, U_PIXEL_SHIFT, shift);
        glDrawElements(GL_LINES, static_cast<GLsizei>(chosen.size()), GL_UNSIGNED_INT, nullptr);
    }
    const float noShift[2] = {0.0f, 0.0f};
    sendUniform(p, U_PIXEL_SHIFT, noShift);
}

void drawTriangles(const Attributes &a, const DrawRange &r, bool cullFront, bool cullBack) {
    if (cullFront && cullBack) return;
    if (cullFront || cullBack) {
        glEnable(GL_CULL_FACE);
        glCullFace(cullFront ? GL_FRONT : GL_BACK);
        glFrontFace(a.frontFace);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
}

// Binds the store's vertex array, bringing its buffer up to date.
void bindStore(const VertexStore &store, Source source) {
    const bool lists = source == Source::LISTS;
    glBindVertexArray(lists ? gl.listVao : gl.streamVao);
    if (lists && gl.listVersion == store.version) return;
    glBindBuffer(GL_ARRAY_BUFFER, lists ? gl.listBuffer : gl.streamBuffer);
    if (!lists) {
        glBufferData(GL_ARRAY_BUFFER, store.vertices.size() * sizeof(Vertex), store.vertices.data(),
                     GL_STREAM_DRAW);
        return;
    }
    // Lists are flattened as the first frames call them, each appended to the store: only the
    // new vertices go up, into room left for them.
    const size_t count = store.vertices.size();
    const bool grown = store.rewrites == gl.listRewrites && count >= gl.listVertices;
    if (!grown || count > gl.listRoom) {
        gl.listRoom = count + count / 2;
        glBufferData(GL_ARRAY_BUFFER, gl.listRoom * sizeof(Vertex), nullptr, GL_STATIC_DRAW);
        gl.listVertices = 0;
    }
    if (count > gl.listVertices)
        glBufferSubData(GL_ARRAY_BUFFER, gl.listVertices * sizeof(Vertex),
                        (count - gl.listVertices) * sizeof(Vertex),
                        store.vertices.data() + gl.listVertices);
    gl.listVertices = count;
    gl.listRewrites = store.rewrites;
    gl.listVersion = store.version;
}

bool mipmapped(GLint filter) { return filter != GL_NEAREST && filter != GL_LINEAR; }

GLint minFilter(GLuint texture) {
    const auto known = gl.minFilters.find(texture);
    return known == gl.minFilters.end() ? GL_NEAREST_MIPMAP_LINEAR : known->second;
}

// Mipmaps asked for earlier are made once something needs them.
void makeDueMipmaps(GLuint texture) {
    if (!gl.mipmapsDue.erase(texture)) return;
    bindTexture(texture);
    glGenerateMipmap(GL_TEXTURE_2D);
}

// The bytes of a picture of unsigned bytes as WebGL reads them (rows padded to the unpack
// alignment); 0 for any other layout.
size_t uploadSize(GLsizei width, GLsizei height, GLenum format, GLenum type) {
    const int components = format == GL_RGBA                              ? 4
                           : format == GL_RGB                             ? 3
                           : format == GL_LUMINANCE_ALPHA                 ? 2
                           : format == GL_LUMINANCE || format == GL_ALPHA ? 1
                                                                          : 0;
    if (type != GL_UNSIGNED_BYTE || !components || width <= 0 || height <= 0) return 0;
    const size_t align = static_cast<size_t>(gl.unpackAlignment);
    const size_t row = (static_cast<size_t>(width) * components + align - 1) / align * align;
    return row * static_cast<size_t>(height - 1) + static_cast<size_t>(width) * components;
}

// The same level 0 given again to the same texture (the program loads each picture by
// glTexImage2D, then once more through gluBuild2DMipmaps) changes nothing.
bool sameUpload(GLuint texture, GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                GLenum type, const void *pixels) {
    WebGlState::Upload &last = gl.lastUpload;
    const size_t size = pixels ? uploadSize(width, height, format, type) : 0;
    const bool same = size && last.texture == texture && last.internalFormat == internalFormat &&
                      last.width == width && last.height == height && last.format == format &&
                      last.bytes.size() == size &&
                      std::memcmp(last.bytes.data(), pixels, size) == 0;
    if (same) return true;
    last = {texture, internalFormat, width, height, format, {}};
    if (size) {
        const auto *bytes = static_cast<const unsigned char *>(pixels);
        last.bytes.assign(bytes, bytes + size);
    }
    return false;
}

} // namespace

void backendInit() {
    buildPrograms(gl.programs);
    makeVertexArray(&gl.listVao, &gl.listBuffer);
    makeVertexArray(&gl.streamVao, &gl.streamBuffer);
    glGenBuffers(1, &gl.edgeBuffer);
    // The element buffer is part of each vertex array's state.
    for (GLuint vao : {gl.listVao, gl.streamVao}) {
        glBindVertexArray(vao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.edgeBuffer);
    }
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void backendDraw(const Layer &layer, const Mat4 &modelView, const VertexStore &store,
                 const DrawRange &r, Source source) {
    const Attributes &a = layer.attributes;
    ShaderProgram &p = gl.programs[a.caps[CAP_ALPHA_TEST] ? 1 : 0];
    if (gl.program != p.id) glUseProgram(p.id);
    gl.program = p.id;
    bindStore(store, source);
    syncState(a);
    sendUniforms(p, layer, modelView);
    ++gl.drawCount;

    if (r.primitive == GL_LINES) {
        glDisable(GL_CULL_FACE);
        glDrawArrays(GL_LINES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
        return;
    }
    bool front, back;
    visibleFaces(a, front, back);
    const bool frontLines = front && a.polygonMode[0] == GL_LINE;
    const bool backLines = back && a.polygonMode[1] == GL_LINE;
    // Filled faces through the rasteriser's own culling; outlined ones chosen here.
    drawTriangles(a, r, !front || frontLines, !back || backLines);
    if (frontLines) drawOutlines(p, layer, modelView, store, r, true);
    if (backLines) drawOutlines(p, layer, modelView, store, r, false);
}

void backendClear(const Layer &layer, GLbitfield mask) {
    // The scissor test limits what is cleared.
    syncCapabilities(layer.attributes);
    glClear(mask);
}

void backendViewport(const GLint v[4]) { glViewport(v[0], v[1], v[2], v[3]); }
void backendScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    glScissor(x, y, width, height);
}
void backendClearColor(const float c[4]) { glClearColor(c[0], c[1], c[2], c[3]); }
void backendClearDepth(float depth) { glClearDepthf(depth); }
void backendDepthMask(bool on) { glDepthMask(on); }
void backendDepthRange(float nearValue, float farValue) { glDepthRangef(nearValue, farValue); }
void backendGenTextures(GLsizei n, GLuint *textures) { glGenTextures(n, textures); }
void backendDeleteTextures(GLsizei n, const GLuint *textures) {
    glDeleteTextures(n, textures);
    // WebGL unbinds a deleted texture; a name given again must be bound afresh.
    gl.boundTexture = ~0u;
    for (GLsizei i = 0; i < n; ++i) {
        gl.minFilters.erase(textures[i]);
        gl.mipmapsDue.erase(textures[i]);
        if (gl.lastUpload.texture == textures[i]) gl.lastUpload = {};
    }
}

void backendTexImage(GLuint texture, GLint level, GLint internalFormat, GLsizei width,
                     GLsizei height, GLenum format, GLenum type, const void *pixels) {
    if (level == 0) {
        if (sameUpload(texture, internalFormat, width, height, format, type, pixels)) return;
        // Mipmaps asked for are made from the level 0 they were asked for.
        makeDueMipmaps(texture);
        gl.textureFormats[texture] = format;
    }
    bindTexture(texture);
    glTexImage2D(GL_TEXTURE_2D, level, internalFormat, width, height, 0, format, type, pixels);
}

void backendTexParameter(GLuint texture, GLenum pname, GLint param) {
    bindTexture(texture);
    glTexParameteri(GL_TEXTURE_2D, pname, param);
    if (pname != GL_TEXTURE_MIN_FILTER) return;
    gl.minFilters[texture] = param;
    if (mipmapped(param)) makeDueMipmaps(texture);
}

// A minifying filter without mipmaps reads level 0 only: the mipmaps wait until one reads them
// (the program asks for them for each picture, and samples every picture linearly).
void backendGenerateMipmap(GLuint texture) {
    if (!mipmapped(minFilter(texture))) {
        gl.mipmapsDue.insert(texture);
        return;
    }
    bindTexture(texture);
    glGenerateMipmap(GL_TEXTURE_2D);
}

void backendPixelStore(GLenum pname, GLint param) {
    if (pname == GL_UNPACK_ALIGNMENT) gl.unpackAlignment = param;
    glPixelStorei(pname, param);
}

// WebGL reads the drawing buffer as RGBA bytes only; other layouts are made from that.
void backendReadPixels(const Layer &layer, GLint x, GLint y, GLsizei width, GLsizei height,
                       GLenum format, GLenum type, void *pixels) {
    if (format == GL_RGBA || type != GL_UNSIGNED_BYTE || width <= 0 || height <= 0) {
        glReadPixels(x, y, width, height, format, type, pixels);
        return;
    }
    const int channels = format == GL_RGB                               ? 3
                         : format == GL_ALPHA || format == GL_LUMINANCE ? 1
                                                                        : 0;
    if (!channels) return;
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    const GLint packAlignment = layer.packAlignment;
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    const size_t stride = (rowBytes + packAlignment - 1) / packAlignment * packAlignment;
    const int first = format == GL_ALPHA ? 3 : 0;
    for (GLsizei row = 0; row < height; ++row)
        for (GLsizei column = 0; column < width; ++column)
            for (int c = 0; c < channels; ++c)
                static_cast<unsigned char *>(pixels)[row * stride + column * channels + c] =
                    rgba[(static_cast<size_t>(row) * width + column) * 4 + first + c];
}

void backendFinish() { glFinish(); }
void backendFlush() { glFlush(); }
GLenum backendGetError() { return glGetError(); }
void backendGetIntegerv(GLenum pname, GLint *params) { glGetIntegerv(pname, params); }
int backendDrawCount() { return gl.drawCount; }

} // namespace weblayer
