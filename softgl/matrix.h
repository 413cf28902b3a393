// 4 x 4 matrices kept column-major, as GL keeps them: products, points, normals and the GL 1.1
// transforms.
#pragma once

namespace softgl {

struct Mat4 {
    float m[16];
};

constexpr Mat4 IDENTITY = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

Mat4 multiply(const Mat4 &a, const Mat4 &b);
void transformPoint(const Mat4 &a, const float in[4], float out[4]);
// The inverse transpose of the upper 3 x 3, which is how GL carries normals to eye space.
void normalMatrix(const Mat4 &a, float out[9]);
void transformNormal(const float normals[9], const float in[3], float out[3]);

Mat4 rotation(float angleDegrees, float x, float y, float z);
Mat4 translation(float x, float y, float z);
Mat4 scaling(float x, float y, float z);
Mat4 orthographic(double l, double r, double b, double t, double n, double f);
Mat4 frustum(double l, double r, double b, double t, double n, double f);

} // namespace softgl
