// The browser calls a hidden page's frames seldom or not at all, and the idle with them: the page
// has nothing to watch.
#include "app/window_status.h"

#include <GL/glut.h>

void watchWindowStatus(void (*)()) {}

void useIdle(void (*idle)()) { glutIdleFunc(idle); }

void stopWatchingWindowStatus() {}
