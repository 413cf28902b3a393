// OpenGL 1.1 as the program uses it, on WebGL 2: matrix stacks, immediate mode, display lists
// recorded once into one vertex buffer, feedback mode, and a shader that lights as GL 1.1 does.
#include "web/gl_layer_internal.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// ---- Matrices (column-major, as GL keeps them) ----

struct Mat4 {
    // Row r of column c is m[c * 4 + r], so a translation sits in m[12], m[13] and m[14]. The same
    // layout goes to the shader untransposed, which is why the uniform uploads pass GL_FALSE.
    float m[16];
};

constexpr Mat4 IDENTITY = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

// The result applies b first and then a to a point. Column col of the product is a times column
// col of b, and building it in a separate r lets a caller store the result over either operand, as
// matrixCall does.
Mat4 multiply(const Mat4 &a, const Mat4 &b) {
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[k * 4 + row] * b.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    return r;
}

// Rows are written while in is still being read, so out must not be the same array as in. No
// division by w happens here; callers that need window coordinates divide themselves.
void transformPoint(const Mat4 &a, const float in[4], float out[4]) {
    for (int row = 0; row < 4; ++row)
        out[row] =
            a.m[row] * in[0] + a.m[4 + row] * in[1] + a.m[8 + row] * in[2] + a.m[12 + row] * in[3];
}

// The inverse transpose of the upper 3 x 3, which is how GL carries normals to eye space.
void normalMatrix(const Mat4 &a, float out[9]) {
    // The three cofactors of the first row also give the determinant, so they are worked out once
    // and used again below.
    const float *m = a.m;
    const float c00 = m[5] * m[10] - m[9] * m[6], c01 = m[9] * m[2] - m[1] * m[10],
                c02 = m[1] * m[6] - m[5] * m[2];
    const float det = m[0] * c00 + m[4] * c01 + m[8] * c02;
    // A matrix that flattens space has a zero determinant and no inverse; the factor 0 then gives
    // an all-zero normal matrix instead of infinities. For a scale of (2, 1, 1), c00 is 1 and det
    // is 2, so out[0] becomes 0.5: normals shrink along the axis that positions stretch along.
    const float inv = det != 0.0f ? 1.0f / det : 0.0f;
    // Row r of the inverse is column r of the transpose: the cofactors laid out column-major.
    out[0] = c00 * inv;
    out[1] = (m[8] * m[6] - m[4] * m[10]) * inv;
    out[2] = (m[4] * m[9] - m[8] * m[5]) * inv;
    out[3] = c01 * inv;
    out[4] = (m[0] * m[10] - m[8] * m[2]) * inv;
    out[5] = (m[8] * m[1] - m[0] * m[9]) * inv;
    out[6] = c02 * inv;
    out[7] = (m[4] * m[2] - m[0] * m[6]) * inv;
    out[8] = (m[0] * m[5] - m[4] * m[1]) * inv;
}

// Builds the turn about a unit axis from sine and cosine, column by column. With 90 degrees about
// z, s is 1 and c is 0, so the first column is (0, 1, 0) and the x axis lands on the y axis.
Mat4 rotation(float angleDegrees, float x, float y, float z) {
    const float length = std::sqrt(x * x + y * y + z * z);
    // An axis without length has no direction to divide by, so the call turns nothing.
    if (length == 0.0f) return IDENTITY;
    x /= length, y /= length, z /= length;
    const float a = angleDegrees * static_cast<float>(M_PI / 180.0);
    const float s = std::sin(a), c = std::cos(a), t = 1.0f - c;
    return {{t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0, t * x * y - s * z,
             t * y * y + c, t * y * z + s * x, 0, t * x * z + s * y, t * y * z - s * x,
             t * z * z + c, 0, 0, 0, 0, 1}};
}

// ---- Vertices and state ----

// Everything the shader needs to light, texture and place one vertex. Attributes a list did not
// set itself come from the state current when the list runs (their "given" flag is 0).
struct Vertex {
    // The struct is uploaded byte for byte, 33 floats to a vertex, and ATTRIBUTES describes it by
    // offsetof. A new field needs an entry there, an input in the vertex shader, and a copy in
    // fillVertex.
    float position[3];
    float normal[3];
    float texCoord[2];
    float color[4];
    float emission[4];
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float shininess;
    // Held as floats because they reach the shader as a vertex attribute, where 0 or 1 serves as
    // the weight that picks the uniform or the vertex's own value.
    float given[4]; // normal, texture coordinates, colour, material
};

// These index the given arrays of both Vertex and Current, and their order is fixed by the shader,
// which reads the flags as aGiven.x, y, z and w.
enum GivenAttribute { GIVEN_NORMAL, GIVEN_TEXCOORD, GIVEN_COLOR, GIVEN_MATERIAL };

// The defaults are the values GL starts with: dim grey ambient, light grey diffuse, and no
// emission or highlight.
struct Material {
    float emission[4] = {0, 0, 0, 1};
    float ambient[4] = {0.2f, 0.2f, 0.2f, 1};
    float diffuse[4] = {0.8f, 0.8f, 0.8f, 1};
    float specular[4] = {0, 0, 0, 1};
    float shininess = 0;
};

// The attribute values that the next vertex will take. One instance lives in the state for
// immediate mode and another follows the list being recorded; currentTarget picks between them.
struct Current {
    float normal[3] = {0, 0, 1};
    float texCoord[2] = {0, 0};
    float color[4] = {1, 1, 1, 1};
    Material material;
    // True from the start, so an immediate-mode vertex carries every value itself. Recording and
    // flattening clear the flags first, because there a value counts as known only once the list
    // has set it.
    bool given[4] = {true, true, true, true};
};

// The capabilities the layer keeps itself; the rest go straight to WebGL.
enum Capability {
    CAP_LIGHTING,
    CAP_LIGHT0,
    CAP_TEXTURE_2D,
    CAP_ALPHA_TEST,
    CAP_BLEND,
    CAP_CULL_FACE,
    CAP_DEPTH_TEST,
    CAP_NORMALIZE,
    CAP_SCISSOR_TEST,
    CAP_COUNT
};
// Entry i names capability i of the enum above, so both must be kept in the same order. Lookups go
// from name to index by search and from index to name directly.
const GLenum CAPABILITY_NAMES[CAP_COUNT] = {GL_LIGHTING,   GL_LIGHT0,    GL_TEXTURE_2D,
                                            GL_ALPHA_TEST, GL_BLEND,     GL_CULL_FACE,
                                            GL_DEPTH_TEST, GL_NORMALIZE, GL_SCISSOR_TEST};

// Returns -1 for a capability the layer does not track; callers test for that before indexing
// state.caps.
int capabilityIndex(GLenum cap) {
    for (int i = 0; i < CAP_COUNT; ++i)
        if (CAPABILITY_NAMES[i] == cap) return i;
    return -1;
}

// Everything glPushAttrib has to save is kept in one struct, so saving is a plain copy. Most
// setters write here alone, and drawRange passes the values to WebGL just before it draws.
struct LayerState {
    // Each live stack holds at least one matrix, which top relies on. The copies in attributeStack
    // have theirs emptied, and web_glPopAttrib moves the live stacks in before such a copy becomes
    // the state.
    std::vector<Mat4> stacks[3] = {{IDENTITY}, {IDENTITY}, {IDENTITY}};
    // Indexes stacks directly: 0, 1 and 2 in the order named here.
    int matrixMode = 0; // modelview, projection, texture
    bool caps[CAP_COUNT] = {};
    GLenum cullFace = GL_BACK, frontFace = GL_CCW;
    GLenum alphaFunc = GL_ALWAYS;
    float alphaRef = 0;
    GLenum blendSrc = GL_ONE, blendDst = GL_ZERO;
    GLenum depthFunc = GL_LESS;
    GLenum polygonMode[2] = {GL_FILL, GL_FILL}; // front, back
    GLenum shadeModel = GL_SMOOTH;
    float lightPosition[4] = {0, 0, 1, 0}; // eye space
    float lightAmbient[4] = {0, 0, 0, 1};
    float lightDiffuse[4] = {1, 1, 1, 1};
    float lightSpecular[4] = {1, 1, 1, 1};
    // Constant, linear and quadratic factors. The shader divides the light by their sum over
    // distance, and with (1, 0, 0) the distance has no effect.
    float attenuation[3] = {1, 0, 0};
    float modelAmbient[4] = {0.2f, 0.2f, 0.2f, 1};
    bool localViewer = false;
    // Name 0 means no texture: uploadUniforms then turns texturing off even if the capability is
    // on.
    GLuint boundTexture = 0;
    // A copy of what WebGL was given, needed on the processor for half-pixel line offsets and for
    // the window coordinates of feedback.
    GLint viewport[4] = {0, 0, 0, 0};
    float lineWidth = 1;
    float clearColor[4] = {0, 0, 0, 0};
    Current current;
};

LayerState state;
// Only the pixel-store alignments are client state the program sets.
std::vector<GLint> clientAttributeStack;
GLint packAlignment = 4, unpackAlignment = 4;

// glPushAttrib keeps everything but the matrices and the current attributes' values.
std::vector<LayerState> attributeStack;

// The reference points into a vector, so it must not be held across a push on the same stack.
Mat4 &top(int stack) { return state.stacks[stack].back(); }

// ---- Display lists ----

// A recorded call. Vertices are stored in the list-local frame the list itself set up.
enum CommandKind {
    // The kinds up to CMD_ALPHA_FUNC, apart from CMD_DRAW, set state and can be reordered or
    // dropped by the flattener. Draws, calls and CMD_SET_CURRENT are handled in sequence.
    CMD_DRAW,
    CMD_ENABLE,
    CMD_DISABLE,
    CMD_BIND_TEXTURE,
    CMD_CULL_FACE,
    CMD_FRONT_FACE,
    CMD_BLEND_FUNC,
    CMD_ALPHA_FUNC,
    CMD_CALL,
    CMD_SET_CURRENT // the list's current attributes, for what follows it
};

// One struct serves all kinds, and the kind decides which fields mean something; the rest keep
// their defaults.
struct Command {
    CommandKind kind = CMD_DRAW;
    // The first argument: a capability, texture name, list name or GL enum, depending on the kind.
    // The second is used by the blend function, and f holds the alpha reference.
    GLenum a = 0, b = 0;
    float f = 0;
    // CMD_DRAW: triangles or lines, vertex range, and the polygons' outlines for wireframe.
    GLenum primitive = GL_TRIANGLES;
    // The vertex range counts vertices in the store the draw came from, and the outline range
    // counts entries in its outlines. Neither says which store that is, so the caller of drawRange
    // must pass the matching vectors.
    unsigned first = 0, count = 0, firstOutline = 0, outlineCount = 0;
    // For CMD_CALL, the matrix the calling list had built up when it made the call.
    Mat4 matrix = IDENTITY;
    // For CMD_SET_CURRENT, the attributes to take over; those whose given flag is false are left
    // as they were.
    Current current;
};

// One polygon as GL received it, by the edges of its outline in order (for facing and lines).
Command command(CommandKind kind) {
    Command c;
    c.kind = kind;
    return c;
}

// firstEdge is a position in the edge array, where each edge takes two entries, while edgeCount
// counts edges. A quad starting at 8 therefore has edgeCount 4 and covers entries 8 to 15.
struct Outline {
    unsigned firstEdge, edgeCount;
};

// The recorded commands stay as they were and the flat form is derived from them, so it can be
// thrown away and rebuilt whenever a list it calls may have changed.
struct DisplayList {
    std::vector<Command> commands;
    // The list with every list it calls inlined and every run of drawing between state changes
    // made one draw: built at its first call, once every list it calls exists.
    bool flattened = false;
    // Holds draws, state changes and a closing CMD_SET_CURRENT, but no calls. Valid while
    // flattened is true.
    std::vector<Command> flat;
};

// A name reserved by web_glGenLists has an empty entry here, so being in the map means the name is
// taken, not that anything was recorded.
std::map<GLuint, DisplayList> lists;
// Every list's vertices, outline edges (pairs of indices into listVertices) and outlines.
std::vector<Vertex> listVertices;
// These stores are shared by all lists and are appended to, not shortened or reordered, so the
// ranges held in recorded and flattened commands stay valid as more lists are added.
std::vector<GLuint> listEdges;
std::vector<Outline> listOutlines;
// Set whenever vertices are appended and cleared by bindListVertices after the upload, so many
// lists can be recorded for the price of one transfer.
bool listVerticesDirty = false;

// Recording in progress.
GLuint compilingList = 0;
// Collects the commands until web_glEndList files them under their name. Vertices do not wait
// here: they go into the shared store as each primitive ends.
DisplayList recording;
Mat4 recordMatrix = IDENTITY; // the list's own matrix work so far
std::vector<Mat4> recordStack;
Current recordCurrent;

// Immediate-mode primitive being built.
GLenum beginMode = 0;
// Corners as given between glBegin and glEnd, in call order. They are split into triangles or
// lines at the end, because the split depends on how many there are.
std::vector<Vertex> primitive;

// ---- Feedback ----

GLfloat *feedbackBuffer = nullptr;
// Counted in floats, like feedbackUsed. After an overflow feedbackUsed stays at or below this, and
// the flag alone tells that values were lost.
GLsizei feedbackSize = 0;
GLenum feedbackType = GL_3D;
GLsizei feedbackUsed = 0;
bool feedbackOverflow = false;
GLenum renderMode = GL_RENDER;

// ---- WebGL objects ----

// Two builds of the shader: a fragment shader that may discard keeps the rasteriser from testing
// depth before shading, so only draws under the alpha test get the one that can.
struct ShaderProgram {
    // Uniform locations differ between the two programs, so each keeps its own cache, filled by
    // uniform on first use.
    GLuint id = 0;
    std::map<std::string, GLint> uniforms;
};
ShaderProgram programs[2]; // without, with the alpha test
// The program drawRange chose last. uniform looks names up here, so this has to change together
// with glUseProgram, or values would go to the wrong locations.
ShaderProgram *program = &programs[0];
GLuint listBuffer = 0, listVao = 0, streamBuffer = 0, streamVao = 0, edgeBuffer = 0;
// The base format each texture was given, where the shader must know it.
std::map<GLuint, GLenum> textureFormats;

// Lights per vertex. uPixelShift is multiplied by w so that it survives the later division as a
// fixed screen offset. With lighting on, the colour comes from the material and light alone, and
// alpha from the diffuse material. The highlight is added only where the surface faces the light,
// and a light position with w of 0 is a direction that does not fade with distance.
const char *VERTEX_SHADER = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aEmission;
layout(location = 5) in vec4 aAmbient;
layout(location = 6) in vec4 aDiffuse;
layout(location = 7) in vec4 aSpecular;
layout(location = 8) in float aShininess;
layout(location = 9) in vec4 aGiven;
uniform mat4 uModelView, uProjection, uTextureMatrix;
uniform mat3 uNormalMatrix;
uniform vec3 uNormal;
uniform vec2 uTexCoord;
uniform vec4 uColor, uEmission, uAmbient, uDiffuse, uSpecular;
uniform float uShininess;
uniform bool uLighting, uLight0, uNormalize, uLocalViewer;
uniform vec4 uLightPosition, uLightAmbient, uLightDiffuse, uLightSpecular, uModelAmbient;
uniform vec3 uAttenuation;
uniform vec2 uPixelShift;
out vec4 vColor;
out vec4 vTexCoord;
void main() {
    vec4 eye = uModelView * vec4(aPosition, 1.0);
    gl_Position = uProjection * eye;
    gl_Position.xy += uPixelShift * gl_Position.w;
    vTexCoord = uTextureMatrix * vec4(mix(uTexCoord, aTexCoord, aGiven.y), 0.0, 1.0);
    if (!uLighting) {
        vColor = mix(uColor, aColor, aGiven.z);
        return;
    }
    bool own = aGiven.w > 0.5;
    vec4 emission = own ? aEmission : uEmission;
    vec4 ambient = own ? aAmbient : uAmbient;
    vec4 diffuse = own ? aDiffuse : uDiffuse;
    vec4 specular = own ? aSpecular : uSpecular;
    float shininess = own ? aShininess : uShininess;
    vec3 n = uNormalMatrix * mix(uNormal, aNormal, aGiven.x);
    if (uNormalize) n = normalize(n);
    vec3 c = emission.rgb + ambient.rgb * uModelAmbient.rgb;
    if (uLight0) {
        vec3 toLight = uLightPosition.xyz - eye.xyz * uLightPosition.w;
        float d = length(toLight);
        vec3 l = toLight / d;
        float attenuation = uLightPosition.w == 0.0 ? 1.0
            : 1.0 / (uAttenuation.x + uAttenuation.y * d + uAttenuation.z * d * d);
        vec3 term = ambient.rgb * uLightAmbient.rgb;
        float nl = dot(n, l);
        if (nl > 0.0) {
            term += nl * diffuse.rgb * uLightDiffuse.rgb;
            vec3 v = uLocalViewer ? normalize(-eye.xyz) : vec3(0.0, 0.0, 1.0);
            float nh = max(dot(n, normalize(l + v)), 0.0);
            term += pow(nh, shininess) * specular.rgb * uLightSpecular.rgb;
        }
        c += attenuation * term;
    }
    vColor = vec4(clamp(c, 0.0, 1.0), clamp(diffuse.a, 0.0, 1.0));
}
)";

// Kept apart from the body because #version has to come first in the shader, with the optional
// define between it and the shared code.
const char *FRAGMENT_SHADER_VERSION = "#version 300 es\n";
const char *ALPHA_TEST_DEFINE = "#define ALPHA_TEST 1\n";
// The texture coordinate is divided by its w here, per pixel, so projective texture matrices come
// out right. The alpha comparison numbers 0 to 7 follow the order of GL's enums from GL_NEVER to
// GL_ALWAYS.
const char *FRAGMENT_SHADER = R"(
precision highp float;
uniform sampler2D uTexture;
uniform bool uTexturing, uAlphaTexture;
uniform int uAlphaFunc;
uniform float uAlphaRef;
in vec4 vColor;
in vec4 vTexCoord;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uTexturing) {
        vec4 t = texture(uTexture, vTexCoord.xy / vTexCoord.w);
        // GL_MODULATE on an alpha-only texture keeps the colour; WebGL reads its colour as 0.
        if (uAlphaTexture) t.rgb = vec3(1.0);
        c *= t;
    }
#ifdef ALPHA_TEST
    float a = c.a;
    bool pass = uAlphaFunc == 0 ? false : uAlphaFunc == 1 ? a < uAlphaRef
        : uAlphaFunc == 2 ? a == uAlphaRef : uAlphaFunc == 3 ? a <= uAlphaRef
        : uAlphaFunc == 4 ? a > uAlphaRef : uAlphaFunc == 5 ? a != uAlphaRef
        : uAlphaFunc == 6 ? a >= uAlphaRef : true;
    if (!pass) discard;
#endif
    fragColor = c;
}
)";

// The pieces are joined by GL in order. A shader that fails is reported and still returned;
// linking then fails too, and initGlLayer reports that as well.
GLuint compileShader(GLenum type, const char *const *sources, GLsizei count) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, count, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "web layer: shader does not compile: %s\n", log);
    }
    return shader;
}

// Asks GL once for each name and program. A uniform that the compiled program does not use has
// location -1, which is cached like any other, and GL ignores values sent to it.
GLint uniform(const char *name) {
    auto found = program->uniforms.find(name);
    if (found != program->uniforms.end()) return found->second;
    const GLint location = glGetUniformLocation(program->id, name);
    program->uniforms[name] = location;
    return location;
}

// One vertex shader input: its location, its number of floats, and where it starts inside Vertex.
struct AttributeLayout {
    GLuint location;
    GLint size;
    size_t offset;
};
// Locations must match the layout(location) numbers in VERTEX_SHADER and sizes must match both its
// types and the Vertex fields; neither compiler checks this.
const AttributeLayout ATTRIBUTES[] = {
    {0, 3, offsetof(Vertex, position)},  {1, 3, offsetof(Vertex, normal)},
    {2, 2, offsetof(Vertex, texCoord)},  {3, 4, offsetof(Vertex, color)},
    {4, 4, offsetof(Vertex, emission)},  {5, 4, offsetof(Vertex, ambient)},
    {6, 4, offsetof(Vertex, diffuse)},   {7, 4, offsetof(Vertex, specular)},
    {8, 1, offsetof(Vertex, shininess)}, {9, 4, offsetof(Vertex, given)},
};

// The attribute pointers remember the buffer bound when they are set, so the buffer must be bound
// first. Later glBufferData calls on the same buffer need no new pointers.
void makeVertexArray(GLuint *vao, GLuint *buffer) {
    glGenVertexArrays(1, vao);
    glGenBuffers(1, buffer);
    glBindVertexArray(*vao);
    glBindBuffer(GL_ARRAY_BUFFER, *buffer);
    for (const AttributeLayout &a : ATTRIBUTES) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void *>(a.offset));
    }
    glBindVertexArray(0);
}

// Returns the capability itself when WebGL has it too, and 0 for those that exist only as shader
// inputs, such as lighting, texturing, normalising and the alpha test.
GLenum realCapability(int index) {
    switch (CAPABILITY_NAMES[index]) {
    case GL_BLEND:
    case GL_CULL_FACE:
    case GL_DEPTH_TEST:
    case GL_SCISSOR_TEST: return CAPABILITY_NAMES[index];
    default: return 0;
    }
}

void setCapability(GLenum cap, bool on) {
    const int index = capabilityIndex(cap);
    if (index < 0) {
        // Other lights, fog, dithering and the like: nothing in the program relies on them.
        return;
    }
    // Recorded before WebGL is told, so web_glIsEnabled and the draw code see every tracked
    // capability, including those WebGL lacks.
    state.caps[index] = on;
    const GLenum real = realCapability(index);
    if (real == GL_BLEND || real == GL_DEPTH_TEST || real == GL_SCISSOR_TEST)
        on ? glEnable(real) : glDisable(real);
    // Culling is set per draw: wireframe draws decide faces themselves.
}

// Every colour copies four floats from v, while the shininess reads one, so the caller's array
// must be long enough for the name it passes. Unknown names change nothing.
void setMaterial(Material &m, GLenum pname, const GLfloat *v) {
    auto copy4 = [v](float *to) { std::memcpy(to, v, 4 * sizeof(float)); };
    switch (pname) {
    case GL_EMISSION: copy4(m.emission); break;
    case GL_AMBIENT: copy4(m.ambient); break;
    case GL_DIFFUSE: copy4(m.diffuse); break;
    case GL_SPECULAR: copy4(m.specular); break;
    case GL_AMBIENT_AND_DIFFUSE:
        copy4(m.ambient);
        copy4(m.diffuse);
        break;
    case GL_SHININESS: m.shininess = v[0]; break;
    default: break;
    }
}

// Where attribute calls land: the list's own record while compiling, else the state.
Current &currentTarget() { return compilingList ? recordCurrent : state.current; }

void applyCommandState(const Command &c);

// ---- Primitive assembly ----

// Quads as (0 1 3) (1 2 3); the scene's pictures come out the same with the other diagonal.
constexpr bool QUAD_SPLIT_013 = true;

// The split of a primitive, in terms of corner numbers only. It knows nothing of the vertices, so
// the same result serves the list store and the immediate one.
struct Assembled {
    GLenum primitive; // GL_TRIANGLES or GL_LINES
    std::vector<unsigned> indices;
    std::vector<std::vector<unsigned>> outlines; // each polygon's corners in order
};

// Corners are expected in order around the quad, and either split keeps that winding. The outline
// is stored as the four corners, so a wireframe quad shows no diagonal.
void addQuad(Assembled &out, unsigned a, unsigned b, unsigned c, unsigned d) {
    if (QUAD_SPLIT_013)
        out.indices.insert(out.indices.end(), {a, b, d, b, c, d});
    else
        out.indices.insert(out.indices.end(), {a, b, c, a, c, d});
    out.outlines.push_back({a, b, c, d});
}

void addTriangle(Assembled &out, unsigned a, unsigned b, unsigned c) {
    out.indices.insert(out.indices.end(), {a, b, c});
    out.outlines.push_back({a, b, c});
}

// GL_POLYGON is drawn as a fan about its first corner, as GL itself does it.
Assembled assemble(GLenum mode, unsigned n) {
    // Corners left over after the last whole primitive are dropped. The loops test i + 2 < n
    // rather than i < n - 2, since n is unsigned and would wrap for fewer than two corners.
    Assembled out{GL_TRIANGLES, {}, {}};
    switch (mode) {
    case GL_TRIANGLES:
        for (unsigned i = 0; i + 2 < n; i += 3)
            addTriangle(out, i, i + 1, i + 2);
        break;
    case GL_TRIANGLE_STRIP:
        // Every second triangle of a strip winds the other way, so its first two corners are
        // swapped. Four corners give (0 1 2) and (2 1 3), both facing the same side.
        for (unsigned i = 0; i + 2 < n; ++i)
            i % 2 ? addTriangle(out, i + 1, i, i + 2) : addTriangle(out, i, i + 1, i + 2);
        break;
    case GL_TRIANGLE_FAN:
        for (unsigned i = 1; i + 1 < n; ++i)
            addTriangle(out, 0, i, i + 1);
        break;
    case GL_POLYGON:
        // Tested here because the outline below is added whether or not the loop makes a triangle;
        // with two corners it would refer to vertices that were not stored.
        if (n < 3) break;
        for (unsigned i = 1; i + 1 < n; ++i)
            out.indices.insert(out.indices.end(), {0, i, i + 1});
        // One outline around all corners, so the fan's inner edges do not show when the polygon is
        // drawn as lines.
        out.outlines.emplace_back();
        for (unsigned i = 0; i < n; ++i)
            out.outlines.back().push_back(i);
        break;
    case GL_QUADS:
        for (unsigned i = 0; i + 3 < n; i += 4)
            addQuad(out, i, i + 1, i + 2, i + 3);
        break;
    case GL_QUAD_STRIP:
        // A strip lists its corners in pairs, so the second pair is reversed to walk around each
        // quad. Six corners give (0 1 3 2) and (2 3 5 4).
        for (unsigned i = 0; i + 3 < n; i += 2)
            addQuad(out, i, i + 1, i + 3, i + 2);
        break;
    case GL_LINES:
        out.primitive = GL_LINES;
        for (unsigned i = 0; i + 1 < n; i += 2)
            out.indices.insert(out.indices.end(), {i, i + 1});
        break;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        out.primitive = GL_LINES;
        for (unsigned i = 0; i + 1 < n; ++i)
            out.indices.insert(out.indices.end(), {i, i + 1});
        // The closing line is left out for two corners, where it would only repeat the single line
        // backwards.
        if (mode == GL_LINE_LOOP && n > 2) out.indices.insert(out.indices.end(), {n - 1, 0});
        break;
    default: break; // points are not drawn by the program
    }
    return out;
}

// Appends an assembled primitive to a vertex store; returns the draw command for it.
Command store(const std::vector<Vertex> &corners, const Assembled &a, std::vector<Vertex> &vertices,
              std::vector<GLuint> &edges, std::vector<Outline> &outlines) {
    // Corners are written out once for each index, so the range can be drawn with glDrawArrays and
    // merged with its neighbours. The primitive's own index list is not needed afterwards.
    Command c = command(CMD_DRAW);
    c.primitive = a.primitive;
    c.first = static_cast<unsigned>(vertices.size());
    for (unsigned i : a.indices)
        vertices.push_back(corners[i]);
    c.count = static_cast<unsigned>(a.indices.size());
    // Outline edges index the corners as stored: find each corner's first use.
    std::vector<unsigned> at(corners.size(), 0);
    // Walking backwards lets the earliest use overwrite later ones. A quad's indices 0 1 3 1 2 3
    // put corners 0, 1, 2 and 3 at offsets 0, 1, 4 and 2 from c.first.
    for (size_t k = a.indices.size(); k-- > 0;)
        at[a.indices[k]] = c.first + static_cast<unsigned>(k);
    c.firstOutline = static_cast<unsigned>(outlines.size());
    for (const auto &outline : a.outlines) {
        outlines.push_back({static_cast<unsigned>(edges.size()), 0});
        for (size_t k = 0; k < outline.size(); ++k) {
            edges.push_back(at[outline[k]]);
            // The remainder brings the last corner back to the first and so closes the outline;
            // four corners give the edges 0-1, 1-2, 2-3 and 3-0.
            edges.push_back(at[outline[(k + 1) % outline.size()]]);
            outlines.back().edgeCount++;
        }
    }
    c.outlineCount = static_cast<unsigned>(a.outlines.size());
    return c;
}

// ---- Drawing ----

std::vector<Vertex> streamVertices;
// Reused by each immediate primitive: cleared and refilled in web_glEnd, so their contents last
// until the next one.
std::vector<GLuint> streamEdges;
std::vector<Outline> streamOutlines;

// Sends the whole state for every draw, so no setter has to know which program will need its
// value. The program must already be chosen and in use.
void uploadUniforms(const Mat4 &modelView) {
    const Mat4 &projection = top(1);
    glUniformMatrix4fv(uniform("uModelView"), 1, GL_FALSE, modelView.m);
    glUniformMatrix4fv(uniform("uProjection"), 1, GL_FALSE, projection.m);
    glUniformMatrix4fv(uniform("uTextureMatrix"), 1, GL_FALSE, top(2).m);
    float normals[9];
    normalMatrix(modelView, normals);
    glUniformMatrix3fv(uniform("uNormalMatrix"), 1, GL_FALSE, normals);
    const Current &cur = state.current;
    // From here to the shininess, these are the fallbacks for vertices whose given flag is 0. A
    // list that sets no colour is therefore drawn in whatever colour is current when it runs.
    glUniform3fv(uniform("uNormal"), 1, cur.normal);
    glUniform2fv(uniform("uTexCoord"), 1, cur.texCoord);
    glUniform4fv(uniform("uColor"), 1, cur.color);
    glUniform4fv(uniform("uEmission"), 1, cur.material.emission);
    glUniform4fv(uniform("uAmbient"), 1, cur.material.ambient);
    glUniform4fv(uniform("uDiffuse"), 1, cur.material.diffuse);
    glUniform4fv(uniform("uSpecular"), 1, cur.material.specular);
    glUniform1f(uniform("uShininess"), cur.material.shininess);
    glUniform1i(uniform("uLighting"), state.caps[CAP_LIGHTING]);
    glUniform1i(uniform("uLight0"), state.caps[CAP_LIGHT0]);
    glUniform1i(uniform("uNormalize"), state.caps[CAP_NORMALIZE]);
    glUniform1i(uniform("uLocalViewer"), state.localViewer);
    glUniform4fv(uniform("uLightPosition"), 1, state.lightPosition);
    glUniform4fv(uniform("uLightAmbient"), 1, state.lightAmbient);
    glUniform4fv(uniform("uLightDiffuse"), 1, state.lightDiffuse);
    glUniform4fv(uniform("uLightSpecular"), 1, state.lightSpecular);
    glUniform4fv(uniform("uModelAmbient"), 1, state.modelAmbient);
    glUniform3fv(uniform("uAttenuation"), 1, state.attenuation);
    glUniform1i(uniform("uTexturing"), state.caps[CAP_TEXTURE_2D] && state.boundTexture != 0);
    glUniform1i(uniform("uTexture"), 0);
    // A texture without an entry gets one holding 0 here, which is not GL_ALPHA, so it is sampled
    // as it is.
    glUniform1i(uniform("uAlphaTexture"), textureFormats[state.boundTexture] == GL_ALPHA);
    // GL's comparison enums are consecutive, so subtracting GL_NEVER turns GL_GREATER into 4, the
    // number the shader tests. With the test off, 7 means that every pixel passes.
    const int alphaFunc = state.caps[CAP_ALPHA_TEST] ? int(state.alphaFunc - GL_NEVER) : 7;
    glUniform1i(uniform("uAlphaFunc"), alphaFunc);
    glUniform1f(uniform("uAlphaRef"), state.alphaRef);
    glUniform2f(uniform("uPixelShift"), 0.0f, 0.0f);
    // Texture, depth and blend functions reach WebGL here rather than in their setters. A change
    // made in a list or undone by glPopAttrib therefore needs nothing more than the new value in
    // the state.
    glBindTexture(GL_TEXTURE_2D, state.boundTexture);
    glDepthFunc(state.depthFunc);
    glBlendFunc(state.blendSrc, state.blendDst);
}

// The window-space winding of an outline: positive is counter-clockwise. Each fan triangle's
// determinant of clip-space (x, y, w) has the sign of its winding on screen, and stays right
// where a corner lies behind the eye, which dividing by w would not.
float windowArea(const Mat4 &mvp, const std::vector<Vertex> &vertices, const GLuint *edges,
                 unsigned edgeCount) {
    // Edge entries are indices into the vertex store, and each corner is transformed when it is
    // met, so a corner shared by two edges is transformed twice.
    auto clip = [&](GLuint index, float out[4]) {
        const Vertex &v = vertices[index];
        const float in[4] = {v.position[0], v.position[1], v.position[2], 1.0f};
        transformPoint(mvp, in, out);
    };
    float first[4];
    // Reads the first edge before the loop, so the outline must have at least one.
    clip(edges[0], first);
    double area = 0.0;
    for (unsigned e = 0; e < edgeCount; ++e) {
        float a[4], b[4];
        clip(edges[e * 2], a);
        clip(edges[e * 2 + 1], b);
        // The determinant of the first corner and the edge's two ends; edges that touch the first
        // corner add 0. With w of 1 and corners (0,0), (1,0), (0,1), the one remaining edge gives
        // 1, which is positive for counter-clockwise. Doubles keep the sign of thin polygons from
        // being lost to rounding.
        area += double(first[0]) * (double(a[1]) * b[3] - double(a[3]) * b[1]) -
                double(first[1]) * (double(a[0]) * b[3] - double(a[3]) * b[0]) +
                double(first[3]) * (double(a[0]) * b[1] - double(a[1]) * b[0]);
    }
    // Viewport scaling keeps the sign, and y grows upwards in window coordinates as in clip space.
    return static_cast<float>(area);
}

// A polygon seen edge-on has area 0 and is front under neither setting, so the callers count it as
// a back face.
bool isFront(float area) { return state.frontFace == GL_CCW ? area > 0.0f : area < 0.0f; }

// Which faces a draw shows given culling: front, back.
void visibleFaces(bool &front, bool &back) {
    // Both faces start visible and culling takes away one or both; GL_FRONT_AND_BACK leaves none.
    // Polygon mode plays no part here.
    front = back = true;
    if (!state.caps[CAP_CULL_FACE]) return;
    if (state.cullFace == GL_BACK || state.cullFace == GL_FRONT_AND_BACK) back = false;
    if (state.cullFace == GL_FRONT || state.cullFace == GL_FRONT_AND_BACK) front = false;
}

// WebGL has no polygon mode: faces meant as lines are drawn by their outlines, each line twice
// half a pixel either side, as GL draws its two-pixel lines.
void drawOutlines(const Mat4 &modelView, const std::vector<Vertex> &vertices,
                  const std::vector<GLuint> &edges, const std::vector<Outline> &outlines,
                  unsigned firstOutline, unsigned outlineCount, bool wantFront) {
    // The side a polygon faces is worked out on the processor, since WebGL does not cull lines and
    // would draw the edges of both sides.
    const Mat4 mvp = multiply(top(1), modelView);
    std::vector<GLuint> chosen;
    for (unsigned o = firstOutline; o < firstOutline + outlineCount; ++o) {
        const Outline &outline = outlines[o];
        const float area =
            windowArea(mvp, vertices, edges.data() + outline.firstEdge, outline.edgeCount);
        // Called once for each side drawn as lines, so every outline belongs to exactly one of the
        // two possible calls.
        if (isFront(area) != wantFront) continue;
        chosen.insert(chosen.end(), edges.begin() + outline.firstEdge,
                      edges.begin() + outline.firstEdge + outline.edgeCount * 2);
    }
    if (chosen.empty()) return;
    // The binding belongs to the bound vertex array, so the array holding these vertices must be
    // bound before the call; the edge indices count from the start of its buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, edgeBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, chosen.size() * sizeof(GLuint), chosen.data(),
                 GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    // Widths up to 1.5 are drawn once, without a shift. The viewport tests keep the offsets below,
    // which divide by its size, out of the two-pass case when it is empty.
    const bool wide = state.lineWidth > 1.5f && state.viewport[2] > 0 && state.viewport[3] > 0;
    // Half a pixel in normalised device units (two units span the viewport).
    const float halfX = 1.0f / state.viewport[2], halfY = 1.0f / state.viewport[3];
    const float sides[2] = {-1.0f, 1.0f};
    // In an 800 pixel wide viewport a pixel is 2 / 800 units, so halfX is 0.00125. The two passes
    // move the lines by half a pixel down and left, then up and right.
    for (int pass = 0; pass < (wide ? 2 : 1); ++pass) {
        const float side = wide ? sides[pass] : 0.0f;
        glUniform2f(uniform("uPixelShift"), side * halfX, side * halfY);
        glDrawElements(GL_LINES, static_cast<GLsizei>(chosen.size()), GL_UNSIGNED_INT, nullptr);
    }
    // Put back so that a later draw with the same program is not shifted.
    glUniform2f(uniform("uPixelShift"), 0.0f, 0.0f);
}

void drawTriangles(GLenum primitive, unsigned first, unsigned count, bool cullFront,
                   bool cullBack) {
    // Happens when both faces are culled or drawn as lines; glCullFace is then not needed, as no
    // triangle is to be filled.
    if (cullFront && cullBack) return;
    if (cullFront || cullBack) {
        glEnable(GL_CULL_FACE);
        // WebGL's own culling hides a face that is drawn as lines as well as one that is really
        // culled, and leaves the other filled.
        glCullFace(cullFront ? GL_FRONT : GL_BACK);
        glFrontFace(state.frontFace);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glDrawArrays(primitive, static_cast<GLint>(first), static_cast<GLsizei>(count));
}

void feedbackDraw(const Mat4 &modelView, const std::vector<Vertex> &vertices, const Command &c,
                  const std::vector<GLuint> &edges, const std::vector<Outline> &outlines);

// One draw of a stored range, under the current state.
void drawRange(const Mat4 &modelView, const std::vector<Vertex> &vertices,
               const std::vector<GLuint> &edges, const std::vector<Outline> &outlines,
               const Command &c) {
    // Feedback works from the vectors on the processor and must touch neither WebGL nor the draw
    // count.
    if (renderMode == GL_FEEDBACK) {
        feedbackDraw(modelView, vertices, c, edges, outlines);
        return;
    }
    if (renderMode != GL_RENDER) return;
    // The program pointer is set before uploadUniforms runs, because every location it asks for is
    // looked up through that pointer.
    program = &programs[state.caps[CAP_ALPHA_TEST] ? 1 : 0];
    glUseProgram(program->id);
    uploadUniforms(modelView);
    // Counts rendered ranges, not WebGL calls: a wireframe range drawn in several passes still
    // adds one.
    ++webDrawCalls;

    if (c.primitive == GL_LINES) {
        glDisable(GL_CULL_FACE);
        glDrawArrays(GL_LINES, static_cast<GLint>(c.first), static_cast<GLsizei>(c.count));
        return;
    }
    bool front, back;
    visibleFaces(front, back);
    // A face that is culled is not outlined either. With culling off, lines in front and filled
    // backs, the triangles are drawn with front faces culled and the front outlines follow.
    const bool frontLines = front && state.polygonMode[0] == GL_LINE;
    const bool backLines = back && state.polygonMode[1] == GL_LINE;
    // Filled faces through the rasteriser's own culling; outlined ones chosen here.
    drawTriangles(GL_TRIANGLES, c.first, c.count, !front || frontLines, !back || backLines);
    if (frontLines)
        drawOutlines(modelView, vertices, edges, outlines, c.firstOutline, c.outlineCount, true);
    if (backLines)
        drawOutlines(modelView, vertices, edges, outlines, c.firstOutline, c.outlineCount, false);
}

// The whole store is sent again after anything was appended. This runs after flattening, which
// itself appends vertices, so the draw finds its range in the buffer.
void bindListVertices() {
    glBindVertexArray(listVao);
    if (listVerticesDirty) {
        glBindBuffer(GL_ARRAY_BUFFER, listBuffer);
        glBufferData(GL_ARRAY_BUFFER, listVertices.size() * sizeof(Vertex), listVertices.data(),
                     GL_STATIC_DRAW);
        listVerticesDirty = false;
    }
}

// ---- Flattening ----

// State commands that set the same thing share a key; the later one decides.
int stateKey(const Command &c) {
    // Enabling and disabling one capability give the same key, so the later replaces the earlier.
    // The offset of 1000 keeps these keys clear of the small numbers used by the other kinds.
    switch (c.kind) {
    case CMD_ENABLE:
    case CMD_DISABLE: return 1000 + static_cast<int>(c.a);
    default: return static_cast<int>(c.kind);
    }
}

// The kind is compared too, which tells an enable from a disable of the same capability.
bool sameEffect(const Command &a, const Command &b) {
    return a.kind == b.kind && a.a == b.a && a.b == b.b && a.f == b.f;
}

// Carried through all nested calls of one list, so state and attributes set by a called list stay
// in force for what its caller draws next.
struct Flattener {
    std::vector<Command> &out;
    // Starts empty: the state in which the list will be called is not known, so the first setting
    // of each kind has to be kept even if it might change nothing.
    std::map<int, Command> emitted; // the state this list has set, as of the last draw
    std::map<int, Command> pending; // set since, not yet needed
    // A value whose flag is still false is left for the moment the list runs, and the vertices
    // that need it keep their flag at 0.
    Current known;                  // attributes this list has set (their given flags)
};

// A state change is held back until something is drawn under it, and dropped if by then it
// changes nothing; on/off pairs around each called list vanish this way.
void flushState(Flattener &f) {
    // Pending changes leave in key order, not call order, which is harmless as each key stands for
    // a separate piece of state. Blend on, draw, blend off, blend on, draw: the second flush finds
    // blend already on, emits nothing, and the two draws can become one.
    for (const auto &[key, c] : f.pending) {
        auto found = f.emitted.find(key);
        if (found != f.emitted.end() && sameEffect(found->second, c)) continue;
        f.out.push_back(c);
        f.emitted[key] = c;
    }
    f.pending.clear();
}

// Takes over just the attributes that from has set; the material moves as a whole under one flag.
// Flags are added and not cleared, so what an earlier command set stays known.
void takeKnown(Current &known, const Current &from) {
    if (from.given[GIVEN_NORMAL]) std::memcpy(known.normal, from.normal, sizeof known.normal);
    if (from.given[GIVEN_TEXCOORD])
        std::memcpy(known.texCoord, from.texCoord, sizeof known.texCoord);
    if (from.given[GIVEN_COLOR]) std::memcpy(known.color, from.color, sizeof known.color);
    if (from.given[GIVEN_MATERIAL]) known.material = from.material;
    for (int k = 0; k < 4; ++k)
        known.given[k] = known.given[k] || from.given[k];
}

// Copies a draw's vertices (carried by the call's matrix) and outlines to the end of the store;
// attributes the drawing list left to its caller are filled in where the caller set them.
void appendDraw(Flattener &f, const Command &draw, const Mat4 &matrix) {
    // State must be written out before the draw it applies to. If anything is written, it also
    // ends the current run, because the last command is then no longer a draw.
    flushState(f);
    const unsigned first = static_cast<unsigned>(listVertices.size());
    float normals[9];
    normalMatrix(matrix, normals);
    const Current &k = f.known;
    for (unsigned i = 0; i < draw.count; ++i) {
        // A copy, not a reference: the push_back below may move the whole store, and the original
        // must stay unchanged for lists that call the same one with another matrix.
        Vertex v = listVertices[draw.first + i];
        const float p[4] = {v.position[0], v.position[1], v.position[2], 1.0f};
        float carried[4];
        transformPoint(matrix, p, carried);
        std::memcpy(v.position, carried, 3 * sizeof(float));
        // Filled in before the matrix is applied, because the caller's normal has to be turned by
        // the call's matrix just as the list's own normals are.
        if (v.given[GIVEN_NORMAL] < 0.5f && k.given[GIVEN_NORMAL]) {
            std::memcpy(v.normal, k.normal, sizeof v.normal);
            v.given[GIVEN_NORMAL] = 1.0f;
        }
        const float n[3] = {v.normal[0], v.normal[1], v.normal[2]};
        for (int r = 0; r < 3; ++r)
            v.normal[r] = normals[r] * n[0] + normals[3 + r] * n[1] + normals[6 + r] * n[2];
        if (v.given[GIVEN_TEXCOORD] < 0.5f && k.given[GIVEN_TEXCOORD]) {
            std::memcpy(v.texCoord, k.texCoord, sizeof v.texCoord);
            v.given[GIVEN_TEXCOORD] = 1.0f;
        }
        if (v.given[GIVEN_COLOR] < 0.5f && k.given[GIVEN_COLOR]) {
            std::memcpy(v.color, k.color, sizeof v.color);
            v.given[GIVEN_COLOR] = 1.0f;
        }
        // Five fields share one flag, so they are copied together or not at all.
        if (v.given[GIVEN_MATERIAL] < 0.5f && k.given[GIVEN_MATERIAL]) {
            const Material &m = k.material;
            std::memcpy(v.emission, m.emission, sizeof v.emission);
            std::memcpy(v.ambient, m.ambient, sizeof v.ambient);
            std::memcpy(v.diffuse, m.diffuse, sizeof v.diffuse);
            std::memcpy(v.specular, m.specular, sizeof v.specular);
            v.shininess = m.shininess;
            v.given[GIVEN_MATERIAL] = 1.0f;
        }
        listVertices.push_back(v);
    }
    const unsigned firstOutline = static_cast<unsigned>(listOutlines.size());
    for (unsigned o = draw.firstOutline; o < draw.firstOutline + draw.outlineCount; ++o) {
        // Copied before the push, which may move the vector it is read from.
        const Outline outline = listOutlines[o];
        listOutlines.push_back({static_cast<unsigned>(listEdges.size()), outline.edgeCount});
        // Edges hold absolute vertex numbers and have to follow their vertices. An edge to 105 in
        // a draw that began at 100 becomes 405 when the copy begins at 400.
        for (unsigned e = 0; e < outline.edgeCount * 2; ++e)
            listEdges.push_back(listEdges[outline.firstEdge + e] - draw.first + first);
    }
    listVerticesDirty = true;
    if (!f.out.empty()) {
        Command &last = f.out.back();
        // Two draws join only if they are of one kind and both their vertices and their outlines
        // follow on without a gap. A change of state between them has already put another command
        // last.
        if (last.kind == CMD_DRAW && last.primitive == draw.primitive &&
            last.first + last.count == first &&
            last.firstOutline + last.outlineCount == firstOutline) {
            last.count += draw.count;
            last.outlineCount += draw.outlineCount;
            return;
        }
    }
    // Starts from the original for the primitive and the counts, which the copy does not change;
    // only the places it points at are new.
    Command merged = draw;
    merged.first = first;
    merged.firstOutline = firstOutline;
    f.out.push_back(merged);
}

// GL's own limit on nesting, which also stops a list that calls itself.
constexpr int MAX_LIST_NESTING = 64;

void flattenInto(Flattener &f, GLuint id, const Mat4 &matrix, int depth) {
    auto found = lists.find(id);
    // A call to a name that does not exist draws nothing. The list first asked for is at depth 0.
    if (found == lists.end() || depth > MAX_LIST_NESTING) return;
    // Copied: inlining may add lists to the map, but never changes this one.
    const std::vector<Command> commands = found->second.commands;
    for (const Command &c : commands) {
        switch (c.kind) {
        case CMD_DRAW: appendDraw(f, c, matrix); break;
        // The called list's vertices go through the matrix its caller had at the call, then
        // through the one the caller was itself called with. State and known attributes carry on
        // in f without being restored, as a GL list leaves them changed.
        case CMD_CALL: flattenInto(f, c.a, multiply(matrix, c.matrix), depth + 1); break;
        case CMD_SET_CURRENT: takeKnown(f.known, c.current); break;
        default: f.pending[stateKey(c)] = c; break;
        }
    }
}

// Gives null for an unknown name. The pointer leads into the map entry and stays good until that
// list is recorded again or flattened anew.
const std::vector<Command> *flatList(GLuint id) {
    auto found = lists.find(id);
    if (found == lists.end()) return nullptr;
    if (!found->second.flattened) {
        std::vector<Command> flat;
        Flattener f{flat, {}, {}, {}};
        // A fresh Current claims to have everything given, which would burn its defaults into
        // vertices that should take the caller's values.
        for (bool &given : f.known.given)
            given = false;
        flattenInto(f, id, IDENTITY, 0);
        // What the list leaves behind: its last state and its current attributes.
        flushState(f);
        // Comes last so that attributes the list set remain current after it has run, as drawing
        // that follows expects. Those it did not set have their flag off and are left alone.
        Command set = command(CMD_SET_CURRENT);
        set.current = f.known;
        flat.push_back(set);
        DisplayList &list = lists[id];
        list.flat = std::move(flat);
        list.flattened = true;
    }
    return &lists[id].flat;
}

// The list's own matrices are already worked into its vertices, so all its draws share the
// caller's model-view. State commands in between take effect at the next draw's uniform upload.
void executeList(GLuint id, const Mat4 &modelView) {
    const std::vector<Command> *flat = flatList(id);
    if (!flat) return;
    for (const Command &c : *flat) {
        if (c.kind == CMD_DRAW) {
            // Done for each draw, but the upload inside happens at most once, as running a list
            // appends nothing after it has been flattened.
            bindListVertices();
            drawRange(modelView, listVertices, listEdges, listOutlines, c);
        } else {
            applyCommandState(c);
        }
    }
}

// ---- Feedback mode ----

void feedbackPut(float value) {
    // Once the buffer is full further values are dropped and the overflow is remembered, so
    // nothing is written past the size the caller gave.
    if (feedbackUsed < feedbackSize)
        feedbackBuffer[feedbackUsed++] = value;
    else
        feedbackOverflow = true;
}

// Writes the values in the order GL lays them down: window position, w where asked for, colour,
// then texture coordinates. How many there are depends on feedbackType alone.
void feedbackVertex(const Mat4 &mvp, const Vertex &v) {
    const float in[4] = {v.position[0], v.position[1], v.position[2], 1.0f};
    float clip[4];
    transformPoint(mvp, in, clip);
    // The division by w gives -1 to 1, which is then spread over the viewport. In one 800 wide
    // starting at 0, a point in the middle gives 0.5 * 800 = 400.
    const float x = (clip[0] / clip[3] * 0.5f + 0.5f) * state.viewport[2] + state.viewport[0];
    const float y = (clip[1] / clip[3] * 0.5f + 0.5f) * state.viewport[3] + state.viewport[1];
    // Maps -1 to 1 onto a depth of 0 to 1.
    const float z = clip[2] / clip[3] * 0.5f + 0.5f;
    feedbackPut(x);
    feedbackPut(y);
    if (feedbackType != GL_2D) feedbackPut(z);
    if (feedbackType == GL_4D_COLOR_TEXTURE) feedbackPut(clip[3]);
    if (feedbackType == GL_3D_COLOR || feedbackType == GL_3D_COLOR_TEXTURE ||
        feedbackType == GL_4D_COLOR_TEXTURE) {
        // The same rule as in the shader: the vertex's own value if it has one, else the one
        // current now.
        const float *color = v.given[GIVEN_COLOR] > 0.5f ? v.color : state.current.color;
        for (int k = 0; k < 4; ++k)
            feedbackPut(color[k]);
    }
    if (feedbackType == GL_3D_COLOR_TEXTURE || feedbackType == GL_4D_COLOR_TEXTURE) {
        const float *tc = v.given[GIVEN_TEXCOORD] > 0.5f ? v.texCoord : state.current.texCoord;
        const float in2[4] = {tc[0], tc[1], 0.0f, 1.0f};
        float out[4];
        // Texture coordinates are passed through the texture matrix and always take four places,
        // though the vertex keeps two.
        transformPoint(top(2), in2, out);
        for (int k = 0; k < 4; ++k)
            feedbackPut(out[k]);
    }
}

// Each triangle as a polygon token, culled as GL culls; clipping is not done.
void feedbackDraw(const Mat4 &modelView, const std::vector<Vertex> &vertices, const Command &c,
                  const std::vector<GLuint> &, const std::vector<Outline> &) {
    const Mat4 mvp = multiply(top(1), modelView);
    if (c.primitive == GL_LINES) {
        for (unsigned i = 0; i + 1 < c.count; i += 2) {
            // Each segment has its own token and two vertices, with no count, as the token itself
            // implies two.
            feedbackPut(GL_LINE_TOKEN);
            feedbackVertex(mvp, vertices[c.first + i]);
            feedbackVertex(mvp, vertices[c.first + i + 1]);
        }
        return;
    }
    bool front, back;
    visibleFaces(front, back);
    for (unsigned i = 0; i + 2 < c.count; i += 3) {
        // Written as three edges, since windowArea takes an outline as pairs; this reuses the same
        // facing test that chooses outlines.
        const GLuint triangle[6] = {c.first + i,     c.first + i + 1, c.first + i + 1,
                                    c.first + i + 2, c.first + i + 2, c.first + i};
        const bool facesFront = isFront(windowArea(mvp, vertices, triangle, 3));
        if (facesFront ? !front : !back) continue;
        // A polygon is its token, the number of corners, and the corners. With GL_3D each corner
        // takes three values, so one triangle fills 2 + 9 = 11 floats.
        feedbackPut(GL_POLYGON_TOKEN);
        feedbackPut(3);
        for (int k = 0; k < 3; ++k)
            feedbackVertex(mvp, vertices[c.first + i + k]);
    }
}

// ---- State commands, run directly or from a list ----

void applyCommandState(const Command &c) {
    // Shared by direct calls and list playback, so both change the state in the same way. Only the
    // capabilities WebGL also has can cause a WebGL call here.
    switch (c.kind) {
    case CMD_ENABLE: setCapability(c.a, true); break;
    case CMD_DISABLE: setCapability(c.a, false); break;
    case CMD_BIND_TEXTURE: state.boundTexture = c.a; break;
    case CMD_CULL_FACE: state.cullFace = c.a; break;
    case CMD_FRONT_FACE: state.frontFace = c.a; break;
    case CMD_BLEND_FUNC:
        state.blendSrc = c.a;
        state.blendDst = c.b;
        break;
    case CMD_ALPHA_FUNC:
        state.alphaFunc = c.a;
        state.alphaRef = c.f;
        break;
    case CMD_SET_CURRENT: {
        const Current &from = c.current;
        Current &to = state.current;
        if (from.given[GIVEN_NORMAL]) std::memcpy(to.normal, from.normal, sizeof to.normal);
        if (from.given[GIVEN_TEXCOORD]) std::memcpy(to.texCoord, from.texCoord, sizeof to.texCoord);
        if (from.given[GIVEN_COLOR]) std::memcpy(to.color, from.color, sizeof to.color);
        if (from.given[GIVEN_MATERIAL]) to.material = from.material;
        break;
    }
    default: break;
    }
}

// Runs a state call now, or records it in the list being compiled.
void stateCall(const Command &c) {
    // A recorded call leaves the live state alone, so queries made while a list is being compiled
    // still report what was set outside it.
    if (compilingList)
        recording.commands.push_back(c);
    else
        applyCommandState(c);
}

// A state call with one argument.
void stateCall(CommandKind kind, GLenum a) {
    Command c = command(kind);
    c.a = a;
    stateCall(c);
}

// Takes a full snapshot, so attribute calls made after this vertex affect only the ones that
// follow. Values not given are copied as well, but the flag makes the shader ignore them.
void fillVertex(Vertex &v, const Current &cur, float x, float y, float z) {
    v.position[0] = x, v.position[1] = y, v.position[2] = z;
    std::memcpy(v.normal, cur.normal, sizeof v.normal);
    std::memcpy(v.texCoord, cur.texCoord, sizeof v.texCoord);
    std::memcpy(v.color, cur.color, sizeof v.color);
    std::memcpy(v.emission, cur.material.emission, sizeof v.emission);
    std::memcpy(v.ambient, cur.material.ambient, sizeof v.ambient);
    std::memcpy(v.diffuse, cur.material.diffuse, sizeof v.diffuse);
    std::memcpy(v.specular, cur.material.specular, sizeof v.specular);
    v.shininess = cur.material.shininess;
    for (int k = 0; k < 4; ++k)
        v.given[k] = cur.given[k] ? 1.0f : 0.0f;
}

// A list's vertex in the list's own frame: position and normal carried by its matrix work.
void carryByRecordMatrix(Vertex &v) {
    // Uses the matrix as it stands at this vertex, so later matrix calls in the list do not move
    // it. This is what lets a whole list be drawn with one model-view.
    const float p[4] = {v.position[0], v.position[1], v.position[2], 1.0f};
    float out[4];
    transformPoint(recordMatrix, p, out);
    std::memcpy(v.position, out, 3 * sizeof(float));
    float n[9];
    normalMatrix(recordMatrix, n);
    const float *i = v.normal;
    // Worked out in a separate array because i points at the normal being replaced, and each
    // component needs all three old ones.
    const float carried[3] = {n[0] * i[0] + n[3] * i[1] + n[6] * i[2],
                              n[1] * i[0] + n[4] * i[1] + n[7] * i[2],
                              n[2] * i[0] + n[5] * i[1] + n[8] * i[2]};
    std::memcpy(v.normal, carried, sizeof carried);
}

// Matrix work inside a list is kept as the list's own matrix; outside, on the real stacks.
void matrixCall(const Mat4 &by) {
    // The new matrix goes on the right, so the latest call is the first to act on a vertex: after
    // a translation and then a scale, a vertex is scaled and then moved.
    if (compilingList && state.matrixMode == 0) {
        recordMatrix = multiply(recordMatrix, by);
        return;
    }
    top(state.matrixMode) = multiply(top(state.matrixMode), by);
}

} // namespace

// ---- Entry points ----

int webDrawCalls = 0;

// Needs a current WebGL context and has to run before anything is drawn. Both programs share one
// compiled vertex shader and differ in a single define in the fragment shader.
void initGlLayer() {
    const GLuint vertexShader = compileShader(GL_VERTEX_SHADER, &VERTEX_SHADER, 1);
    for (int alphaTest = 0; alphaTest < 2; ++alphaTest) {
        const char *sources[3] = {FRAGMENT_SHADER_VERSION, alphaTest ? ALPHA_TEST_DEFINE : "",
                                  FRAGMENT_SHADER};
        const GLuint id = glCreateProgram();
        glAttachShader(id, vertexShader);
        glAttachShader(id, compileShader(GL_FRAGMENT_SHADER, sources, 3));
        glLinkProgram(id);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        // A failed link is reported but does not stop the start-up; the program's id is stored
        // either way.
        if (!ok) std::fprintf(stderr, "web layer: shader program does not link\n");
        programs[alphaTest].id = id;
    }
    makeVertexArray(&listVao, &listBuffer);
    makeVertexArray(&streamVao, &streamBuffer);
    glGenBuffers(1, &edgeBuffer);
    // The element buffer is part of each vertex array's state.
    for (GLuint vao : {listVao, streamVao}) {
        // Bound once here, so drawOutlines can refill the edge buffer and draw from whichever of
        // the two arrays is bound.
        glBindVertexArray(vao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, edgeBuffer);
    }
    glBindVertexArray(0);
    // Brings WebGL to the values that state and unpackAlignment start with.
    glDepthFunc(GL_LESS);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

extern "C" {

void web_glBegin(GLenum mode) {
    beginMode = mode;
    primitive.clear();
}

void web_glEnd() {
    // The split into triangles needs the full number of corners, so all the work of a primitive
    // happens here, not as the vertices arrive.
    const Assembled a = assemble(beginMode, static_cast<unsigned>(primitive.size()));
    beginMode = 0;
    // Too few corners, or a mode assemble does not handle, leaves nothing to draw or record.
    if (a.indices.empty()) return;
    if (compilingList) {
        // The vertices already carry the list's matrix and attributes, so the command needs no
        // more than its ranges. Nothing is drawn until the list is called.
        recording.commands.push_back(store(primitive, a, listVertices, listEdges, listOutlines));
        listVerticesDirty = true;
        return;
    }
    streamVertices.clear();
    streamEdges.clear();
    streamOutlines.clear();
    const Command c = store(primitive, a, streamVertices, streamEdges, streamOutlines);
    // Feedback reads the vectors directly and has no use for the buffer.
    if (renderMode == GL_RENDER) {
        glBindVertexArray(streamVao);
        glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
        glBufferData(GL_ARRAY_BUFFER, streamVertices.size() * sizeof(Vertex), streamVertices.data(),
                     GL_STREAM_DRAW);
    }
    drawRange(top(0), streamVertices, streamEdges, streamOutlines, c);
}

void web_glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    Vertex v;
    // The attributes are those of the list while compiling and the live ones otherwise, and their
    // given flags come with them.
    fillVertex(v, currentTarget(), x, y, z);
    if (compilingList) carryByRecordMatrix(v);
    primitive.push_back(v);
}
void web_glVertex3d(GLdouble x, GLdouble y, GLdouble z) {
    web_glVertex3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}
void web_glVertex2f(GLfloat x, GLfloat y) { web_glVertex3f(x, y, 0.0f); }
void web_glVertex2i(GLint x, GLint y) {
    web_glVertex3f(static_cast<float>(x), static_cast<float>(y), 0.0f);
}

void web_glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
    Current &cur = currentTarget();
    cur.normal[0] = x, cur.normal[1] = y, cur.normal[2] = z;
    // While a list is compiled, this marks the value as the list's own from the next vertex on; in
    // the live state the flag is already true.
    cur.given[GIVEN_NORMAL] = true;
}

void web_glTexCoord2f(GLfloat s, GLfloat t) {
    Current &cur = currentTarget();
    cur.texCoord[0] = s, cur.texCoord[1] = t;
    cur.given[GIVEN_TEXCOORD] = true;
}

void web_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    Current &cur = currentTarget();
    cur.color[0] = r, cur.color[1] = g, cur.color[2] = b, cur.color[3] = a;
    cur.given[GIVEN_COLOR] = true;
}
void web_glColor4fv(const GLfloat *v) { web_glColor4f(v[0], v[1], v[2], v[3]); }
void web_glColor3f(GLfloat r, GLfloat g, GLfloat b) { web_glColor4f(r, g, b, 1.0f); }
void web_glColor3fv(const GLfloat *v) { web_glColor4f(v[0], v[1], v[2], 1.0f); }
void web_glColor4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
    constexpr float FULL = 255.0f;
    // 255 becomes 1 and 51 becomes 0.2, so a full byte is exactly full strength.
    web_glColor4f(r / FULL, g / FULL, b / FULL, a / FULL);
}
void web_glVertex3fv(const GLfloat *v) { web_glVertex3f(v[0], v[1], v[2]); }
void web_glNormal3fv(const GLfloat *v) { web_glNormal3f(v[0], v[1], v[2]); }
void web_glTexCoord2fv(const GLfloat *v) { web_glTexCoord2f(v[0], v[1]); }

void web_glMaterialfv(GLenum face, GLenum pname, const GLfloat *params) {
    // Two-sided lighting is off, so only the front material ever lights anything.
    if (face == GL_BACK) return;
    Current &cur = currentTarget();
    setMaterial(cur.material, pname, params);
    // One flag stands for the whole material: after any field is set, the following vertices carry
    // all five, with the others as they stand in the target.
    cur.given[GIVEN_MATERIAL] = true;
}
void web_glMaterialf(GLenum face, GLenum pname, GLfloat param) {
    // Passes the address of a single float, so it is meant for the shininess; the colour names
    // read four.
    web_glMaterialfv(face, pname, &param);
}

void web_glNewList(GLuint list, GLenum) {
    // A list called by others changes what they draw: flatten them again when next called.
    for (auto &entry : lists)
        entry.second.flattened = false;
    // From here until web_glEndList, a value other than 0 sends vertices, attributes, state
    // changes and list calls to the recording.
    compilingList = list;
    recording = DisplayList{};
    recordMatrix = IDENTITY;
    recordStack.clear();
    // The list starts knowing nothing of the attributes around it; with the flags cleared, a
    // vertex drawn before any colour is set will take its colour from the caller.
    recordCurrent = Current{};
    for (bool &given : recordCurrent.given)
        given = false;
}

void web_glEndList() {
    if (!compilingList) return;
    // What the list leaves behind: its current attributes and any unbalanced matrix work.
    Command exit = command(CMD_SET_CURRENT);
    exit.current = recordCurrent;
    recording.commands.push_back(exit);
    // Replaces any earlier list of this name in one step. The new entry has no flat form yet, so
    // its first call builds one.
    lists[compilingList] = recording;
    compilingList = 0;
}

void web_glCallList(GLuint list) {
    if (compilingList) {
        // The caller's attributes so far are current when the called list runs.
        Command set = command(CMD_SET_CURRENT);
        // Recorded before the call, since the flattener works through commands in order and must
        // know these values before it reaches the called list's vertices.
        set.current = recordCurrent;
        recording.commands.push_back(set);
        Command call = command(CMD_CALL);
        call.a = list;
        // Copied now, because the list's matrix may change again after the call.
        call.matrix = recordMatrix;
        recording.commands.push_back(call);
        return;
    }
    executeList(list, top(0));
}

// Looks for the lowest run of free names, starting from 1, as 0 means no list. With 1, 2 and 4
// taken and a range of 2, the starts 1 to 4 each hit a taken name and 5 is returned.
GLuint web_glGenLists(GLsizei range) {
    GLuint first = 1;
    while (true) {
        bool free = true;
        for (GLsizei k = 0; k < range && free; ++k)
            free = lists.find(first + static_cast<GLuint>(k)) == lists.end();
        if (free) break;
        ++first;
    }
    // Naming an entry creates it empty, which reserves it: web_glIsList reports it and the next
    // search passes over it.
    for (GLsizei k = 0; k < range; ++k)
        lists[first + static_cast<GLuint>(k)];
    return first;
}
GLboolean web_glIsList(GLuint list) { return lists.count(list) ? GL_TRUE : GL_FALSE; }

void web_glMatrixMode(GLenum mode) {
    // Modes other than projection and texture select the model-view stack.
    state.matrixMode = mode == GL_PROJECTION ? 1 : mode == GL_TEXTURE ? 2 : 0;
}

void web_glLoadIdentity() {
    if (compilingList && state.matrixMode == 0)
        recordMatrix = IDENTITY;
    else
        top(state.matrixMode) = IDENTITY;
}

void web_glLoadMatrixf(const GLfloat *m) {
    Mat4 loaded;
    std::memcpy(loaded.m, m, sizeof loaded.m);
    top(state.matrixMode) = loaded;
}

void web_glMultMatrixf(const GLfloat *m) {
    Mat4 by;
    std::memcpy(by.m, m, sizeof by.m);
    matrixCall(by);
}

void web_glPushMatrix() {
    if (compilingList && state.matrixMode == 0) {
        recordStack.push_back(recordMatrix);
        return;
    }
    std::vector<Mat4> &stack = state.stacks[state.matrixMode];
    // The copy on top takes the changes that follow, and the original comes back at the matching
    // pop.
    stack.push_back(stack.back());
}

void web_glPopMatrix() {
    if (compilingList && state.matrixMode == 0) {
        // A pop without a push in this list is ignored; it cannot reach the matrices of whoever
        // calls the list.
        if (!recordStack.empty()) {
            recordMatrix = recordStack.back();
            recordStack.pop_back();
        }
        return;
    }
    std::vector<Mat4> &stack = state.stacks[state.matrixMode];
    // The last matrix stays even if pops outnumber pushes, so top has something to return.
    if (stack.size() > 1) stack.pop_back();
}

void web_glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    Mat4 t = IDENTITY;
    t.m[12] = x, t.m[13] = y, t.m[14] = z;
    matrixCall(t);
}
void web_glTranslated(GLdouble x, GLdouble y, GLdouble z) {
    web_glTranslatef(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void web_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    matrixCall(rotation(angle, x, y, z));
}
void web_glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z) {
    web_glRotatef(static_cast<float>(angle), static_cast<float>(x), static_cast<float>(y),
                  static_cast<float>(z));
}

void web_glScalef(GLfloat x, GLfloat y, GLfloat z) {
    Mat4 s = IDENTITY;
    s.m[0] = x, s.m[5] = y, s.m[10] = z;
    matrixCall(s);
}
void web_glScaled(GLdouble x, GLdouble y, GLdouble z) {
    web_glScalef(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

// Maps each range onto -1 to 1. With l = 0 and r = 800, m[0] is 0.0025 and m[12] is -1, so x = 0
// gives -1 and x = 800 gives 1. The two ends of a range must differ.
void web_glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
    Mat4 o = IDENTITY;
    o.m[0] = static_cast<float>(2.0 / (r - l));
    o.m[5] = static_cast<float>(2.0 / (t - b));
    o.m[10] = static_cast<float>(-2.0 / (f - n));
    o.m[12] = static_cast<float>(-(r + l) / (r - l));
    o.m[13] = static_cast<float>(-(t + b) / (t - b));
    o.m[14] = static_cast<float>(-(f + n) / (f - n));
    matrixCall(o);
}

void web_glFrustum(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
    Mat4 p = {};
    p.m[0] = static_cast<float>(2 * n / (r - l));
    p.m[5] = static_cast<float>(2 * n / (t - b));
    p.m[8] = static_cast<float>((r + l) / (r - l));
    p.m[9] = static_cast<float>((t + b) / (t - b));
    p.m[10] = static_cast<float>(-(f + n) / (f - n));
    // Makes w the distance in front of the eye, which is what shrinks far things. With n = 1 and f
    // = 3, m[10] is -2 and m[14] is -3: z = -1 gives -1 / 1 and z = -3 gives 3 / 3, the two ends
    // of the depth range.
    p.m[11] = -1.0f;
    p.m[14] = static_cast<float>(-2 * f * n / (f - n));
    matrixCall(p);
}

void web_glEnable(GLenum cap) { stateCall(CMD_ENABLE, cap); }
void web_glDisable(GLenum cap) { stateCall(CMD_DISABLE, cap); }
GLboolean web_glIsEnabled(GLenum cap) {
    const int index = capabilityIndex(cap);
    // Answers from the layer's own record, without asking WebGL. Capabilities it does not track
    // report as off.
    return index >= 0 && state.caps[index] ? GL_TRUE : GL_FALSE;
}

// Only notes the name. The real binding is made when something is drawn, or when the texture's
// image or parameters are set.
void web_glBindTexture(GLenum, GLuint texture) { stateCall(CMD_BIND_TEXTURE, texture); }
void web_glCullFace(GLenum mode) { stateCall(CMD_CULL_FACE, mode); }
void web_glFrontFace(GLenum mode) { stateCall(CMD_FRONT_FACE, mode); }
void web_glBlendFunc(GLenum src, GLenum dst) {
    Command c = command(CMD_BLEND_FUNC);
    c.a = src, c.b = dst;
    stateCall(c);
}
void web_glAlphaFunc(GLenum func, GLclampf ref) {
    Command c = command(CMD_ALPHA_FUNC);
    c.a = func, c.f = ref;
    stateCall(c);
}

void web_glLightfv(GLenum light, GLenum pname, const GLfloat *params) {
    // The shader has one light, so settings for the others are dropped.
    if (light != GL_LIGHT0) return;
    switch (pname) {
    case GL_POSITION: {
        // Kept in eye coordinates, as GL does, under the model-view of the moment.
        float eye[4];
        // The model-view at the time of this call decides the position, so the camera has to be
        // set first; moving the model-view afterwards leaves the light where it is.
        transformPoint(top(0), params, eye);
        std::memcpy(state.lightPosition, eye, sizeof eye);
        break;
    }
    case GL_AMBIENT: std::memcpy(state.lightAmbient, params, 4 * sizeof(float)); break;
    case GL_DIFFUSE: std::memcpy(state.lightDiffuse, params, 4 * sizeof(float)); break;
    case GL_SPECULAR: std::memcpy(state.lightSpecular, params, 4 * sizeof(float)); break;
    case GL_CONSTANT_ATTENUATION: state.attenuation[0] = params[0]; break;
    case GL_LINEAR_ATTENUATION: state.attenuation[1] = params[0]; break;
    case GL_QUADRATIC_ATTENUATION: state.attenuation[2] = params[0]; break;
    default: break;
    }
}
void web_glLightf(GLenum light, GLenum pname, GLfloat param) {
    web_glLightfv(light, pname, &param);
}
void web_glLightModelfv(GLenum pname, const GLfloat *params) {
    // Four floats, 16 bytes.
    if (pname == GL_LIGHT_MODEL_AMBIENT) std::memcpy(state.modelAmbient, params, 16);
    if (pname == GL_LIGHT_MODEL_LOCAL_VIEWER) state.localViewer = params[0] != 0.0f;
}
void web_glLightModeli(GLenum pname, GLint param) {
    if (pname == GL_LIGHT_MODEL_LOCAL_VIEWER) state.localViewer = param != 0;
}

// Only GL_MODULATE is ever asked for, and it is what the shader does.
void web_glTexEnvf(GLenum, GLenum, GLfloat) {}
void web_glTexEnvi(GLenum, GLenum, GLint) {}
// Kept for web_glGetIntegerv and for saved attributes; no draw reads it.
void web_glShadeModel(GLenum mode) { state.shadeModel = mode; }
void web_glHint(GLenum, GLenum) {}

void web_glPolygonMode(GLenum face, GLenum mode) {
    if (face == GL_FRONT || face == GL_FRONT_AND_BACK) state.polygonMode[0] = mode;
    if (face == GL_BACK || face == GL_FRONT_AND_BACK) state.polygonMode[1] = mode;
}

void web_glDepthFunc(GLenum func) { state.depthFunc = func; }
void web_glDepthMask(GLboolean flag) { glDepthMask(flag); }
// Read by drawOutlines, which draws widths above 1.5 in two passes; WebGL itself is not told.
void web_glLineWidth(GLfloat width) { state.lineWidth = width; }

void web_glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
    state.clearColor[0] = r, state.clearColor[1] = g, state.clearColor[2] = b;
    state.clearColor[3] = a;
    glClearColor(r, g, b, a);
}
void web_glClearDepth(GLclampd depth) { glClearDepthf(static_cast<float>(depth)); }
void web_glClear(GLbitfield mask) {
    // In feedback mode a replayed frame must not wipe the picture on the canvas.
    if (renderMode == GL_RENDER) glClear(mask);
}

void web_glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    state.viewport[0] = x, state.viewport[1] = y, state.viewport[2] = width;
    state.viewport[3] = height;
    glViewport(x, y, width, height);
}
void web_glScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    glScissor(x, y, width, height);
}

void web_glGenTextures(GLsizei n, GLuint *textures) { glGenTextures(n, textures); }
void web_glDeleteTextures(GLsizei n, const GLuint *textures) { glDeleteTextures(n, textures); }

void web_glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width,
                      GLsizei height, GLint border, GLenum format, GLenum type,
                      const void *pixels) {
    // GL 1.1 takes a component count for the internal format; WebGL wants the format itself.
    constexpr GLint COMPONENT_FORMATS[5] = {0, GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB, GL_RGBA};
    if (internalFormat >= 1 && internalFormat <= 4)
        internalFormat = COMPONENT_FORMATS[internalFormat];
    if (internalFormat == GL_RGBA8 || internalFormat == GL_RGBA) internalFormat = GL_RGBA;
    // The binding asked for may not have reached WebGL yet, and without this the image could land
    // in the texture of the last draw.
    glBindTexture(GL_TEXTURE_2D, state.boundTexture);
    // Noted for the base level, so that the shader can tell alpha-only textures, whose colour has
    // to be taken as white.
    if (level == 0) textureFormats[state.boundTexture] = format;
    glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
}

void web_glTexParameteri(GLenum target, GLenum pname, GLint param) {
    glBindTexture(GL_TEXTURE_2D, state.boundTexture);
    // GL_CLAMP is GL 1.1's; WebGL has only the edge clamp, which is what Mesa draws for it here.
    if (param == GL_CLAMP) param = GL_CLAMP_TO_EDGE;
    glTexParameteri(target, pname, param);
}

void web_glPixelStorei(GLenum pname, GLint param) {
    if (pname == GL_PACK_ALIGNMENT) packAlignment = param;
    if (pname == GL_UNPACK_ALIGNMENT) unpackAlignment = param;
    if (pname == GL_UNPACK_ALIGNMENT || pname == GL_PACK_ALIGNMENT) glPixelStorei(pname, param);
}

// WebGL reads the drawing buffer as RGBA bytes only; other layouts are made from that.
void web_glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                      void *pixels) {
    // Anything WebGL may be able to deliver itself, and any request that is empty or not in bytes,
    // is passed on unchanged, with its errors.
    if (format == GL_RGBA || type != GL_UNSIGNED_BYTE || width <= 0 || height <= 0) {
        glReadPixels(x, y, width, height, format, type, pixels);
        return;
    }
    const int channels = format == GL_RGB                               ? 3
                         : format == GL_ALPHA || format == GL_LUMINANCE ? 1
                                                                        : 0;
    // A format with no conversion here leaves the caller's pixels untouched.
    if (!channels) return;
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // With four bytes to a pixel, rows are then packed without gaps, as the indexing below
    // assumes. An alignment of 8 would stretch a row of three pixels from 12 to 16 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    // Rounds a row up to the alignment the program asked for. Five RGB pixels take 15 bytes, and
    // with an alignment of 4 the next row starts at 16.
    const size_t stride = (rowBytes + packAlignment - 1) / packAlignment * packAlignment;
    // Alpha is the fourth byte of each pixel; the other formats start from the first.
    const int first = format == GL_ALPHA ? 3 : 0;
    for (GLsizei row = 0; row < height; ++row)
        for (GLsizei column = 0; column < width; ++column)
            for (int c = 0; c < channels; ++c)
                static_cast<unsigned char *>(pixels)[row * stride + column * channels + c] =
                    rgba[(static_cast<size_t>(row) * width + column) * 4 + first + c];
}

void web_glFinish() { glFinish(); }
void web_glFlush() { glFlush(); }
GLenum web_glGetError() { return glGetError(); }

void web_glGetIntegerv(GLenum pname, GLint *params) {
    // State the layer holds back is answered from its own copy, since WebGL either lacks the name
    // or may not have been given the latest value. Everything else is passed on.
    switch (pname) {
    case GL_VIEWPORT: std::memcpy(params, state.viewport, sizeof state.viewport); return;
    case GL_MATRIX_MODE: {
        static const GLint MODES[3] = {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE};
        *params = MODES[state.matrixMode];
        return;
    }
    case GL_POLYGON_MODE:
        params[0] = static_cast<GLint>(state.polygonMode[0]);
        params[1] = static_cast<GLint>(state.polygonMode[1]);
        return;
    case GL_BLEND_SRC: *params = static_cast<GLint>(state.blendSrc); return;
    case GL_BLEND_DST: *params = static_cast<GLint>(state.blendDst); return;
    case GL_CULL_FACE_MODE: *params = static_cast<GLint>(state.cullFace); return;
    case GL_FRONT_FACE: *params = static_cast<GLint>(state.frontFace); return;
    case GL_DEPTH_FUNC: *params = static_cast<GLint>(state.depthFunc); return;
    case GL_ALPHA_TEST_FUNC: *params = static_cast<GLint>(state.alphaFunc); return;
    case GL_SHADE_MODEL: *params = static_cast<GLint>(state.shadeModel); return;
    case GL_TEXTURE_BINDING_2D: *params = static_cast<GLint>(state.boundTexture); return;
    case GL_MODELVIEW_STACK_DEPTH: *params = static_cast<GLint>(state.stacks[0].size()); return;
    case GL_PROJECTION_STACK_DEPTH: *params = static_cast<GLint>(state.stacks[1].size()); return;
    case GL_RENDER_MODE: *params = static_cast<GLint>(renderMode); return;
    // 0 when no list is being compiled.
    case GL_LIST_INDEX: *params = static_cast<GLint>(compilingList); return;
    default: glGetIntegerv(pname, params); return;
    }
}

void web_glGetFloatv(GLenum pname, GLfloat *params) {
    switch (pname) {
    // 64 bytes are the sixteen floats, column by column.
    case GL_MODELVIEW_MATRIX: std::memcpy(params, top(0).m, 64); return;
    case GL_PROJECTION_MATRIX: std::memcpy(params, top(1).m, 64); return;
    case GL_TEXTURE_MATRIX: std::memcpy(params, top(2).m, 64); return;
    case GL_LINE_WIDTH: *params = state.lineWidth; return;
    case GL_ALPHA_TEST_REF: *params = state.alphaRef; return;
    case GL_CURRENT_COLOR: std::memcpy(params, state.current.color, 16); return;
    case GL_CURRENT_NORMAL: std::memcpy(params, state.current.normal, 12); return;
    case GL_COLOR_CLEAR_VALUE: std::memcpy(params, state.clearColor, 16); return;
    default: {
        // Room for four, because the viewport and the polygon mode write more than one value; the
        // first alone is passed on.
        GLint value[4] = {};
        web_glGetIntegerv(pname, value);
        params[0] = static_cast<float>(value[0]);
        return;
    }
    }
}

void web_glPushAttrib(GLbitfield) {
    // The mask is not looked at: every group is saved. The matrices are emptied from the copy
    // because web_glPopAttrib keeps the live ones.
    attributeStack.push_back(state);
    attributeStack.back().stacks[0].clear();
    attributeStack.back().stacks[1].clear();
    attributeStack.back().stacks[2].clear();
}

void web_glPopAttrib() {
    if (attributeStack.empty()) return;
    LayerState saved = std::move(attributeStack.back());
    attributeStack.pop_back();
    // The live stacks, matrix mode and current attributes are put into the saved copy before it
    // replaces the state, so those three come through the pop unchanged.
    for (int k = 0; k < 3; ++k)
        saved.stacks[k] = std::move(state.stacks[k]);
    saved.matrixMode = state.matrixMode;
    saved.current = state.current;
    state = std::move(saved);
    // WebGL still has the settings from before the pop, so the capabilities are sent again.
    // Texture, blend and depth functions need no such step, as the next draw sends them.
    for (int i = 0; i < CAP_COUNT; ++i)
        setCapability(CAPABILITY_NAMES[i], state.caps[i]);
    glViewport(state.viewport[0], state.viewport[1], state.viewport[2], state.viewport[3]);
}

void web_glPushClientAttrib(GLbitfield) {
    // Two entries make one level, pack below unpack, and web_glPopClientAttrib takes them off in
    // the opposite order.
    clientAttributeStack.push_back(packAlignment);
    clientAttributeStack.push_back(unpackAlignment);
}

void web_glPopClientAttrib() {
    // A pop without a matching push changes nothing.
    if (clientAttributeStack.size() < 2) return;
    unpackAlignment = clientAttributeStack.back();
    clientAttributeStack.pop_back();
    packAlignment = clientAttributeStack.back();
    clientAttributeStack.pop_back();
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
}

void web_glDepthRange(GLclampd nearValue, GLclampd farValue) {
    glDepthRangef(static_cast<float>(nearValue), static_cast<float>(farValue));
}

void web_glRecti(GLint x1, GLint y1, GLint x2, GLint y2) {
    // Goes round the corners in order, counter-clockwise when x1 < x2 and y1 < y2. It uses the
    // current attributes and can be recorded in a list like any other primitive.
    web_glBegin(GL_POLYGON);
    web_glVertex2i(x1, y1);
    web_glVertex2i(x2, y1);
    web_glVertex2i(x2, y2);
    web_glVertex2i(x1, y2);
    web_glEnd();
}

// The buffer stays the caller's and must remain valid while feedback mode is on, as values are
// written straight into it. The size is in floats.
void web_glFeedbackBuffer(GLsizei size, GLenum type, GLfloat *buffer) {
    feedbackBuffer = buffer;
    feedbackSize = size;
    feedbackType = type;
}

void web_glPassThrough(GLfloat token) {
    if (renderMode != GL_FEEDBACK) return;
    // Puts the caller's marker among the primitives, so that it can tell which part of the scene
    // the values after it belong to.
    feedbackPut(GL_PASS_THROUGH_TOKEN);
    feedbackPut(token);
}

// Feedback mode replays lists and immediate primitives on the processor, with the same
// matrices and culling, into the caller's buffer; the count is returned as GL returns it.
GLint web_glRenderMode(GLenum mode) {
    GLint result = 0;
    // The result belongs to the mode being left: the number of floats written, or -1 if they did
    // not all fit. It has to be read before the counters are reset for the next mode.
    if (renderMode == GL_FEEDBACK) result = feedbackOverflow ? -1 : feedbackUsed;
    renderMode = mode;
    feedbackUsed = 0;
    feedbackOverflow = false;
    return result;
}

} // extern "C"
