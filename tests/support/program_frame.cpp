// The frame as the program draws it at the camera, in a window of the given size.
#include "support/program_frame.h"

#include "app/gl_state.h"
#include "frame/compose.h"
#include "nav/camera.h"
#include "support/gl_test.h"

#include <GL/gl.h>

void prepareProgramFrame(int width, int height) {
    onReshape(width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    applyViewTransform();
}

std::vector<unsigned char> programFrame(int width, int height) {
    prepareProgramFrame(width, height);
    drawFrame();
    return readBackPixels(0, 0, width, height);
}
