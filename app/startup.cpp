// The program's start-up after glutInit, shared by the program and the benchmark.
#include "app/startup.h"

#include "app/callbacks.h"
#include "app/gl_state.h"
#include "app/window.h"
#include "app/menu.h"
#include "scene/init.h"

void startProgram() {
    openWindow();
    registerCallbacks();
    createMenu();
    // Needs the window's GL context.
    initScene();
    initGlState(WINDOW_WIDTH, WINDOW_HEIGHT);
}
