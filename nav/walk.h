// Walk mode: a solid building, held keys timed by the clock, stairs climbed, falls off edges.
#pragma once

#include "scene/collision.h"

#include <vector>

// False: the ghost camera, which passes through everything.
bool inWalkMode();
// The height of the walker's feet.
double walkerFeetY();

// Whether the walker meets the rails along the stairs' open sides (it does unless told
// otherwise). A world already built is built again at once, without GL.
void setStairRails(bool on);
// The building's polygons in world coordinates, from any source, in place of the ones captured
// from its lists on first entering walk mode; the world is built from them at once.
void setWalkWorld(const std::vector<CollisionPolygon> &polygons);

constexpr double WALKER_RADIUS = 0.25;
constexpr double WALKER_EYE_HEIGHT = 1.5;
constexpr double WALKER_HEIGHT = 1.75;  // top of the head above the feet
constexpr double WALKER_STEP_UP = 0.25; // a stair's rise is 0.2; the dais step's 0.5 blocks
constexpr double WALK_SPEED = 3.0;      // units per second
constexpr double WALK_TURN_RATE = 90.0; // degrees per second, turning and looking up or down
constexpr double WALK_GRAVITY = 9.81;   // units per second squared

// Builds the world the first time, stands the walker on the highest walkable surface
// under the eye (or at the nearest free place), and ignores key repeat.
void enterWalkMode();
// Puts the eye back at the ghost camera's height above the current place; restores key repeat.
void leaveWalkMode();
void toggleWalkMode();

// Ghost motion by held keys timed by the clock, at walk mode's speeds and with key repeat
// ignored (on), or a step per key event (off, as at start).
void setSmoothGhost(bool on);
// Walk mode or smooth ghost motion: the moving actions are held, and stepWalk moves the eye.
bool movesByHeldKeys();

// Records a press or a release of one of a moving action's keys (its slot in nav/bindings.h):
// the action is held while any of them is down. False for any other action.
bool holdAction(int action, bool down, int slot = 0);
// Lets go of every held key, as when their releases can no longer reach the window.
void releaseWalkKeys();
// One tick: turns, moves and falls by the time passed on the program clock since the last one;
// a smooth ghost turns and moves through everything.
void stepWalk();
