// While the window cannot be seen, the idle waits: ticks at the display's pace, not flat out.
#pragma once

// About what a display shows a second; the pace of the ticks while nothing is drawn.
constexpr unsigned UNSEEN_TICK_MILLISECONDS = 16;

// Platform bodies: app/window_status.cpp (desktop), web/window_status_page.cpp (page).
// From now on GLUT's reports of the window's state decide how `idle` runs: as GLUT's idle
// callback while any of the window can be seen, from a timer every UNSEEN_TICK_MILLISECONDS
// while it is covered, minimised or hidden (GLUT then draws nothing, and would call the idle as
// fast as it can).
void watchWindowStatus(void (*idle)());
// Another idle from now on, run as watchWindowStatus runs it (GLUT's idle callback while the
// window is seen); before any watching, simply GLUT's idle callback.
void useIdle(void (*idle)());
// The idle runs flat out again whatever the window's state (the time demo draws and times every
// frame itself).
void stopWatchingWindowStatus();
// End of platform bodies.
