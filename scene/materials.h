// The six material sets of the scene and the routine that hands one to OpenGL.
#pragma once

enum MaterialSet {
    MAT_BLACK,
    MAT_GREY,
    MAT_BROWN,
    MAT_YELLOW,
    MAT_WHITE,
    MAT_WHITE_TRANSLUCENT,
    MAT_COUNT
};

struct Material {
    float emission[4];
    float diffuse[4];
    float ambient[4];
    float specular[4];
};

constexpr float MATERIAL_SHININESS = 10.0f;

extern Material materials[MAT_COUNT];

void setMaterialSets();
void applyMaterial(const float *emission, const float *diffuse, const float *ambient,
                   const float *specular, float shininess);
// applyMaterial with the four vectors of one set and the scene's shininess.
void applyMaterialSet(MaterialSet set);
