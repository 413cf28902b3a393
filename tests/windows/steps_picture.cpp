// The program's pictures after steps given on the command line, each through the callback GLUT
// would call, saved by the program's own F12 writer from the back buffer: built for Linux and
// for Windows alike, so the two programs' pictures at the same camera and tick can be compared.
//
//   steps-picture ticks=N | menu=V | key=C | special=K | mouse=DX,DY | shot=FILE.png ...
#include "app/callbacks.h"
#include "app/gl_state.h"
#include "app/paths.h"
#include "app/settings_file.h"
#include "app/startup.h"
#include "app/window.h"
#include "frame/screenshot.h"
#include "support/program_steps.h"

#include <GL/freeglut.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The step of its own: shot=FILE.png, F12's picture written to FILE.png.
bool ownStep(const std::string &name, const std::string &value) {
    if (name != "shot") return false;
    std::remove(value.c_str());
    requestScreenshot(value.c_str());
    onDisplay();
    FILE *written = std::fopen(value.c_str(), "rb");
    if (!written) return false;
    std::fclose(written);
    return true;
}

} // namespace

int main(int argc, char **argv) {
    glutInit(&argc, argv);
    // No one's own settings: the defaults, as with no settings file.
    useSettingsFile("/home/player/.config/super-vorandel/settings.ini");
    useDataFolder(nullptr);
    startProgram();
    // GLUT maps the window and draws its first frame before the ones that are kept.
    glutMainLoopEvent();
    onReshape(WINDOW_WIDTH, WINDOW_HEIGHT);
    return runSteps("steps-picture", argc, argv, ownStep);
}
