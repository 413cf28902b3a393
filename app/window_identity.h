// The window's class and icons for the desktop.
#pragma once

constexpr const char *WINDOW_CLASS_NAME = "super-vorandel";
constexpr const char *WINDOW_CLASS = "Super-vorandel";

// Right after the window opens: its WM_CLASS and its _NET_WM_ICON.
void nameWindow();
