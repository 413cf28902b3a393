// A vertex as the layer stores it, and the current attributes (normal, texture coordinates,
// colour, material) that each new vertex takes.
#include "softgl/vertex.h"

#include <cstring>

namespace softgl {

// Carries the current attributes into stored vertices and settles later those that were left open.
// makeVertex copies the values along with a flag for each group, takeGiven merges one set of
// current attributes into another, and fillFromKnown completes a vertex already made. The set
// returned here still holds the default values, but its cleared flags make them count as unset.
Current nothingGiven() {
    Current c;
    for (bool &given : c.given)
        given = false;
    return c;
}

// Values are copied whether or not they were given, so an open attribute holds a placeholder until
// fillFromKnown replaces it.
Vertex makeVertex(const Current &cur, float x, float y, float z) {
    Vertex v;
    v.position[0] = x, v.position[1] = y, v.position[2] = z;
    std::memcpy(v.normal, cur.normal, sizeof v.normal);
    std::memcpy(v.texCoord, cur.texCoord, sizeof v.texCoord);
    std::memcpy(v.color, cur.color, sizeof v.color);
    std::memcpy(v.emission, cur.material.emission, sizeof v.emission);
    std::memcpy(v.ambient, cur.material.ambient, sizeof v.ambient);
    std::memcpy(v.diffuse, cur.material.diffuse, sizeof v.diffuse);
    std::memcpy(v.specular, cur.material.specular, sizeof v.specular);
    v.shininess = cur.material.shininess;
    for (int k = 0; k < GIVEN_COUNT; ++k)
        v.given[k] = cur.given[k] ? 1.0f : 0.0f;
    return v;
}

// v must point to four floats, except for GL_SHININESS, which reads one. An unknown pname leaves m
// unchanged. The given flags belong to Current, so they are not touched here.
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

void takeGiven(Current &to, const Current &from) {
    if (from.given[GIVEN_NORMAL]) std::memcpy(to.normal, from.normal, sizeof to.normal);
    if (from.given[GIVEN_TEXCOORD]) std::memcpy(to.texCoord, from.texCoord, sizeof to.texCoord);
    if (from.given[GIVEN_COLOR]) std::memcpy(to.color, from.color, sizeof to.color);
    // One flag stands for the whole material, so its five properties are taken together.
    if (from.given[GIVEN_MATERIAL]) to.material = from.material;
    // Flags are only ever raised here: what was given in the target stays given when the source
    // lacks it.
    for (int k = 0; k < GIVEN_COUNT; ++k)
        to.given[k] = to.given[k] || from.given[k];
}

void fillFromKnown(Vertex &v, const Current &k) {
    // Flags in a vertex are floats of 0 or 1, so 0.5 separates them. Raising the flag after the
    // copy makes a later call leave this attribute alone.
    if (v.given[GIVEN_NORMAL] < 0.5f && k.given[GIVEN_NORMAL]) {
        std::memcpy(v.normal, k.normal, sizeof v.normal);
        v.given[GIVEN_NORMAL] = 1.0f;
    }
    if (v.given[GIVEN_TEXCOORD] < 0.5f && k.given[GIVEN_TEXCOORD]) {
        std::memcpy(v.texCoord, k.texCoord, sizeof v.texCoord);
        v.given[GIVEN_TEXCOORD] = 1.0f;
    }
    if (v.given[GIVEN_COLOR] < 0.5f && k.given[GIVEN_COLOR]) {
        std::memcpy(v.color, k.color, sizeof v.color);
        v.given[GIVEN_COLOR] = 1.0f;
    }
    if (v.given[GIVEN_MATERIAL] < 0.5f && k.given[GIVEN_MATERIAL]) {
        const Material &m = k.material;
        std::memcpy(v.emission, m.emission, sizeof v.emission);
        std::memcpy(v.ambient, m.ambient, sizeof v.ambient);
        std::memcpy(v.diffuse, m.diffuse, sizeof v.diffuse);
        std::memcpy(v.specular, m.specular, sizeof v.specular);
        v.shininess = m.shininess;
        v.given[GIVEN_MATERIAL] = 1.0f;
    }
}

} // namespace softgl
