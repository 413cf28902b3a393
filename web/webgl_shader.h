// The shader that lights, textures and alpha-tests as GL 1.1 does, and its uniforms: located
// once when the program links, sent only when their value changes.
#pragma once

#include <GLES3/gl3.h>

namespace softgl {

enum Uniform {
    U_MODEL_VIEW,
    U_PROJECTION,
    U_TEXTURE_MATRIX,
    U_NORMAL_MATRIX,
    U_NORMAL,
    U_TEX_COORD,
    U_COLOR,
    U_EMISSION,
    U_AMBIENT,
    U_DIFFUSE,
    U_SPECULAR,
    U_SHININESS,
    U_LIGHTING,
    U_LIGHT0,
    U_NORMALIZE,
    U_LOCAL_VIEWER,
    U_LIGHT_POSITION,
    U_LIGHT_AMBIENT,
    U_LIGHT_DIFFUSE,
    U_LIGHT_SPECULAR,
    U_MODEL_AMBIENT,
    U_ATTENUATION,
    U_TEXTURING,
    U_TEXTURE,
    U_ALPHA_TEXTURE,
    U_ALPHA_FUNC,
    U_ALPHA_REF,
    U_PIXEL_SHIFT,
    U_COUNT
};

constexpr int MAX_UNIFORM_FLOATS = 16;

struct ShaderProgram {
    GLuint id = 0;
    GLint locations[U_COUNT] = {};
    // What each uniform was last sent, so an unchanged value is not sent again.
    float sent[U_COUNT][MAX_UNIFORM_FLOATS] = {};
    bool known[U_COUNT] = {};
};

// Builds the two programs: without (0) and with (1) the alpha test's discard. A fragment shader
// that may discard keeps the rasteriser from testing depth before shading, so only draws under
// the alpha test get the one that can.
void buildPrograms(ShaderProgram programs[2]);

// Sends a uniform's value (booleans and integers as floats) to the program in use, if it
// differs from what that program last got.
void sendUniform(ShaderProgram &program, Uniform uniform, const float *values);
void sendUniform(ShaderProgram &program, Uniform uniform, float value);

// The vertex attributes' layout in the vertex buffers.
void makeVertexArray(GLuint *vao, GLuint *buffer);

} // namespace softgl
