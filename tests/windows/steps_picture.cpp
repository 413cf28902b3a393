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

bool runStep(const std::string &step) {
    const size_t eq = step.find('=');
    if (eq == std::string::npos) return false;
    const std::string name = step.substr(0, eq), value = step.substr(eq + 1);
    const int done = runProgramStep(name, value);
    if (done >= 0) return done == 1;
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
    for (int i = 1; i < argc; ++i)
        if (!runStep(argv[i])) {
            std::fprintf(stderr, "steps-picture: cannot do step %s\n", argv[i]);
            return 2;
        }
    return 0;
}
