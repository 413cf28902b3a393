// The browser layer's drawing on WebGL 2: vertex buffers, the state each draw needs sent to
// WebGL, faces meant as outlines drawn as lines, textures and reading pixels back.
#include "web/webgl_shader.h"
#include "web/webgl_views.h"

#include "softgl/backend.h"
#include "softgl/texture_copy.h"

#include <algorithm>
#include <map>

namespace softgl {

namespace {

// The capabilities WebGL itself has; the others are the shader's.
const Capability REAL_CAPABILITIES[] = {CAP_BLEND, CAP_DEPTH_TEST, CAP_SCISSOR_TEST};

// What WebGL has been told, so each draw sends only what changed. All of it is WebGL's and is
// gone with a lost context: a restored one starts from a fresh WebGlState.
struct WebGlState {
    ShaderProgram programs[2];              // without, with the alpha test
    GLuint listBuffer = 0, listVao = 0;     // the flat store of every list
    unsigned listVersion = ~0u;             // the version of the flat store listBuffer holds
    unsigned listRewrites = ~0u;            // and its count of rewrites
    size_t listVertices = 0, listRoom = 0;  // vertices listBuffer holds, and has room for
    GLuint streamBuffer = 0, streamVao = 0; // the last immediate primitive
    GLuint edgeBuffer = 0;                  // outline edges of a wireframe draw
    bool capabilityKnown = false;           // realOn holds what WebGL has
    bool realOn[CAP_COUNT] = {};
    GLenum depthFunc = GL_LESS;                   // as sent
    GLenum blendSrc = GL_ONE, blendDst = GL_ZERO; // as sent
    GLuint boundTexture = 0;                      // the program's name of the one bound in WebGL
    GLuint program = 0;                           // in use
};

// A texture by the program's name: WebGL's name for it, which changes when the context comes
// back, and the copy it is made again from.
struct Texture {
    GLuint webGl = 0;
    GLenum baseFormat = 0; // level 0's, looked up each draw
    TextureCopy copy;
    // Mipmaps asked for but not made: no filter of the texture reads them yet.
    bool mipmapsDue = false;
};

// What the program has set that WebGL alone would keep: given again to a restored context.
struct Kept {
    std::map<GLuint, Texture> textures;
    GLuint nextTexture = 1;
    bool viewportSet = false, scissorSet = false;
    GLint viewport[4] = {}, scissor[4] = {};
    float clearColor[4] = {0, 0, 0, 0};
    float clearDepth = 1;
    bool depthMask = true;
    float depthRange[2] = {0, 1};
    GLint packAlignment = 4, unpackAlignment = 4;
};

// What the back end remembers.
struct WebGlBackend {
    WebGlState gl; // what WebGL has been told
    Kept kept;     // what the program set that WebGL alone would keep
    int drawCount; // draws sent since the start
    bool viewing;  // a frame is drawn as views (web/webgl_views.h)
    View view;     // the view being drawn, while viewing
};
WebGlBackend backend = {{}, {}, 0, false, {}};

// The texture of this name, made if the program binds a name it was never given, as GL 1.1 allows.
Texture &texture(GLuint name) {
    auto found = backend.kept.textures.find(name);
    if (found != backend.kept.textures.end()) return found->second;
    Texture &made = backend.kept.textures[name];
    glGenTextures(1, &made.webGl);
    return made;
}

void syncCapabilities(const Attributes &a) {
    for (Capability cap : REAL_CAPABILITIES) {
        // A view keeps to its box.
        const bool on = a.caps[cap] || (backend.viewing && cap == CAP_SCISSOR_TEST);
        if (backend.gl.capabilityKnown && backend.gl.realOn[cap] == on) continue;
        on ? glEnable(CAPABILITY_NAMES[cap]) : glDisable(CAPABILITY_NAMES[cap]);
        backend.gl.realOn[cap] = on;
    }
    backend.gl.capabilityKnown = true;
}

// The program's projection, or in a view what stands in for it: a perspective one (w taken from
// -z) is the scene's, a flat one the overlays'.
Mat4 projectionOf(const Layer &layer) {
    const Mat4 &own = layer.stacks[1].back();
    if (!backend.viewing) return own;
    return own.m[15] == 0.0f ? backend.view.scene : multiply(backend.view.flat, own);
}

void bindTexture(GLuint name) {
    if (name == backend.gl.boundTexture) return;
    glBindTexture(GL_TEXTURE_2D, name ? texture(name).webGl : 0);
    backend.gl.boundTexture = name;
}

void syncState(const Attributes &a) {
    syncCapabilities(a);
    bindTexture(a.boundTexture);
    if (a.depthFunc != backend.gl.depthFunc) glDepthFunc(a.depthFunc);
    backend.gl.depthFunc = a.depthFunc;
    if (a.blendSrc != backend.gl.blendSrc || a.blendDst != backend.gl.blendDst)
        glBlendFunc(a.blendSrc, a.blendDst);
    backend.gl.blendSrc = a.blendSrc, backend.gl.blendDst = a.blendDst;
}

float flag(bool on) { return on ? 1.0f : 0.0f; }

void sendUniforms(ShaderProgram &p, const Layer &layer, const Mat4 &modelView) {
    const Attributes &a = layer.attributes;
    sendUniform(p, U_MODEL_VIEW, modelView.m);
    sendUniform(p, U_PROJECTION, projectionOf(layer).m);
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
    auto bound = backend.kept.textures.find(a.boundTexture);
    const bool alphaOnly =
        bound != backend.kept.textures.end() && bound->second.baseFormat == GL_ALPHA;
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
    const Mat4 mvp = multiply(projectionOf(layer), modelView);
    std::vector<GLuint> chosen;
    for (unsigned o = r.firstOutline; o < r.firstOutline + r.outlineCount; ++o) {
        const Outline &outline = store.outlines[o];
        const GLuint *edges = store.edges.data() + outline.firstEdge;
        if (isFront(a, windowArea(mvp, store.vertices, edges, outline.edgeCount)) != wantFront)
            continue;
        chosen.insert(chosen.end(), edges, edges + outline.edgeCount * 2);
    }
    if (chosen.empty()) return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, backend.gl.edgeBuffer);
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
    glBindVertexArray(lists ? backend.gl.listVao : backend.gl.streamVao);
    if (lists && backend.gl.listVersion == store.version) return;
    glBindBuffer(GL_ARRAY_BUFFER, lists ? backend.gl.listBuffer : backend.gl.streamBuffer);
    if (!lists) {
        glBufferData(GL_ARRAY_BUFFER, store.vertices.size() * sizeof(Vertex), store.vertices.data(),
                     GL_STREAM_DRAW);
        return;
    }
    // Lists are flattened as the first frames call them, each appended to the store: only the
    // new vertices go up, into room left for them.
    const size_t count = store.vertices.size();
    const bool grown =
        store.rewrites == backend.gl.listRewrites && count >= backend.gl.listVertices;
    if (!grown || count > backend.gl.listRoom) {
        backend.gl.listRoom = count + count / 2;
        glBufferData(GL_ARRAY_BUFFER, backend.gl.listRoom * sizeof(Vertex), nullptr,
                     GL_STATIC_DRAW);
        backend.gl.listVertices = 0;
    }
    if (count > backend.gl.listVertices)
        glBufferSubData(GL_ARRAY_BUFFER, backend.gl.listVertices * sizeof(Vertex),
                        (count - backend.gl.listVertices) * sizeof(Vertex),
                        store.vertices.data() + backend.gl.listVertices);
    backend.gl.listVertices = count;
    backend.gl.listRewrites = store.rewrites;
    backend.gl.listVersion = store.version;
}

bool mipmapped(GLint filter) { return filter != GL_NEAREST && filter != GL_LINEAR; }

GLint minFilter(const Texture &t) {
    const auto set = t.copy.parameters.find(GL_TEXTURE_MIN_FILTER);
    return set == t.copy.parameters.end() ? GL_NEAREST_MIPMAP_LINEAR : set->second;
}

// Mipmaps asked for earlier are made once something needs them.
void makeDueMipmaps(GLuint name) {
    Texture &t = texture(name);
    if (!t.mipmapsDue) return;
    t.mipmapsDue = false;
    bindTexture(name);
    glGenerateMipmap(GL_TEXTURE_2D);
}

// The shader, the buffers and the fixed state, on a new context or a restored one.
void makeObjects() {
    buildPrograms(backend.gl.programs);
    makeVertexArray(&backend.gl.listVao, &backend.gl.listBuffer);
    makeVertexArray(&backend.gl.streamVao, &backend.gl.streamBuffer);
    glGenBuffers(1, &backend.gl.edgeBuffer);
    // The element buffer is part of each vertex array's state.
    for (GLuint vao : {backend.gl.listVao, backend.gl.streamVao}) {
        glBindVertexArray(vao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, backend.gl.edgeBuffer);
    }
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    glPixelStorei(GL_UNPACK_ALIGNMENT, backend.kept.unpackAlignment);
}

void uploadImage(GLint level, const TextureImage &image) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, image.unpackAlignment);
    glTexImage2D(GL_TEXTURE_2D, level, image.internalFormat, image.width, image.height, 0,
                 image.format, image.type, image.pixels.empty() ? nullptr : image.pixels.data());
}

// A texture made again from its copy: the base image, the chain made from it, the other levels
// given, then the parameters.
void remakeTexture(Texture &t) {
    glGenTextures(1, &t.webGl);
    glBindTexture(GL_TEXTURE_2D, t.webGl);
    const TextureCopy &copy = t.copy;
    auto base = copy.levels.find(0);
    if (base != copy.levels.end()) uploadImage(0, base->second);
    if (copy.mipmapsMade && !t.mipmapsDue) glGenerateMipmap(GL_TEXTURE_2D);
    for (const auto &[level, image] : copy.levels)
        if (level != 0) uploadImage(level, image);
    for (const auto &[pname, param] : copy.parameters)
        glTexParameteri(GL_TEXTURE_2D, pname, param);
}

} // namespace

void backendInit() { makeObjects(); }

void backendRestore() {
    backend.gl = WebGlState{};
    makeObjects();
    for (auto &entry : backend.kept.textures)
        remakeTexture(entry.second);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, backend.kept.unpackAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, backend.kept.packAlignment);
    const GLint *v = backend.kept.viewport, *b = backend.kept.scissor;
    if (backend.kept.viewportSet) glViewport(v[0], v[1], v[2], v[3]);
    if (backend.kept.scissorSet) glScissor(b[0], b[1], b[2], b[3]);
    const float *c = backend.kept.clearColor;
    glClearColor(c[0], c[1], c[2], c[3]);
    glClearDepthf(backend.kept.clearDepth);
    glDepthMask(backend.kept.depthMask);
    glDepthRangef(backend.kept.depthRange[0], backend.kept.depthRange[1]);
}

void backendDraw(const Layer &layer, const Mat4 &modelView, const VertexStore &store,
                 const DrawRange &r, Source source) {
    const Attributes &a = layer.attributes;
    ShaderProgram &p = backend.gl.programs[a.caps[CAP_ALPHA_TEST] ? 1 : 0];
    if (backend.gl.program != p.id) glUseProgram(p.id);
    backend.gl.program = p.id;
    bindStore(store, source);
    syncState(a);
    sendUniforms(p, layer, modelView);
    ++backend.drawCount;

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

void backendViewport(const GLint v[4]) {
    std::copy(v, v + 4, backend.kept.viewport);
    backend.kept.viewportSet = true;
    glViewport(v[0], v[1], v[2], v[3]);
}
void backendScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    const GLint box[4] = {x, y, width, height};
    std::copy(box, box + 4, backend.kept.scissor);
    backend.kept.scissorSet = true;
    if (!backend.viewing) glScissor(x, y, width, height);
}

void beginView(const View &v) {
    backend.view = v;
    backend.viewing = true;
    glScissor(v.box[0], v.box[1], v.box[2], v.box[3]);
}

void endViews(bool scissorOn) {
    backend.viewing = false;
    const GLint *b = backend.kept.scissor;
    if (backend.kept.scissorSet) glScissor(b[0], b[1], b[2], b[3]);
    scissorOn ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
    backend.gl.realOn[CAP_SCISSOR_TEST] = scissorOn;
}

bool drawingViews() { return backend.viewing; }
void backendClearColor(const float c[4]) {
    std::copy(c, c + 4, backend.kept.clearColor);
    glClearColor(c[0], c[1], c[2], c[3]);
}
void backendClearDepth(float depth) {
    backend.kept.clearDepth = depth;
    glClearDepthf(depth);
}
void backendDepthMask(bool on) {
    backend.kept.depthMask = on;
    glDepthMask(on);
}
void backendDepthRange(float nearValue, float farValue) {
    backend.kept.depthRange[0] = nearValue, backend.kept.depthRange[1] = farValue;
    glDepthRangef(nearValue, farValue);
}

// The program's names are the layer's own: WebGL's change when a lost context comes back.
void backendGenTextures(GLsizei n, GLuint *names) {
    for (GLsizei k = 0; k < n; ++k) {
        names[k] = backend.kept.nextTexture++;
        texture(names[k]);
    }
}

void backendDeleteTextures(GLsizei n, const GLuint *names) {
    for (GLsizei k = 0; k < n; ++k) {
        auto found = backend.kept.textures.find(names[k]);
        if (found == backend.kept.textures.end()) continue;
        glDeleteTextures(1, &found->second.webGl);
        backend.kept.textures.erase(found);
    }
    // WebGL unbinds a deleted texture; a name given again must be bound afresh.
    backend.gl.boundTexture = ~0u;
}

void backendTexImage(GLuint name, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                     GLenum format, GLenum type, const void *pixels) {
    Texture &t = texture(name);
    if (level == 0) {
        // The program loads each picture by glTexImage2D, then once more through
        // gluBuild2DMipmaps: the same level 0 again changes nothing.
        if (sameImage(t.copy, 0, internalFormat, width, height, format, type, pixels,
                      backend.kept.unpackAlignment))
            return;
        // Mipmaps asked for are made from the level 0 they were asked for.
        makeDueMipmaps(name);
    }
    bindTexture(name);
    keepImage(t.copy, level, internalFormat, width, height, format, type, pixels,
              backend.kept.unpackAlignment);
    if (level == 0) t.baseFormat = format;
    glTexImage2D(GL_TEXTURE_2D, level, internalFormat, width, height, 0, format, type, pixels);
}

void backendTexParameter(GLuint name, GLenum pname, GLint param) {
    bindTexture(name);
    texture(name).copy.parameters[pname] = param;
    glTexParameteri(GL_TEXTURE_2D, pname, param);
    if (pname == GL_TEXTURE_MIN_FILTER && mipmapped(param)) makeDueMipmaps(name);
}

// A minifying filter without mipmaps reads level 0 only: the mipmaps wait until one reads them
// (the program asks for them for each picture, and samples every picture linearly).
void backendGenerateMipmap(GLuint name) {
    Texture &t = texture(name);
    t.copy.mipmapsMade = true;
    if (!mipmapped(minFilter(t))) {
        t.mipmapsDue = true;
        return;
    }
    bindTexture(name);
    glGenerateMipmap(GL_TEXTURE_2D);
}

void backendPixelStore(GLenum pname, GLint param) {
    if (pname == GL_PACK_ALIGNMENT) backend.kept.packAlignment = param;
    if (pname == GL_UNPACK_ALIGNMENT) backend.kept.unpackAlignment = param;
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
int backendDrawCount() { return backend.drawCount; }

} // namespace softgl
