// The window among a desktop's others, where an X server and a window manager hold it: the part
// of -geometry GLUT takes, the window's class and icons for the docks, and the pointer the
// pop-up menu must have. The page's window is the canvas, with none of these (web/).
#pragma once

#include "app/window.h"
#include "text/messages.h"

constexpr const char *WINDOW_CLASS_NAME = PROGRAM_NAME;
constexpr const char *WINDOW_CLASS = "Super-vorandel";

// Platform bodies: app/desktop_window.cpp (desktop), app/desktop_window_windows.cpp (Windows),
// web/desktop_window_page.cpp (page).
// What of the window's geometry glutInit takes from -geometry's value: the size when both width
// and height are given, the place when both x and y are.
GlutGeometry glutGeometryGiven(const char *value);
// Right after the window opens: its WM_CLASS and its _NET_WM_ICON.
void nameWindow();
// From now on, while the pop-up menu is up, the pointer's moves and its release go to the menu,
// and mouse look neither turns nor puts the pointer back.
void watchMenuStatus();
// End of platform bodies.
