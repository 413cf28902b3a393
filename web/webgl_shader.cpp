// The shader that lights, textures and alpha-tests as GL 1.1 does, and its uniforms: located
// once when the program links, sent only when their value changes.
#include "web/webgl_shader.h"

#include "softgl/vertex.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace softgl {

namespace {

// Draws geometry in the manner of GL 1.1 through two linked programs that share this vertex
// shader. buildPrograms fills both ShaderPrograms, makeVertexArray ties the fields of Vertex to
// the attribute locations declared here, and sendUniform then feeds the program in use, skipping
// values it already has. For each vertex, aGiven picks between the vertex's own data and the
// uniform: x for the normal, y for the texture coordinate, z for the unlit colour, w for the whole
// material. uPixelShift is multiplied by gl_Position.w so that, after the perspective divide, the
// shift is the same at every depth.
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

// Kept apart from the shader body because #version must come before everything else, including the
// define that only one of the programs gets.
const char *FRAGMENT_SHADER_VERSION = "#version 300 es\n";
const char *ALPHA_TEST_DEFINE = "#define ALPHA_TEST 1\n";
// Texture coordinates are divided by w here, per fragment, so a projective texture matrix works.
// The alpha test sees the alpha after texturing. uAlphaFunc counts from 0 in the order of GL_NEVER
// to GL_ALWAYS: with a reference of 0.5, an alpha of exactly 0.5 fails under 4 (greater) and
// passes under 6 (greater or equal). Values outside 0 to 6 pass.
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

// Compiles the strings as one source, joined in order. The null length array means each string
// must be null-terminated.
GLuint compileShader(GLenum type, const char *const *sources, GLsizei count) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, count, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // A failure is only printed, with the log cut to fit the buffer. The shader is returned all
    // the same, so linking a program with it fails and is reported too.
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "web layer: shader does not compile: %s\n", log);
    }
    return shader;
}

// The order must match FLOATS in floatsOf, which is indexed by these values. INT also covers the
// bool uniforms and the sampler, since glUniform1i can set all of them.
enum UniformType { MAT4, MAT3, VEC4, VEC3, VEC2, FLOAT, INT };

struct UniformSpec {
    const char *name;
    UniformType type;
};
// By Uniform.
const UniformSpec UNIFORMS[U_COUNT] = {
    {"uModelView", MAT4},    {"uProjection", MAT4},    {"uTextureMatrix", MAT4},
    {"uNormalMatrix", MAT3}, {"uNormal", VEC3},        {"uTexCoord", VEC2},
    {"uColor", VEC4},        {"uEmission", VEC4},      {"uAmbient", VEC4},
    {"uDiffuse", VEC4},      {"uSpecular", VEC4},      {"uShininess", FLOAT},
    {"uLighting", INT},      {"uLight0", INT},         {"uNormalize", INT},
    {"uLocalViewer", INT},   {"uLightPosition", VEC4}, {"uLightAmbient", VEC4},
    {"uLightDiffuse", VEC4}, {"uLightSpecular", VEC4}, {"uModelAmbient", VEC4},
    {"uAttenuation", VEC3},  {"uTexturing", INT},      {"uTexture", INT},
    {"uAlphaTexture", INT},  {"uAlphaFunc", INT},      {"uAlphaRef", FLOAT},
    {"uPixelShift", VEC2},
};

// Gives the number of floats a caller must supply for a uniform of this type. The largest, 16 for
// MAT4, is what MAX_UNIFORM_FLOATS has to hold.
int floatsOf(UniformType type) {
    constexpr int FLOATS[] = {16, 9, 4, 3, 2, 1, 1};
    return FLOATS[type];
}

// One float attribute: its shader location, its number of components and its byte offset within
// Vertex.
struct AttributeLayout {
    GLuint location;
    GLint size;
    size_t offset;
};
// Locations and sizes must agree with the layout(location) lines of VERTEX_SHADER; nothing checks
// this when compiling or linking.
const AttributeLayout ATTRIBUTES[] = {
    {0, 3, offsetof(Vertex, position)},  {1, 3, offsetof(Vertex, normal)},
    {2, 2, offsetof(Vertex, texCoord)},  {3, 4, offsetof(Vertex, color)},
    {4, 4, offsetof(Vertex, emission)},  {5, 4, offsetof(Vertex, ambient)},
    {6, 4, offsetof(Vertex, diffuse)},   {7, 4, offsetof(Vertex, specular)},
    {8, 1, offsetof(Vertex, shininess)}, {9, 4, offsetof(Vertex, given)},
};

} // namespace

// Needs a current GL context and freshly constructed entries: known is not cleared here, so flags
// left from an earlier program would make sendUniform skip values the new one never got.
void buildPrograms(ShaderProgram programs[2]) {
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
        if (!ok) std::fprintf(stderr, "web layer: shader program does not link\n");
        ShaderProgram &p = programs[alphaTest];
        p.id = id;
        // A uniform that a program does not use can get location -1, as uAlphaFunc can without the
        // alpha test. GL silently ignores values sent to -1, so callers can send the same set to
        // either program.
        for (int u = 0; u < U_COUNT; ++u)
            p.locations[u] = glGetUniformLocation(id, UNIFORMS[u].name);
    }
}

// The program must be the one in use, because glUniform calls act on the current program while the
// record is kept in the argument. The values must hold as many floats as the uniform's type needs.
void sendUniform(ShaderProgram &program, Uniform uniform, const float *v) {
    const UniformType type = UNIFORMS[uniform].type;
    const size_t bytes = static_cast<size_t>(floatsOf(type)) * sizeof(float);
    float *sent = program.sent[uniform];
    // known tells a uniform never sent from one last sent as zeros, since sent starts out zeroed.
    // The comparison is bytewise over the type's own size: a VEC3 compares 12 bytes of its 64-byte
    // slot. 0.0 and -0.0 therefore count as different, which costs only an extra send.
    if (program.known[uniform] && std::memcmp(sent, v, bytes) == 0) return;
    std::memcpy(sent, v, bytes);
    program.known[uniform] = true;
    const GLint at = program.locations[uniform];
    switch (type) {
    // GL_FALSE means no transposing, so matrices are expected in column-major order.
    case MAT4: glUniformMatrix4fv(at, 1, GL_FALSE, v); break;
    case MAT3: glUniformMatrix3fv(at, 1, GL_FALSE, v); break;
    case VEC4: glUniform4fv(at, 1, v); break;
    case VEC3: glUniform3fv(at, 1, v); break;
    case VEC2: glUniform2fv(at, 1, v); break;
    case FLOAT: glUniform1f(at, v[0]); break;
    // The cast drops any fraction, so integers and booleans should arrive as whole floats, such as
    // 1.0 for true.
    case INT: glUniform1i(at, static_cast<GLint>(v[0])); break;
    }
}

// Only for FLOAT and INT uniforms: a vector or matrix type would read past the single value.
void sendUniform(ShaderProgram &program, Uniform uniform, float value) {
    sendUniform(program, uniform, &value);
}

// Creates both objects and records the layout, but gives the buffer no storage. The buffer is
// still bound to GL_ARRAY_BUFFER on return, as that binding is not part of the vertex array.
void makeVertexArray(GLuint *vao, GLuint *buffer) {
    glGenVertexArrays(1, vao);
    glGenBuffers(1, buffer);
    glBindVertexArray(*vao);
    // Must precede the loop: glVertexAttribPointer ties each attribute to the buffer bound at the
    // time of the call.
    glBindBuffer(GL_ARRAY_BUFFER, *buffer);
    for (const AttributeLayout &a : ATTRIBUTES) {
        glEnableVertexAttribArray(a.location);
        // The stride is a whole Vertex because the attributes are interleaved. With a buffer
        // bound, the pointer argument is read as a byte offset, hence the cast.
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void *>(a.offset));
    }
    glBindVertexArray(0);
}

} // namespace softgl
