// A vertex as the layer stores it, and the current attributes (normal, texture coordinates,
// colour, material) that each new vertex takes.
#pragma once

#include <GL/gl.h>

namespace softgl {

enum GivenAttribute { GIVEN_NORMAL, GIVEN_TEXCOORD, GIVEN_COLOR, GIVEN_MATERIAL, GIVEN_COUNT };

struct Material {
    float emission[4] = {0, 0, 0, 1};
    float ambient[4] = {0.2f, 0.2f, 0.2f, 1};
    float diffuse[4] = {0.8f, 0.8f, 0.8f, 1};
    float specular[4] = {0, 0, 0, 1};
    float shininess = 0;
};

// The current attributes. Inside a list, given says which ones the list set itself; outside,
// all are given.
struct Current {
    float normal[3] = {0, 0, 1};
    float texCoord[2] = {0, 0};
    float color[4] = {1, 1, 1, 1};
    Material material;
    bool given[GIVEN_COUNT] = {true, true, true, true};
};

// Everything the shader needs to light, texture and place one vertex. Attributes a list did not
// set itself come from the state current when the list runs (their "given" flag is 0).
struct Vertex {
    float position[3];
    float normal[3];
    float texCoord[2];
    float color[4];
    float emission[4];
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float shininess;
    float given[GIVEN_COUNT]; // normal, texture coordinates, colour, material
};

// The attributes set so far inside a list: none.
Current nothingGiven();
Vertex makeVertex(const Current &current, float x, float y, float z);
// glMaterial's parameter pname of m.
void setMaterial(Material &m, GLenum pname, const GLfloat *v);
// Takes into `to` the attributes `from` has given, and marks them given.
void takeGiven(Current &to, const Current &from);
// Fills the attributes v left to whoever draws it from what `known` has given.
void fillFromKnown(Vertex &v, const Current &known);

} // namespace softgl
