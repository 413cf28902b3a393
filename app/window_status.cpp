// While the window cannot be seen, the idle waits: ticks at the display's pace, not flat out.
#include "app/window_status.h"

#include <GL/freeglut.h>

namespace {

void (*watchedIdle)() = nullptr;
bool unseen = false;
int timerRound = 0; // a timer set in an earlier unseen spell finds another number and stops

void onUnseenTick(int round) {
    if (!unseen || round != timerRound) return;
    watchedIdle();
    glutTimerFunc(UNSEEN_TICK_MILLISECONDS, onUnseenTick, round);
}

void setUnseen(bool now) {
    if (now == unseen) return;
    unseen = now;
    if (!unseen) {
        glutIdleFunc(watchedIdle);
        return;
    }
    // With no idle callback GLUT sleeps until an event or a timer is due.
    glutIdleFunc(nullptr);
    glutTimerFunc(UNSEEN_TICK_MILLISECONDS, onUnseenTick, ++timerRound);
}

// A window partly covered still shows what is drawn in the rest.
void onWindowStatus(int status) {
    setUnseen(status == GLUT_HIDDEN || status == GLUT_FULLY_COVERED);
}

} // namespace

void watchWindowStatus(void (*idle)()) {
    watchedIdle = idle;
    glutWindowStatusFunc(onWindowStatus);
}

void useIdle(void (*idle)()) {
    watchedIdle = idle;
    if (!unseen) glutIdleFunc(idle);
}

void stopWatchingWindowStatus() {
    glutWindowStatusFunc(nullptr);
    setUnseen(false);
}
