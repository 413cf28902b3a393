// Vsync in the browser: the page draws on the browser's animation frames, which follow the
// screen's refresh, and has no swap control to set.
#include "app/vsync.h"

#include "app/settings.h"
#include "text/language.h"
#include "text/messages.h"

void applyVsync(int choice) {
    if (choice == VSYNC_DRIVER) return;
    sayMessage(formatText(_("display.vsync = %s has no effect in the browser, which draws "
                            "on its animation frames"),
                          choice == VSYNC_ON ? "on" : "off"));
}
