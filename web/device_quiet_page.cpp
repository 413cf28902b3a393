// The page's sound libraries print nothing of their own: Emscripten's OpenAL keeps no log and
// there is no ALSA, so nothing needs quieting (web/device_page.cpp never asks).
#include "sound/device_quiet.h"

void quietSoundLibraries() {}
