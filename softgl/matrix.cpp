// 4 x 4 matrices kept column-major, as GL keeps them: products, points, normals and the GL 1.1
// transforms.
#include "softgl/matrix.h"

#include <cmath>

namespace softgl {

// Builds, combines and applies matrices whose element (row, col) sits at m[col * 4 + row]. Points
// are column vectors, so multiply(a, b) applies b first, then a. Normals go through normalMatrix
// once per matrix, then transformNormal once per normal. The builders return new matrices and
// touch no shared state; combining them is left to the caller.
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

// Every row reads all of in, so out must be a separate array. There is no divide by w.
void transformPoint(const Mat4 &a, const float in[4], float out[4]) {
    for (int row = 0; row < 4; ++row)
        out[row] =
            a.m[row] * in[0] + a.m[4 + row] * in[1] + a.m[8 + row] * in[2] + a.m[12 + row] * in[3];
}

void normalMatrix(const Mat4 &a, float out[9]) {
    const float *m = a.m;
    // Cofactors of the top row, used both for the determinant and as the result's top row.
    const float c00 = m[5] * m[10] - m[9] * m[6], c01 = m[9] * m[2] - m[1] * m[10],
                c02 = m[1] * m[6] - m[5] * m[2];
    const float det = m[0] * c00 + m[4] * c01 + m[8] * c02;
    // A singular matrix yields all-zero normals instead of infinities. For a scale of (2, 1, 1)
    // det is 2, so out[0] is 0.5 and out[4] is 1.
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

// Needs in and out apart, and does not renormalise: a uniform scale of 2 leaves unit normals at
// length 0.5.
void transformNormal(const float n[9], const float in[3], float out[3]) {
    for (int r = 0; r < 3; ++r)
        out[r] = n[r] * in[0] + n[3 + r] * in[1] + n[6 + r] * in[2];
}

Mat4 rotation(float angleDegrees, float x, float y, float z) {
    const float length = std::sqrt(x * x + y * y + z * z);
    // A zero axis has no direction to normalise, so it means no rotation.
    if (length == 0.0f) return IDENTITY;
    x /= length, y /= length, z /= length;
    const float a = angleDegrees * static_cast<float>(M_PI / 180.0);
    const float s = std::sin(a), c = std::cos(a), t = 1.0f - c;
    // Written column by column: 90 degrees about z has s = 1, c = 0, making the first column (0,
    // 1, 0), so +x turns to +y.
    return {{t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0, t * x * y - s * z,
             t * y * y + c, t * y * z + s * x, 0, t * x * z + s * y, t * y * z - s * x,
             t * z * z + c, 0, 0, 0, 0, 1}};
}

Mat4 translation(float x, float y, float z) {
    Mat4 t = IDENTITY;
    t.m[12] = x, t.m[13] = y, t.m[14] = z;
    return t;
}

Mat4 scaling(float x, float y, float z) {
    Mat4 s = IDENTITY;
    s.m[0] = x, s.m[5] = y, s.m[10] = z;
    return s;
}

Mat4 orthographic(double l, double r, double b, double t, double n, double f) {
    Mat4 o = IDENTITY;
    o.m[0] = static_cast<float>(2.0 / (r - l));
    o.m[5] = static_cast<float>(2.0 / (t - b));
    // Negative because the eye looks down -z: z = -n lands on -1 and z = -f on 1. Opposite bounds
    // must differ.
    o.m[10] = static_cast<float>(-2.0 / (f - n));
    o.m[12] = static_cast<float>(-(r + l) / (r - l));
    o.m[13] = static_cast<float>(-(t + b) / (t - b));
    o.m[14] = static_cast<float>(-(f + n) / (f - n));
    return o;
}

Mat4 frustum(double l, double r, double b, double t, double n, double f) {
    // Starts from zeros, not the identity, because m[15] must be 0 for w to be exactly -z.
    Mat4 p = {};
    p.m[0] = static_cast<float>(2 * n / (r - l));
    p.m[5] = static_cast<float>(2 * n / (t - b));
    p.m[8] = static_cast<float>((r + l) / (r - l));
    p.m[9] = static_cast<float>((t + b) / (t - b));
    p.m[10] = static_cast<float>(-(f + n) / (f - n));
    p.m[11] = -1.0f;
    // With n = 1 and f = 3, m[10] is -2 and m[14] is -3: z = -1 gives -1 / 1 = -1, and z = -3
    // gives 3 / 3 = 1.
    p.m[14] = static_cast<float>(-2 * f * n / (f - n));
    return p;
}

} // namespace softgl
