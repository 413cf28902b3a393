// Entry: reads the options, opens the window, registers the callbacks, builds the scene and runs
// the main loop.
#include "app/devices_later.h"
#include "app/full_screen.h"
#include "app/options.h"
#include "app/paths.h"
#include "app/settings_file.h"
#include "app/settings_effects.h"
#include "app/startup.h"
#include "app/timedemo.h"
#include "frame/clock.h"
#include "nav/camera.h"
#include "nav/walk.h"

#include <GL/glut.h>

int main(int argc, char **argv) {
    // First, so that --help and a bad option speak the environment's language.
    startLanguage();
    // Before glutInit, so that --help, --version and a bad option need no display.
    const int status = readOptions(&argc, argv);
    if (status != OPTIONS_RUN) return status;
    loadSettings();
    glutInit(&argc, argv);
    useDataFolder(options().dataFolder);
    startProgram();
    // Before the settings and --walk, so that walk mode stands the walker where the view is.
    if (options().hasView) placeCamera(options().view);
    applySettingsAtStart();
    startDevicesAfterFirstFrame();
    if (options().fullScreen) setFullScreen(true);
    // The time demo follows its own path in ghost mode, so it outranks --walk and walk.start.
    if (options().timeDemoFrames > 0)
        startTimeDemo(options().timeDemoFrames);
    else if (options().walk)
        enterWalkMode(programSeconds());
    glutMainLoop();
    return 0;
}
