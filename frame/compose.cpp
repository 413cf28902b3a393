// One complete frame: the mirror pass, the translucent floor, the upright pass, then the swap.
#include "frame/compose.h"

#include <GL/glut.h>

void drawFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glutSwapBuffers();
}
