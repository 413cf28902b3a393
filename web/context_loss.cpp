// A WebGL context the browser takes away (a GPU reset, a phone putting the tab away) and gives
// back: the walk stops drawing meanwhile and goes on where it was.
#include "web/context_loss.h"

#include "softgl/backend.h"
#include "web/glut_window.h"
#include "web/page_calls.h"
#include "web/xr.h"

#include <emscripten/html5.h>

namespace {

struct Context {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE watched = 0; // the canvas's context, made current again
    bool lost = false; // from the loss until the context is back and made again
};
Context context;

EM_BOOL onLost(int, const void *, void *) {
    context.lost = true;
    // A headset's layer dies with the context.
    endHeadset(false);
    page_contextLost();
    // Only a loss whose default is prevented is ever given back.
    return EM_TRUE;
}

EM_BOOL onRestored(int, const void *, void *) {
    emscripten_webgl_make_context_current(context.watched);
    softgl::backendRestore();
    context.lost = false;
    // The next frame draws as usual: the idle tick asks for it, a held tick draws every frame.
    page_contextRestored();
    return EM_TRUE;
}

} // namespace

void watchContext(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle) {
    context.watched = handle;
    emscripten_set_webglcontextlost_callback(CANVAS, nullptr, EM_FALSE, onLost);
    emscripten_set_webglcontextrestored_callback(CANVAS, nullptr, EM_FALSE, onRestored);
}

bool contextLost() { return context.lost; }
