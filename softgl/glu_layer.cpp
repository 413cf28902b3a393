// The GLU calls the program makes, on the layer: projections, mipmaps, the cylinder.
#include "softgl/backend.h"
#include "softgl/gl_entry.h"

#include <GL/glu.h>
#include <cmath>

// Expresses the GLU calls as layer calls, so the projection and view helpers multiply onto the
// current matrix instead of replacing it. The quadric only carries settings between calls: it is
// heap allocated by softgl_gluNewQuadric, must be live for the setters and the cylinder, and ends
// with softgl_gluDeleteQuadric. The cylinder emits immediate-mode strips, so it is drawn under the
// state and matrices of the moment.
struct GLUquadric {
    GLenum drawStyle = GLU_FILL;
    GLenum normals = GLU_SMOOTH;
};

extern "C" {

void softgl_gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    // Dividing by 360 halves the full vertical angle and converts it to radians: fovy 90 with
    // zNear 1 gives tan 45° = 1, so aspect 2 spans -2 to 2 across.
    const double top = zNear * std::tan(fovy * M_PI / 360.0);
    softgl_glFrustum(-top * aspect, top * aspect, -top, top, zNear, zFar);
}

void softgl_gluOrtho2D(GLdouble l, GLdouble r, GLdouble b, GLdouble t) {
    softgl_glOrtho(l, r, b, t, -1.0, 1.0);
}

void softgl_gluLookAt(GLdouble ex, GLdouble ey, GLdouble ez, GLdouble cx, GLdouble cy, GLdouble cz,
                      GLdouble ux, GLdouble uy, GLdouble uz) {
    double f[3] = {cx - ex, cy - ey, cz - ez};
    // The eye and the centre must differ, or this length is zero and the division has no direction
    // to give.
    const double fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    for (double &v : f)
        v /= fl;
    // Forward cross up points right; up need not be unit length or perpendicular, but must not be
    // parallel to the view direction.
    double s[3] = {f[1] * uz - f[2] * uy, f[2] * ux - f[0] * uz, f[0] * uy - f[1] * ux};
    const double sl = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    for (double &v : s)
        v /= sl;
    // Already unit length, since s and f are perpendicular unit vectors.
    const double u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2],
                         s[0] * f[1] - s[1] * f[0]};
    // Column-major, so s, u and -f form the rows; negating f puts the view direction along -z.
    const GLfloat m[16] = {float(s[0]),
                           float(u[0]),
                           float(-f[0]),
                           0,
                           float(s[1]),
                           float(u[1]),
                           float(-f[1]),
                           0,
                           float(s[2]),
                           float(u[2]),
                           float(-f[2]),
                           0,
                           0,
                           0,
                           0,
                           1};
    softgl_glMultMatrixf(m);
    // Multiplied last, so it acts on points first: the eye moves to the origin before the
    // rotation.
    softgl_glTranslated(-ex, -ey, -ez);
}

// Level 0 as given; WebGL makes the smaller levels itself (every picture here is a power of two).
GLint softgl_gluBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height,
                               GLenum format, GLenum type, const void *data) {
    softgl_glTexImage2D(target, 0, internalFormat, width, height, 0, format, type, data);
    // A power of two shares no bit with its predecessor: 64 & 63 is 0, while 96 & 95 is 64.
    const bool powerOfTwo = (width & (width - 1)) == 0 && (height & (height - 1)) == 0;
    GLint texture = 0;
    softgl_glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    if (powerOfTwo) softgl::backendGenerateMipmap(static_cast<GLuint>(texture));
    return 0;
}

GLUquadric *softgl_gluNewQuadric() { return new GLUquadric; }
void softgl_gluDeleteQuadric(GLUquadric *quadric) { delete quadric; }
void softgl_gluQuadricDrawStyle(GLUquadric *quadric, GLenum style) { quadric->drawStyle = style; }
void softgl_gluQuadricNormals(GLUquadric *quadric, GLenum normals) { quadric->normals = normals; }

// Stacks of quad strips along +z, each slice's corners at (r sin a, r cos a) with a from 0,
// smooth normals pointing out: the cylinder as GLU builds it.
void softgl_gluCylinder(GLUquadric *quadric, GLdouble base, GLdouble top, GLdouble height,
                        GLint slices, GLint stacks) {
    // Also keeps the divisions by stacks and slices below away from zero.
    if (slices < 2 || stacks < 1) return;
    // The normal's tilt along z: base 2, top 1, height 1 gives slope 1, and normalLength √2 brings
    // the normal back to unit length.
    const double slope = (base - top) / height;
    const double normalLength = std::sqrt(1.0 + slope * slope);
    for (int j = 0; j < stacks; ++j) {
        // Adjacent stacks evaluate the same expression at their shared ring, so their edges meet
        // exactly.
        const double z[2] = {j * height / stacks, (j + 1) * height / stacks};
        const double r[2] = {base - (base - top) * j / stacks,
                             base - (base - top) * (j + 1) / stacks};
        softgl_glBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= slices; ++i) {
            // The last corner reuses angle 0 because sin(2π) rounds to slightly off zero; four
            // slices run 0, 90, 180, 270, 0 degrees.
            const double a = (i == slices ? 0 : i) * 2.0 * M_PI / slices;
            const double s = std::sin(a), c = std::cos(a);
            if (quadric->normals != GLU_NONE)
                softgl_glNormal3f(float(s / normalLength), float(c / normalLength),
                                  float(slope / normalLength));
            // No texture coordinates: the program never asks the quadric for them.
            for (int k = 0; k < 2; ++k)
                softgl_glVertex3f(float(r[k] * s), float(r[k] * c), float(z[k]));
        }
        softgl_glEnd();
    }
}

} // extern "C"
