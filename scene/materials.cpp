// The six material sets of the scene and the routine that hands one to OpenGL.
#include "scene/materials.h"

#include <GL/gl.h>

Material materials[MAT_COUNT];

// Emission alpha is never used: a lit vertex takes its alpha from the diffuse colour.
static const Material MATERIAL_VALUES[MAT_COUNT] = {
    {{0.02f, 0.02f, 0.02f, 0},
     {0.02f, 0.02f, 0.02f, 1},
     {0.02f, 0.02f, 0.02f, 1},
     {0.02f, 0.02f, 0.02f, 1}},
    {{0.2f, 0.2f, 0.2f, 0}, {0.2f, 0.2f, 0.2f, 1}, {0.1f, 0.1f, 0.1f, 1}, {0.1f, 0.1f, 0.1f, 1}},
    {{0.5f, 0.3f, 0.2f, 0}, {0.5f, 0.3f, 0.2f, 1}, {0.5f, 0.3f, 0.2f, 1}, {0.5f, 0.3f, 0.2f, 1}},
    {{0.6f, 0.6f, 0, 0}, {0.6f, 0.6f, 0, 1}, {0.6f, 0.6f, 0, 1}, {0.6f, 0.6f, 0, 1}},
    {{0.2f, 0.2f, 0.2f, 0}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}},
    // The 0.7 alpha is what lets the reflection show through the floor.
    {{0.2f, 0.2f, 0.2f, 0}, {0.5f, 0.5f, 0.5f, 0.7f}, {1, 1, 1, 0.7f}, {1, 1, 1, 0.7f}},
};

void setMaterialSets() {
    for (int set = 0; set < MAT_COUNT; ++set)
        materials[set] = MATERIAL_VALUES[set];
}

void applyMaterial(const float *emission, const float *diffuse, const float *ambient,
                   const float *specular, float shininess) {
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, shininess);
    glMaterialfv(GL_FRONT, GL_EMISSION, emission);
}

void applyMaterialSet(MaterialSet set) {
    const Material &m = materials[set];
    applyMaterial(m.emission, m.diffuse, m.ambient, m.specular, MATERIAL_SHININESS);
}
