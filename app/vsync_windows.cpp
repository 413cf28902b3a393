// Waiting for the screen's refresh before each swap, through WGL's swap-control extension.
#include "app/vsync.h"

#include "app/settings.h"
#include "text/language.h"
#include "text/messages.h"

#include <windows.h>

namespace {

using SwapIntervalExt = BOOL(WINAPI *)(int);

} // namespace

void applyVsync(int choice) {
    if (choice == VSYNC_DRIVER) return;
    const int interval = choice == VSYNC_ON ? 1 : 0;
    if (!wglGetCurrentContext()) return;
    // The driver hands out the function only where it has the extension.
    // Through void (*)(), the cast GCC takes as meant between function types.
    const auto swapInterval = reinterpret_cast<SwapIntervalExt>(
        reinterpret_cast<void (*)()>(wglGetProcAddress("wglSwapIntervalEXT")));
    if (swapInterval && swapInterval(interval)) return;
    sayMessage(formatText(_("display.vsync = %s needs WGL_EXT_swap_control, which this display "
                            "has not; left to the driver"),
                          interval ? "on" : "off"));
}
