// A WebGL context the browser takes away (a GPU reset, a phone putting the tab away) and gives
// back: the walk stops drawing meanwhile and goes on where it was.
#include "web/context_loss.h"

#include "softgl/backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE watched = 0;
bool lost = false;

EM_BOOL onLost(int, const void *, void *) {
    lost = true;
    EM_ASM({ Module.vorandelContextLost(); });
    // Only a loss whose default is prevented is ever given back.
    return EM_TRUE;
}

EM_BOOL onRestored(int, const void *, void *) {
    emscripten_webgl_make_context_current(watched);
    softgl::backendRestore();
    lost = false;
    // The next frame draws as usual: the idle tick asks for it, a held tick draws every frame.
    EM_ASM({ Module.vorandelContextRestored(); });
    return EM_TRUE;
}

} // namespace

void watchContext(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context) {
    watched = context;
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, onLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, onRestored);
}

bool contextLost() { return lost; }
