// The program's start-up after glutInit, shared by the program and the benchmark.
#include "app/startup.h"

#include "app/callbacks.h"
#include "app/desktop_window.h"
#include "app/gl_state.h"
#include "app/options.h"
#include "app/window.h"
#include "app/window_status.h"
#include "app/menu.h"
#include "app/settings.h"
#include "assets/pictures_ahead.h"
#include "assets/textures.h"
#include "frame/compose.h"
#include "scene/init.h"
#include "sound/sound.h"

namespace {

// display.antialias: auto asks for what the display mode asks, with no call of its own.
void openWindowAsSet(GlutGeometry given) {
    switch (settingChoice(SET_DISPLAY_ANTIALIAS)) {
    case ANTIALIAS_OFF: openWindowWithSamples(0, given); break;
    case ANTIALIAS_2: openWindowWithSamples(2, given); break;
    case ANTIALIAS_4: openWindowWithSamples(4, given); break;
    default: openWindow(given); break;
    }
}

} // namespace

void startProgram() {
    readTexturesAhead();
    openWindowAsSet({options().geometrySize, options().geometryPlace});
    nameWindow();
    registerCallbacks();
    watchWindowStatus(onAppIdle);
    createMenu();
    watchMenuStatus();
    // Needs the window's GL context.
    initScene();
    initGlState(WINDOW_WIDTH, WINDOW_HEIGHT);
}

void startSoundOfHall() {
    SoundSources sources{};
    sources.torchCount = TORCH_COUNT;
    for (int t = 0; t < TORCH_COUNT; ++t) {
        const TorchFlame flame = torchFlame(t);
        sources.torches[t] = {flame.x, flame.y, flame.z};
    }
    startSound(sources);
}
