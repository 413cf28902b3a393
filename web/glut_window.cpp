// GLUT's window and loop on the page: the canvas as the window, its WebGL 2 context, the size it
// follows, and the browser's animation frames as the main loop.
#include "softgl/backend.h"
#include "softgl/gl_entry.h"
#include "web/a11y.h"
#include "web/context_loss.h"
#include "web/glut_input.h"
#include "web/glut_window.h"
// freeglut's standard part and the extensions the program calls (GLUT_FULL_SCREEN).
#include "web/include/GL/freeglut.h"
#include "web/page_calls.h"
#include "web/render_scale.h"
#include "web/test_hooks.h"
#include "web/view_address.h"
#include "web/xr.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <string>

namespace {

// The first frames, marked on the page's timeline.
constexpr int MARKED_FRAMES = 3;

struct Window {
    void (*display)() = nullptr;         // draws a frame
    void (*idle)() = nullptr;            // the tick, once a frame
    void (*reshape)(int, int) = nullptr; // told the drawing buffer's size when it changes
    unsigned int displayMode = GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH; // what the context gets
    int width = 0, height = 0; // the drawing buffer, in device pixels
    bool reshapeDue = true;    // the program has not yet heard the size
    bool redisplayDue = true;  // a frame was asked for
    // -1: the tick runs every frame; otherwise that many ticks run before the first frame and no
    // more (a test's page, so pictures can be compared at a known tick).
    int heldTicks = -1;
    int benchFrames = 0;     // frames still to time back to back (tools/web-bench)
    int framesDrawn = 0;     // frames drawn, counted up to MARKED_FRAMES
    double lastFrameAt = -1; // when the last animation frame began, in ms; -1 before the first
};
Window window;

// The drawing buffer's size: the device's pixels, or a share of them (display.render_scale).
bool devicePixels(double cssWidth, double cssHeight, int *width, int *height) {
    const double ratio = canvasPixelRatio();
    *width = static_cast<int>(cssWidth * ratio + 0.5);
    *height = static_cast<int>(cssHeight * ratio + 0.5);
    return *width > 0 && *height > 0;
}

// The canvas fills the page; its drawing buffer follows, and the program hears it as a reshape.
void followCanvasSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
    int width, height;
    if (!devicePixels(cssWidth, cssHeight, &width, &height)) return;
    if (width != window.width || height != window.height) {
        emscripten_set_canvas_element_size(CANVAS, width, height);
        window.width = width;
        window.height = height;
        window.reshapeDue = true;
    }
    if (!window.reshapeDue) return;
    window.reshapeDue = false;
    if (window.reshape)
        window.reshape(window.width, window.height);
    else
        softgl_glViewport(0, 0, window.width, window.height);
    window.redisplayDue = true;
}

double now() { return emscripten_get_now(); }

// Waits until WebGL has finished drawing: reading a pixel back cannot happen any sooner.
void waitForDrawing() {
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

// Milliseconds per frame: the program's tick and display, the part of it spent before WebGL
// takes over, and the cheapest frame (the same buffers cleared), each read back to finish.
void runBenchmark() {
    // The first frame uploads the textures' use and the lists' vertices: not what is measured.
    window.display();
    waitForDrawing();
    const int frames = window.benchFrames;
    double submitted = 0;
    const int drawsBefore = softgl::backendDrawCount();
    const double start = now();
    for (int i = 0; i < frames; ++i) {
        const double before = now();
        if (window.idle) window.idle();
        window.display();
        submitted += now() - before;
        waitForDrawing();
    }
    const double frameMs = (now() - start) / frames;
    const int draws = (softgl::backendDrawCount() - drawsBefore) / frames;
    const double floorStart = now();
    for (int i = 0; i < frames; ++i) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        waitForDrawing();
    }
    const double floorMs = (now() - floorStart) / frames;
    std::printf("web_frame_ms %.3f submit_ms %.3f floor_ms %.3f draws %d\n", frameMs,
                submitted / frames, floorMs, draws);
    window.benchFrames = 0;
}

void frame() {
    // Nothing moves and nothing is drawn until the context is back; in a headset, its session's
    // frames tick and draw (web/xr.cpp).
    if (contextLost() || headsetOn()) return;
    // Held ticks keep every picture of a test's page at the size it asked for.
    const double startedAt = now();
    if (window.heldTicks < 0 && window.lastFrameAt >= 0)
        noteFrameInterval((startedAt - window.lastFrameAt) / 1000.0);
    window.lastFrameAt = startedAt;
    testSlowFrame();
    followCanvasSize();
    if (window.benchFrames > 0 && window.display) runBenchmark();
    if (window.heldTicks < 0) {
        if (window.idle) window.idle();
    } else {
        // Held: nothing moves by itself, so each frame is drawn anew for whoever looks.
        window.redisplayDue = true;
    }
    if (window.redisplayDue && window.display) {
        window.redisplayDue = false;
        window.display();
        // The first frames, marked on the page's timeline (start-up time, tools/web-bench).
        if (window.framesDrawn < MARKED_FRAMES)
            page_mark(("vorandel-frame-" + std::to_string(++window.framesDrawn)).c_str());
    }
    keepViewInAddress();
    announceModeChanges();
}

// The walk has ended: no more frames, and no event reaches the program any more.
void stopAtExit() {
    endHeadset(true);
    emscripten_cancel_main_loop();
    emscripten_html5_remove_all_event_listeners();
    letPointerGo();
}

} // namespace

void tickAsFrameDoes() {
    if (window.heldTicks < 0 && window.idle) window.idle();
}

void displayOnce() {
    if (window.display) window.display();
}

void windowSizeDue() { window.reshapeDue = true; }

bool windowMultisampled() { return (window.displayMode & GLUT_MULTISAMPLE) != 0; }

extern "C" {

void web_glutInit(int *, char **) {
    page_mark("vorandel-main");
    window.heldTicks = testHeldTicks();
    window.benchFrames = page_benchFrames();
    std::atexit(stopAtExit);
}
void web_glutInitDisplayMode(unsigned int mode) { window.displayMode = mode; }
// The browser grants its own count of samples; only whether to sample at all is asked.
void web_glutSetOption(GLenum, int) {}
void web_glutInitWindowSize(int, int) {}
void web_glutInitWindowPosition(int, int) {}

int web_glutCreateWindow(const char *title) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The program never reads destination alpha; an opaque canvas keeps the page from showing
    // through where the floor blends.
    attributes.alpha = EM_FALSE;
    attributes.depth = (window.displayMode & GLUT_DEPTH) != 0;
    attributes.stencil = (window.displayMode & GLUT_STENCIL) != 0;
    // Mesa grants the desktop window four samples a pixel; the browser's multisampling matches.
    attributes.antialias = (window.displayMode & GLUT_MULTISAMPLE) != 0;
    // Asked first for a context that is not drawn in software; refused, any context will do,
    // and the page says the walk may be slow.
    attributes.failIfMajorPerformanceCaveat = EM_TRUE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(CANVAS, &attributes);
    const bool refused = context <= 0;
    if (refused) {
        attributes.failIfMajorPerformanceCaveat = EM_FALSE;
        context = emscripten_webgl_create_context(CANVAS, &attributes);
    }
    if (context <= 0) {
        page_noWebGl();
        std::exit(1);
    }
    emscripten_webgl_make_context_current(context);
    softgl::backendInit();
    watchContext(context);
    page_checkRenderer(refused);
    emscripten_set_window_title(title);
    followCanvasSize();
    listenForInput();
    offerHeadset();
    return 1;
}

void web_glutSetWindowTitle(const char *title) { emscripten_set_window_title(title); }
void web_glutDisplayFunc(void (*f)()) { window.display = f; }
void web_glutIdleFunc(void (*f)()) { window.idle = f; }
void web_glutReshapeFunc(void (*f)(int, int)) { window.reshape = f; }

void web_glutMainLoop() {
    page_mark("vorandel-main-loop");
    window.reshapeDue = true;
    for (int tick = 0; tick < window.heldTicks; ++tick)
        if (window.idle) window.idle();
    emscripten_set_main_loop(frame, 0, EM_TRUE);
}

void web_glutPostRedisplay() { window.redisplayDue = true; }
// The browser shows the drawing buffer when the frame's callback returns.
void web_glutSwapBuffers() {}
void web_glutReshapeWindow(int, int) {}

int web_glutGet(GLenum query) {
    switch (query) {
    case GLUT_WINDOW_WIDTH: return window.width;
    case GLUT_WINDOW_HEIGHT: return window.height;
    case GLUT_WINDOW_CURSOR: return currentCursor();
    case GLUT_ELAPSED_TIME: return static_cast<int>(emscripten_get_now());
    case GLUT_SCREEN_WIDTH: return page_screenWidth();
    case GLUT_SCREEN_HEIGHT: return page_screenHeight();
    case GLUT_FULL_SCREEN: return page_fullScreenOn();
    default: return 0;
    }
}

// Full screen for the whole page (the canvas follows); the menu's click makes it allowed.
void web_glutFullScreen() { page_fullScreen(); }
void web_glutLeaveFullScreen() { page_leaveFullScreen(); }

} // extern "C"
