// The desktop program's pictures that the browser build is compared with: the real program's
// start-up in a 640 x 480 window, then steps given on the command line, each through the same
// callback the desktop's GLUT would call, and pictures of the window as the X server shows it.
//
//   web-reference ticks=N | menu=V | key=C | special=K | mouse=DX,DY | view=X,Y,Z,YAW,PITCH |
//                 shot=FILE.ppm ...
#include "app/callbacks.h"
#include "app/gl_state.h"
#include "app/window.h"
#include "app/startup.h"
#include "nav/view.h"
#include "support/program_steps.h"
#include "support/x_probe.h"

#include <GL/freeglut.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool writePpm(const std::string &path, const std::vector<unsigned char> &rgb) {
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::fprintf(file, "P6\n%d %d\n255\n", WINDOW_WIDTH, WINDOW_HEIGHT);
    const bool written = std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
    return std::fclose(file) == 0 && written;
}

// The window's first events (map, reshape) as the main loop would deliver them.
void settleWindow() {
    for (int i = 0; i < 20; ++i)
        glutMainLoopEvent();
}

// Its own steps: view=X,Y,Z,YAW,PITCH, and shot=FILE.ppm, the window read back.
bool ownStep(const std::string &name, const std::string &value) {
    if (name == "view") {
        // As --view puts it, read with the option's checks.
        Camera eye{};
        std::string why;
        if (!readView(value.c_str(), &eye, &why)) return false;
        placeCamera(eye);
        return true;
    }
    if (name != "shot") return false;
    onDisplay();
    glFinish();
    settleWindow();
    return writePpm(value, grabScreen(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT));
}

} // namespace

int main(int argc, char **argv) {
    // Its own X server: no other window can cover this one while it is read back.
    usePrivateDisplay();
    glutInit(&argc, argv);
    startProgram();
    settleWindow();
    onReshape(WINDOW_WIDTH, WINDOW_HEIGHT);
    return runSteps("web-reference", argc, argv, ownStep);
}
