// What the X server itself shows: the real pointer, the cursor, the swaps that reached a window,
// and a private X server for tests that must own the pointer.
#include "support/x_probe.h"

// gtest first: Xlib's macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// The test binary does not link the X libraries itself; freeglut has them loaded already.
template <typename F> static F xFunction(const char *library, const char *name) {
    void *handle = dlopen(library, RTLD_NOW | RTLD_GLOBAL);
    void *symbol = handle ? dlsym(handle, name) : nullptr;
    if (!symbol) ADD_FAILURE() << "cannot find " << name << " in " << library;
    return reinterpret_cast<F>(symbol);
}

#define X11_FN(name) xFunction<decltype(&name)>("libX11.so.6", #name)

static const char *PRIVATE_DISPLAY_VARIABLE = "VORANDEL_PRIVATE_DISPLAY";
static pid_t privateServer = 0;

static void stopPrivateServer() {
    if (privateServer > 0) {
        kill(privateServer, SIGTERM);
        waitpid(privateServer, nullptr, 0);
    }
}

void usePrivateDisplay() {
    // A death-test child re-runs the test: it joins the server its parent started.
    if (const char *display = getenv(PRIVATE_DISPLAY_VARIABLE)) {
        setenv("DISPLAY", display, 1);
        return;
    }
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    privateServer = fork();
    if (privateServer == 0) {
        // The server goes with the test process, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", "-noreset", static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    atexit(stopPrivateServer);
    const std::string display = ":" + number;
    setenv(PRIVATE_DISPLAY_VARIABLE, display.c_str(), 1);
    setenv("DISPLAY", display.c_str(), 1);
}

static Display *probeDisplay() {
    static Display *display = X11_FN(XOpenDisplay)(nullptr);
    return display;
}

// A round trip on GLUT's connection: its own requests (warps, cursors) have been carried out.
static void syncWithGlut() {
    if (glXGetCurrentContext()) glutGet(GLUT_WINDOW_X);
}

PointerPosition queryPointer() {
    syncWithGlut();
    Display *display = probeDisplay();
    Window root = X11_FN(XDefaultRootWindow)(display), child;
    int rootX = -1, rootY = -1, winX, winY;
    unsigned int mask;
    X11_FN(XQueryPointer)(display, root, &root, &child, &rootX, &rootY, &winX, &winY, &mask);
    return {rootX, rootY};
}

// The fixes extension's cursor image, declared here so that only its run-time library is needed.
struct CursorImage {
    short x, y;
    unsigned short width, height;
    unsigned short xhot, yhot;
    unsigned long cursor_serial;
    unsigned long *pixels; // ARGB, one per long
};
extern "C" CursorImage *XFixesGetCursorImage(Display *);

bool cursorHidden() {
    syncWithGlut();
    CursorImage *image = xFunction<decltype(&XFixesGetCursorImage)>(
        "libXfixes.so.3", "XFixesGetCursorImage")(probeDisplay());
    if (!image) return false;
    bool hidden = true;
    for (int i = 0; i < image->width * image->height; ++i)
        if (image->pixels[i] >> 24) hidden = false;
    X11_FN(XFree)(image);
    return hidden;
}

std::vector<unsigned char> grabScreen(int x, int y, int width, int height) {
    Display *display = probeDisplay();
    std::vector<unsigned char> rgb;
    XImage *image = X11_FN(XGetImage)(display, X11_FN(XDefaultRootWindow)(display), x, y,
                                      static_cast<unsigned>(width), static_cast<unsigned>(height),
                                      AllPlanes, ZPixmap);
    if (!image) return rgb;
    rgb.reserve(static_cast<size_t>(width) * height * 3);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            rgb.push_back(static_cast<unsigned char>((pixel & image->red_mask) >> 16));
            rgb.push_back(static_cast<unsigned char>((pixel & image->green_mask) >> 8));
            rgb.push_back(static_cast<unsigned char>(pixel & image->blue_mask));
        }
    XDestroyImage(image);
    return rgb;
}

// The damage extension's client side, declared here so that only its run-time library is needed.
typedef XID Damage;
struct DamageNotify {
    int type;
    unsigned long serial;
    Bool send_event;
    Display *display;
    Drawable drawable;
    Damage damage;
    int level;
    Bool more;
    Time timestamp;
    XRectangle area;
    XRectangle geometry;
};
constexpr int DAMAGE_REPORT_RAW_RECTANGLES = 0;
extern "C" {
Bool XDamageQueryExtension(Display *, int *, int *);
Damage XDamageCreate(Display *, Drawable, int);
}
#define XDAMAGE_FN(name) xFunction<decltype(&name)>("libXdamage.so.1", #name)

static int damageEventBase = 0;
static Window countedWindow = 0;

static void drainDamage(double *area) {
    Display *display = probeDisplay();
    X11_FN(XSync)(display, False);
    XEvent event;
    while (X11_FN(XPending)(display)) {
        X11_FN(XNextEvent)(display, &event);
        if (event.type != damageEventBase) continue;
        const DamageNotify &damage = reinterpret_cast<const DamageNotify &>(event);
        if (area) *area += static_cast<double>(damage.area.width) * damage.area.height;
    }
}

static void watchDamage(Window window) {
    Display *display = probeDisplay();
    int errorBase = 0;
    ASSERT_TRUE(XDAMAGE_FN(XDamageQueryExtension)(display, &damageEventBase, &errorBase));
    if (window != countedWindow)
        XDAMAGE_FN(XDamageCreate)(display, window, DAMAGE_REPORT_RAW_RECTANGLES);
    countedWindow = window;
}

void startCountingSwaps() {
    watchDamage(glXGetCurrentDrawable());
    glFinish();
    glutGet(GLUT_WINDOW_X);
    drainDamage(nullptr);
}

void startCountingRepaints(unsigned long window) {
    watchDamage(window);
    drainDamage(nullptr);
}

double repaintsCounted(int width, int height) {
    double area = 0.0;
    drainDamage(&area);
    return area / (static_cast<double>(width) * height);
}

double swapsCounted() {
    glFinish();
    glutGet(GLUT_WINDOW_X); // GLUT's connection has delivered the swaps to the server
    double area = 0.0;
    drainDamage(&area);
    return area / (static_cast<double>(glutGet(GLUT_WINDOW_WIDTH)) * glutGet(GLUT_WINDOW_HEIGHT));
}

double changedShare(const std::vector<unsigned char> &a, const std::vector<unsigned char> &b) {
    size_t differing = 0;
    for (size_t pixel = 0; pixel * 3 < a.size(); ++pixel) {
        int difference = 0;
        for (int c = 0; c < 3; ++c)
            difference += std::abs(a[pixel * 3 + c] - b[pixel * 3 + c]);
        if (difference > 24) ++differing;
    }
    return static_cast<double>(differing) / (a.size() / 3);
}
