// The six material sets of the scene and the routine that hands one to OpenGL.
#include "scene/materials.h"

#include <GL/gl.h>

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
