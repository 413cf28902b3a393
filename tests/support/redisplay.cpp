// Counts the frames GLUT really asks the window for, once the window's first exposure has passed.
#include "support/redisplay.h"

#include <GL/freeglut.h>
#include <chrono>
#include <thread>

int displaysSeen = 0;

static void countDisplay() { ++displaysSeen; }

// The window's first exposure has been drawn: it comes once a window, so the tests that share a
// process and its window after the first have only a quiet spell to wait for.
static bool firstExposurePassed = false;

void countDisplaysFromNowOn() {
    glutDisplayFunc(countDisplay);
    displaysSeen = 0;
    // The window is shown once when it is mapped; wait for that, then for a quiet spell.
    int quiet = 0;
    for (int i = 0; i < 500 && quiet < 10; ++i) {
        const int before = displaysSeen;
        glutMainLoopEvent();
        const bool exposed = firstExposurePassed || displaysSeen > 0;
        quiet = (exposed && displaysSeen == before) ? quiet + 1 : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (quiet >= 10) firstExposurePassed = true;
    displaysSeen = 0;
}
