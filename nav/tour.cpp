// The guided tour and the named places as commands: a mover that glides the eye through the
// places, and the handlers the commands call.
#include "nav/tour.h"

#include "nav/places.h"
#include "nav/walk.h"

#include <algorithm>
#include <cmath>

namespace {

// The short way round from one heading to another, -180 .. 180.
double turnBetween(double from, double to) {
    double d = std::fmod(to - from, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

// Out of rest and into rest: no jolt at either end.
double ease(double s) { return s * s * (3.0 - 2.0 * s); }

Camera between(const Camera &a, const Camera &b, double s) {
    const double e = ease(s);
    Camera eye = {static_cast<float>(a.x + (b.x - a.x) * e),
                  static_cast<float>(a.y + (b.y - a.y) * e),
                  static_cast<float>(a.z + (b.z - a.z) * e),
                  static_cast<float>(a.yaw + turnBetween(a.yaw, b.yaw) * e),
                  static_cast<float>(a.pitch + (b.pitch - a.pitch) * e)};
    clampAngles(eye);
    return eye;
}

// The program's tour.
struct TourRun {
    bool running;                  // the tour walks the eye from place to place
    bool cuts;                     // it cuts to each place rather than walking there
    TourState tour;                // where it is along its places
    double lastTick;               // the program clock at its last step
    int lastPlace;                 // the place it last reached, or -1
    Camera placeEyes[PLACE_COUNT]; // each place's eye, read once
    bool placeEyesRead;            // placeEyes holds them
};
TourRun run = {false, false, {}, 0.0, -1, {}, false};

const Camera *eyes() {
    if (!run.placeEyesRead) {
        for (int p = 0; p < PLACE_COUNT; ++p)
            run.placeEyes[p] = placeView(p);
        run.placeEyesRead = true;
    }
    return run.placeEyes;
}

} // namespace

double tourGlideSeconds(const Camera &from, const Camera &to) {
    const double way = std::sqrt(double(to.x - from.x) * (to.x - from.x) +
                                 double(to.y - from.y) * (to.y - from.y) +
                                 double(to.z - from.z) * (to.z - from.z));
    const double turn = std::max(std::fabs(turnBetween(from.yaw, to.yaw)),
                                 std::fabs(double(to.pitch) - from.pitch));
    return std::max({TOUR_LEAST_GLIDE, way / TOUR_GLIDE_SPEED, turn / TOUR_TURN_RATE});
}

TourStep stepTour(const TourState &state, const Camera *places, int count, double dt, bool cut) {
    TourState s = state;
    s.time += dt;
    for (;;) {
        const Camera &place = places[s.to];
        const double glide = cut ? 0.0 : tourGlideSeconds(s.from, place);
        if (s.time < glide) return {s, between(s.from, place, s.time / glide)};
        if (s.time < glide + TOUR_PAUSE_SECONDS) return {s, place};
        s.time -= glide + TOUR_PAUSE_SECONDS;
        s.from = place;
        s.to = (s.to + 1) % count;
    }
}

void goToPlace(int place, double now) {
    stopTour();
    run.lastPlace = place;
    if (!inWalkMode()) {
        placeCamera(eyes()[place]);
        return;
    }
    // Stood again from the place, as walk mode stands a walker entering it.
    leaveWalkMode(now);
    placeCamera(eyes()[place]);
    enterWalkMode(now);
}

void goToNextPlace(double now) { goToPlace((run.lastPlace + 1) % PLACE_COUNT, now); }

int currentPlace() { return run.lastPlace; }

void startTour(double now) {
    if (inWalkMode()) leaveWalkMode(now);
    run.tour = {camera, (run.lastPlace + 1) % PLACE_COUNT, 0.0};
    run.lastTick = now;
    run.running = true;
}

void toggleTour(double now) {
    if (run.running)
        stopTour();
    else
        startTour(now);
}

void stopTour() { run.running = false; }

bool tourRunning() { return run.running; }

Camera stepProgramTour(const Camera &eye, double now) {
    if (!run.running) return eye;
    const TourStep step =
        stepTour(run.tour, eyes(), PLACE_COUNT, std::max(0.0, now - run.lastTick), run.cuts);
    run.lastTick = now;
    run.tour = step.state;
    // The place reached is the one the next place goes on from.
    if (step.state.time >= (run.cuts ? 0.0 : tourGlideSeconds(run.tour.from, eyes()[run.tour.to])))
        run.lastPlace = run.tour.to;
    return step.eye;
}

void setTourCuts(bool on) { run.cuts = on; }
