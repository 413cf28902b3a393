// The command line: the program's own options, read before GLUT sees what is left.
#pragma once

#include "nav/camera.h"

// Exit status of a command line the program cannot use.
constexpr int EXIT_BAD_OPTION = 2;
// Result of readOptions when the program is to go on and open its window.
constexpr int OPTIONS_RUN = -1;

struct Options {
    const char *dataFolder; // --data DIR; null when the folder is to be looked up
    bool fullScreen;        // --fullscreen
    bool walk;              // --walk: start in walk mode
    int timeDemoFrames;     // --timedemo N; 0 when there is no time demo
    bool hasView;           // --view: the eye starts at view
    Camera view;
    // -geometry WxH+X+Y, read by glutInit: what it gives stands instead of the program's size
    // and place (the same parts glutInit takes from it).
    bool geometrySize;
    bool geometryPlace;
};

// Reads the program's options, each call from the defaults, and takes them out of argv, leaving
// GLUT's own X options (-display, -geometry, ...) in place for glutInit. --help and --version print
// and give status 0; an unknown option or a missing or bad value prints one line on standard error
// and gives EXIT_BAD_OPTION. OPTIONS_RUN when the program is to go on.
int readOptions(int *argc, char **argv);
// The options the last readOptions read: nothing set before it.
const Options &options();
