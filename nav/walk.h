// Walk mode: a solid building, held keys timed by the clock, stairs climbed, falls off edges.
#pragma once

#include "nav/camera.h"
#include "nav/input.h"
#include "scene/collision.h"

constexpr double WALKER_RADIUS = 0.25;
constexpr double WALKER_EYE_HEIGHT = 1.5;
constexpr double WALKER_HEIGHT = 1.75;  // top of the head above the feet
constexpr double WALKER_STEP_UP = 0.25; // a stair's rise is 0.2; the dais step's 0.5 blocks
constexpr double WALK_SPEED = 3.0;      // units per second
constexpr double WALK_TURN_RATE = 90.0; // degrees per second, turning and looking up or down
constexpr double WALK_GRAVITY = 9.81;   // units per second squared

// ---- The walk as a function: a walker, a world, what is held, a time ----

struct Walker {
    Camera eye;       // as the camera holds it, so a step rounds as the camera always has
    double feet;      // height of the feet
    double fallSpeed; // upward speed while falling, units per second (negative)
    bool grounded;    // standing on something rather than falling
};

// What is held, each axis from -1 to 1 (nav/input.h): moving goes at full speed whatever the mix
// of keys, and at a stick's share of it.
using HeldInput = InputFrame;

// A step's result: the walker moved on, and what happened on the way.
struct WalkStep {
    Walker walker;
    double groundDistance; // walked on the ground, measured along the floor
    bool landed;           // came down on something after a fall
    double landingSpeed;   // how fast it fell when it landed, units per second
};

// A walker entering the world at the ghost's place: on the highest walkable surface no higher
// than the eye, or else at the nearest place it fits, searched in rings round the ghost.
Walker placeWalker(const CollisionModel &world, const Camera &ghost);
// Turns, moves and falls for dt seconds in sub-steps shorter than the radius: slides along what
// blocks, climbs a step, keeps to the ground or falls toward it.
WalkStep stepWalker(const Walker &walker, const CollisionModel &world, const HeldInput &input,
                    double dt);
// The ghost camera's smooth motion: turns and moves for dt seconds through everything, at its
// own height.
Camera stepGhost(const Camera &eye, const HeldInput &input, double dt);

// How fast an easing ghost goes on each axis of HeldInput, as a share of full speed (-1 .. 1).
struct GhostPace {
    double forward, left, turnLeft, lookUp;
};
constexpr double GHOST_EASE_SECONDS = 0.5; // from standing to full speed, and back
// Each share moved toward what is held by at most dt / GHOST_EASE_SECONDS: a start and a stop
// that ease in and out rather than jump.
GhostPace easeGhostPace(const GhostPace &from, const HeldInput &held, double dt);
// stepGhost at the shares of full speed and turning rate the pace gives.
Camera stepGhost(const Camera &eye, const GhostPace &pace, double dt);

// ---- The program's walker ----

// False: the ghost camera, which passes through everything.
bool inWalkMode();

// Whether the walker meets the rails along the stairs' open sides (it does unless told
// otherwise). A world already built is built again at once.
void setStairRails(bool on);

// Each change of mode at `now` on the program clock, from which the next step is timed.
// Builds the world the first time, stands the walker where placeWalker says (the camera's eye
// goes there), and ignores key repeat.
void enterWalkMode(double now);
// Puts the eye back at the ghost camera's height above the current place; restores key repeat.
void leaveWalkMode(double now);
void toggleWalkMode(double now);

// Ghost motion by held keys timed by the clock, at walk mode's speeds and with key repeat
// ignored (on), or a step per key event (off, as at start).
void setSmoothGhost(bool on, double now);
// Smooth ghost motion that eases in and out (on), or starts and stops at once (off, as at start).
void setGhostEasing(bool on);
// Walk mode or smooth ghost motion: the moving commands are held, and stepWalk moves the eye.
bool movesByHeldKeys();
// Lets go of every held key, and an easing ghost stops at once: their releases can no longer
// reach the window, or the keys have changed.
void releaseWalkKeys();

// One tick at `now` on the program clock, from `eye` (the camera's) by the time since the last
// tick: the walker, or a smooth ghost, moves by the input; in ghost steps only a stick's turn
// turns the eye. The walker goes on from `eye` (turned or placed since), its feet where they
// were. The caller stores the eye it returns.
WalkStep stepWalk(const InputFrame &input, const Camera &eye, double now);
