// The page's window is the canvas, with no desktop round it: GLUT's -geometry gives it nothing,
// it has no class or icon of its own (the manifest names the installed page's), and its menu is
// the page's own, which no pointer hold can lead astray.
#include "app/desktop_window.h"

GlutGeometry glutGeometryGiven(const char *) { return {false, false}; }

void nameWindow() {}

void watchMenuStatus() {}
