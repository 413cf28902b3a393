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

// Emission alpha is never used: a lit vertex takes its alpha from the diffuse colour.
inline constexpr Material materials[MAT_COUNT] = {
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

void applyMaterial(const float *emission, const float *diffuse, const float *ambient,
                   const float *specular, float shininess);
// applyMaterial with the four vectors of one set and the scene's shininess.
void applyMaterialSet(MaterialSet set);
