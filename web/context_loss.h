// A WebGL context the browser takes away (a GPU reset, a phone putting the tab away) and gives
// back: the walk stops drawing meanwhile and goes on where it was.
#pragma once

#include <emscripten/html5_webgl.h>

// Listens for the canvas's context being lost and restored.
void watchContext(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context);
// True from the loss until the context is back and made again.
bool contextLost();
