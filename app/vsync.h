// Waiting for the screen's refresh before each swap, through GLX's swap-control extensions.
#pragma once

// Platform bodies: app/vsync.cpp (desktop), app/vsync_windows.cpp (Windows),
// web/vsync_page.cpp (page).
// VSYNC_DRIVER makes no call at all; VSYNC_ON and VSYNC_OFF set the window's swap interval to
// 1 or 0 with GLX_EXT_swap_control, or GLX_MESA_swap_control where only that one exists, once
// the extension string says so. Where neither exists, one line on standard error. Needs the
// window's GL context current.
void applyVsync(int choice);
// End of platform bodies.
