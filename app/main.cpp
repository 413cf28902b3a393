// Entry: reads the options, opens the window, registers the callbacks, builds the scene and runs
// the main loop.
#include "app/options.h"
#include "app/paths.h"
#include "app/startup.h"
#include "app/timedemo.h"

#include <GL/glut.h>

int main(int argc, char **argv) {
    // Before glutInit, so that --help, --version and a bad option need no display.
    const int status = readOptions(&argc, argv);
    if (status != OPTIONS_RUN) return status;
    glutInit(&argc, argv);
    useDataFolder(options.dataFolder);
    startProgram();
    if (options.fullScreen) glutFullScreen();
    if (options.timeDemoFrames > 0) startTimeDemo(options.timeDemoFrames);
    glutMainLoop();
    return 0;
}
