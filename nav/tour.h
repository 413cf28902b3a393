// The guided tour and the named places as commands: a mover that glides the eye through the
// places (state, places, time in; state and eye out), and the handlers the commands call.
#pragma once

#include "nav/camera.h"

constexpr double TOUR_GLIDE_SPEED = 2.5;   // units a second on average along a glide
constexpr double TOUR_LEAST_GLIDE = 2.0;   // seconds: a short glide still eases in and out
constexpr double TOUR_TURN_RATE = 45.0;    // degrees a second on average, when the turn is longer
constexpr double TOUR_PAUSE_SECONDS = 3.0; // held at each place, facing what is there

// ---- The tour as a function ----

// A leg of the tour: a glide from `from` to place `to`, then a pause there.
struct TourState {
    Camera from; // where the glide began: the eye when the tour started, or the place before
    int to;      // the place it glides to, 0 .. count - 1
    double time; // seconds since the leg began
};

struct TourStep {
    TourState state;
    Camera eye;
};

// The leg's glide: as long as the way and the turn need, at least TOUR_LEAST_GLIDE; none when
// the tour cuts (reduced motion).
double tourGlideSeconds(const Camera &from, const Camera &to);
// The tour dt seconds on: the glide eases out of `from` and into the place (place and angles
// together, each turning the short way round), holds there for TOUR_PAUSE_SECONDS, and goes on
// to the next place, after the last the first. With `cut` there is no glide: the eye is at the
// place from the leg's first moment and never between two places.
TourStep stepTour(const TourState &state, const Camera *places, int count, double dt, bool cut);

// ---- The commands' handlers ----

// Stands the eye at a place (0 .. PLACE_COUNT - 1): the ghost's eye there; in walk mode the
// walker on the floor below it. Ends a tour.
void goToPlace(int place, double now);
// The place after the one last gone to (the first at the start, after the last the first).
void goToNextPlace(double now);
// The place last gone to or reached on the tour, or -1.
int currentPlace();

// Starts the tour from the eye where it is, in ghost mode (walk mode is left), or ends it.
void startTour(double now);
void toggleTour(double now);
// Any key, click, stick or touch ends it where it is.
void stopTour();
bool tourRunning();
// One tick while the tour runs: the eye from `eye` on by the time since the last. The caller
// stores the eye it returns.
Camera stepProgramTour(const Camera &eye, double now);
// Reduced motion: the tour cuts from place to place.
void setTourCuts(bool on);
