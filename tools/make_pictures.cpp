// Renders the pictures of the running program that the README shows (docs/start-view.png and
// the rest), with the program's own start-up, callbacks and PNG writer: each picture a place to
// stand and the commands given before it.
//
//   make-pictures [folder]      (default docs; needs a display)
#include "app/callbacks.h"
#include "app/gl_state.h"
#include "app/menu.h"
#include "app/paths.h"
#include "app/settings_file.h"
#include "app/startup.h"
#include "frame/screenshot.h"
#include "frame/tick.h"
#include "nav/camera.h"

#include <GL/freeglut.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char *DEFAULT_PICTURE_FOLDER = "docs";
constexpr int PICTURE_WIDTH = 640;
constexpr int PICTURE_HEIGHT = 480;
// Ticks of animation before the pictures, so flames and exhibits are caught mid-way.
constexpr int WARM_TICKS = 5;

enum PictureMode { PLAIN, WITH_HELP, WITH_SETTINGS, WIREFRAME };

struct PictureView {
    const char *name;
    Camera eye;
    PictureMode mode;
};

// clang-format off
const PictureView PICTURE_VIEWS[] = {
    // Where the program starts.
    {"start-view", {0.0f, 1.5f, 8.0f, 0.0f, 0.0f}, PLAIN},
    // Down at the floor, which mirrors the dais, the cross, the columns and the sky.
    {"reflection", {0.0f, 1.5f, 12.0f, 0.0f, -15.0f}, PLAIN},
    // Close to the right-hand torch, square on.
    {"torch", {5.9f, 2.0f, -9.5f, 309.2f, 0.0f}, PLAIN},
    // The start with F1's help and figures over it.
    {"overlay", {0.0f, 1.5f, 8.0f, 0.0f, 0.0f}, WITH_HELP},
    // The start with F2's settings panel over it.
    {"settings", {0.0f, 1.5f, 8.0f, 0.0f, 0.0f}, WITH_SETTINGS},
    // The start as lines, looking a little up so the galleries show.
    {"wireframe", {0.0f, 1.5f, 8.0f, 0.0f, 10.0f}, WIREFRAME},
};
// clang-format on

// Puts the program in the mode through its own key and menu callbacks, or back out of it.
void setMode(PictureMode mode, bool on) {
    switch (mode) {
    case PLAIN: break;
    case WITH_HELP: onAppSpecialKey(GLUT_KEY_F1, 0, 0); break;
    case WITH_SETTINGS: onAppSpecialKey(GLUT_KEY_F2, 0, 0); break;
    case WIREFRAME: onMenu(on ? MENU_WIREFRAME : MENU_FILLED); break;
    }
}

} // namespace

int main(int argc, char **argv) {
    glutInit(&argc, argv);
    // The panel shows the settings file's path: the same in every picture, whoever makes it.
    useSettingsFile("/home/player/.config/super-vorandel/settings.ini");
    const std::string folder = argc > 1 ? argv[1] : DEFAULT_PICTURE_FOLDER;
    useDataFolder(nullptr);
    startProgram();
    for (int tick = 0; tick < WARM_TICKS; ++tick)
        onIdle();
    // GLUT maps the window and draws its first frame before the ones that are kept.
    glutMainLoopEvent();
    onReshape(PICTURE_WIDTH, PICTURE_HEIGHT);
    for (const PictureView &view : PICTURE_VIEWS) {
        const std::string path = folder + "/" + view.name + ".png";
        std::remove(path.c_str());
        setMode(view.mode, true);
        placeCamera(view.eye);
        requestScreenshot(path.c_str());
        onDisplay();
        setMode(view.mode, false);
        FILE *written = std::fopen(path.c_str(), "rb");
        if (!written) return 1;
        std::fclose(written);
    }
    return 0;
}
