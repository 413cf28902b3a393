// Renders the program's icon: the hall from the start of the demo path, 256 x 256, written
// by the program's own screenshot code.
//
//   make-icon [out.png]      (default data/super-vorandel.png; needs a display)
#include "app/callbacks.h"
#include "app/gl_state.h"
#include "app/paths.h"
#include "app/startup.h"
#include "frame/demo_path.h"
#include "frame/screenshot.h"
#include "frame/tick.h"

#include <GL/freeglut.h>
#include <cstdio>

constexpr int ICON_SIZE = 256;
constexpr const char *DEFAULT_ICON_PATH = "data/super-vorandel.png";
// Ticks of animation before the picture, so flames and exhibits are caught mid-way.
constexpr int WARM_TICKS = 5;

int main(int argc, char **argv) {
    glutInit(&argc, argv);
    const char *path = argc > 1 ? argv[1] : DEFAULT_ICON_PATH;
    useDataFolder(nullptr);
    startProgram();
    followDemoPath(0, 1);
    for (int tick = 0; tick < WARM_TICKS; ++tick)
        onIdle();
    // GLUT maps the window and draws its first frame before the one that is kept.
    glutMainLoopEvent();
    // A square view in the window's lower-left corner, where the screenshot reads it.
    onReshape(ICON_SIZE, ICON_SIZE);
    std::remove(path);
    requestScreenshot(path);
    onDisplay();
    FILE *written = std::fopen(path, "rb");
    if (!written) return 1;
    std::fclose(written);
    return 0;
}
