// The window's class and icons for the desktop: WM_CLASS, which ties the window to the desktop
// entry (its StartupWMClass), and _NET_WM_ICON from the program's own icons.
#include "app/window_identity.h"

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

} // namespace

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
