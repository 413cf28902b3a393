// The window among a desktop's others: -geometry's parts, the window's class (WM_CLASS, which
// ties it to the desktop entry's StartupWMClass) and icons (_NET_WM_ICON, the program's own),
// and the pointer the pop-up menu must have.
#include "app/desktop_window.h"

#include "nav/mouse.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#include <vector>

namespace {

struct WindowIconFile {
    int size;                 // pixels across
    const unsigned char *png; // the file's bytes
    unsigned long length;
};

#include "window_icons.inc"

// _NET_WM_ICON: for each icon its width, its height, then its pixels as ARGB, row by row. Xlib
// takes 32-bit properties as longs. An icon that does not read is left out.
std::vector<unsigned long> iconProperty() {
    std::vector<unsigned long> cardinals;
    for (const WindowIconFile &file : WINDOW_ICON_FILES) {
        png_image image = {};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, file.png, file.length)) continue;
        image.format = PNG_FORMAT_RGBA;
        std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
            png_image_free(&image);
            continue;
        }
        cardinals.push_back(image.width);
        cardinals.push_back(image.height);
        for (size_t p = 0; p + 3 < rgba.size(); p += 4)
            cardinals.push_back(static_cast<unsigned long>(rgba[p + 3]) << 24 |
                                static_cast<unsigned long>(rgba[p]) << 16 |
                                static_cast<unsigned long>(rgba[p + 1]) << 8 | rgba[p + 2]);
    }
    return cardinals;
}

// GLUT places its menu in screen pixels, but reads a button released over the program's window in
// that window's pixels: the two agree only while the window's inside starts at the screen's
// corner, which a window manager's frame or a moved window breaks (a drag released on an entry
// then takes another one, or none). The press that opens the menu holds the pointer for the
// program's window; letting that hold go sends the moves and the release over the menu to the
// menu's own window, in its own pixels. Only GLUT's connection holds the pointer, so only it can
// let go: its context is the current one while GLUT reports the menu up.
void letPointerGoToMenu() {
    Display *display = glXGetCurrentDisplay();
    if (!display) return;
    XUngrabPointer(display, CurrentTime);
    XFlush(display);
}

void onMenuStatus(int status, int, int) {
    const bool up = status == GLUT_MENU_IN_USE;
    if (up) letPointerGoToMenu();
    holdMouseLook(up);
}

} // namespace

GlutGeometry glutGeometryGiven(const char *value) {
    int x = 0, y = 0;
    unsigned width = 0, height = 0;
    const int given = XParseGeometry(value, &x, &y, &width, &height);
    return {(given & (WidthValue | HeightValue)) == (WidthValue | HeightValue),
            (given & (XValue | YValue)) == (XValue | YValue)};
}

void watchMenuStatus() { glutMenuStatusFunc(onMenuStatus); }

void nameWindow() {
    // GLUT's own connection and window: the context of the window it has just opened is current.
    Display *display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (!display || window == None) return;
    XClassHint hint = {const_cast<char *>(WINDOW_CLASS_NAME), const_cast<char *>(WINDOW_CLASS)};
    XSetClassHint(display, window, &hint);
    const std::vector<unsigned long> icons = iconProperty();
    if (!icons.empty())
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL,
                        32, PropModeReplace, reinterpret_cast<const unsigned char *>(icons.data()),
                        static_cast<int>(icons.size()));
    XFlush(display);
}
