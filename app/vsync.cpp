// Waiting for the screen's refresh before each swap, through GLX's swap-control extensions.
#include "app/vsync.h"

#include "app/settings.h"
#include "text/language.h"
#include "text/messages.h"

#include <GL/glx.h>
#include <cstring>

namespace {

using SwapIntervalExt = void (*)(Display *, GLXDrawable, int);
using SwapIntervalMesa = int (*)(unsigned int);

// A whole word of the space-separated list, not the start of a longer name.
bool hasExtension(const char *list, const char *name) {
    const size_t length = strlen(name);
    // A null list ends the loop at once. In "GLX_EXT_swap_control_tear GLX_EXT_swap_control" the
    // search for the second name first hits the longer one, rejects it because '_' follows, then
    // resumes past the match and finds the whole word.
    for (const char *at = list; at && (at = strstr(at, name)) != nullptr; at += length) {
        // at[-1] is read only when the match is not at the list's first character.
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) return true;
    }
    return false;
}

} // namespace

void applyVsync(int choice) {
    if (choice == VSYNC_DRIVER) return;
    const int interval = choice == VSYNC_ON ? 1 : 0;
    Display *display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    // With no current context or drawable the setting is dropped without a message.
    if (!display || !drawable) return;
    const char *extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    // glXGetProcAddressARB can return a non-null pointer for a function the driver lacks, so the
    // list is asked first.
    if (hasExtension(extensions, "GLX_EXT_swap_control")) {
        const auto swapInterval = reinterpret_cast<SwapIntervalExt>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte *>("glXSwapIntervalEXT")));
        if (swapInterval) {
            swapInterval(display, drawable, interval);
            return;
        }
    }
    // Also tried when the EXT function's pointer came back null; this call takes no drawable and
    // acts on the current context.
    if (hasExtension(extensions, "GLX_MESA_swap_control")) {
        const auto swapInterval = reinterpret_cast<SwapIntervalMesa>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte *>("glXSwapIntervalMESA")));
        if (swapInterval) {
            swapInterval(static_cast<unsigned int>(interval));
            return;
        }
    }
    sayMessage(
        formatText(_("display.vsync = %s needs GLX_EXT_swap_control or "
                     "GLX_MESA_swap_control, which this display has not; left to the driver"),
                   interval ? "on" : "off"));
}
