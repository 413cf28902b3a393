// While the window cannot be seen, the idle waits: ticks at the display's pace, not flat out.
#include "app/window_status.h"

#include <GL/freeglut.h>

namespace {

// What the window's watch remembers.
struct WindowStatus {
    void (*watchedIdle)(); // the idle callback, run flat out only while the window is seen
    bool unseen;           // the window cannot be seen: a timer runs the idle instead
    int timerRound;        // a timer set in an earlier unseen spell finds another number and stops
};
WindowStatus status = {nullptr, false, 0};

void onUnseenTick(int round) {
    if (!status.unseen || round != status.timerRound) return;
    status.watchedIdle();
    glutTimerFunc(UNSEEN_TICK_MILLISECONDS, onUnseenTick, round);
}

void setUnseen(bool now) {
    if (now == status.unseen) return;
    status.unseen = now;
    if (!status.unseen) {
        glutIdleFunc(status.watchedIdle);
        return;
    }
    // With no idle callback GLUT sleeps until an event or a timer is due.
    glutIdleFunc(nullptr);
    glutTimerFunc(UNSEEN_TICK_MILLISECONDS, onUnseenTick, ++status.timerRound);
}

// A window partly covered still shows what is drawn in the rest.
void onWindowStatus(int status) {
    setUnseen(status == GLUT_HIDDEN || status == GLUT_FULLY_COVERED);
}

} // namespace

void watchWindowStatus(void (*idle)()) {
    status.watchedIdle = idle;
    glutWindowStatusFunc(onWindowStatus);
}

void useIdle(void (*idle)()) {
    status.watchedIdle = idle;
    if (!status.unseen) glutIdleFunc(idle);
}

void stopWatchingWindowStatus() {
    glutWindowStatusFunc(nullptr);
    setUnseen(false);
}
