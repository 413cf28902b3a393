// Walk mode: a solid building, held keys timed by the clock, stairs climbed, falls off edges.
#include "nav/walk.h"

#include "nav/bindings.h"
#include "nav/camera.h"
#include "nav/clock.h"
#include "scene/collision.h"
#include "scene/collision_world.h"

#include <GL/glut.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// A sub-step moves less than the radius, so no face can be passed between two checks.
constexpr double MAX_SUB_STEP = WALKER_RADIUS / 2;
constexpr double MAX_SUB_STEP_TIME = 1.0 / 120;
// A stalled program resumes where it was rather than jumping.
constexpr double MAX_TICK_TIME = 0.25;
// Off the 0.1 grid of the building's heights, so that no ray runs along an edge.
constexpr double ENCLOSURE_CHECK_HEIGHT = 1.23;
constexpr double FREE_SEARCH_STEP = WALKER_RADIUS / 2;
constexpr int FREE_SEARCH_RINGS = 600;
constexpr double TWO_PI = 6.283185307179586;
constexpr double DEGREES = TWO_PI / 360;
// A sub-step that gets less than this share of the way it was asked was blocked; float
// rounding of the eye alone stays far above it.
constexpr double BLOCKED_SHARE = 0.99;

bool bodyIsFree(const CollisionModel &world, double x, double z, double feet) {
    return cylinderIsFree(world, x, z, WALKER_RADIUS, feet + WALKER_STEP_UP, feet + WALKER_HEIGHT);
}

// The feet on the highest walkable surface no higher than the eye, if the body fits there.
bool standingPlace(const CollisionModel &world, double x, double z, double eyeY, double &feet) {
    const double ground = groundHeight(world, x, z, WALKER_RADIUS, eyeY);
    if (ground == NO_GROUND || !bodyIsFree(world, x, z, ground)) return false;
    if (enclosedBySolid(world, x, ground + ENCLOSURE_CHECK_HEIGHT, z)) return false;
    feet = ground;
    return true;
}

// One move shorter than the radius: slide along what blocks, climb a step, keep to the ground
// or fall toward it. A place that is not free is never taken: the walker stays where it was.
void moveWalker(WalkStep &s, const CollisionModel &world, double dx, double dz, double dt) {
    Walker &w = s.walker;
    const double fromX = w.eye.x, fromZ = w.eye.z, fromFeet = w.feet;
    const bool wasGrounded = w.grounded;
    double x = fromX + dx, z = fromZ + dz;
    if (!pushOutOfSolids(world, x, z, WALKER_RADIUS, fromFeet + WALKER_STEP_UP,
                         fromFeet + WALKER_HEIGHT))
        x = fromX, z = fromZ;
    double ground = groundHeight(world, x, z, WALKER_RADIUS, fromFeet + WALKER_STEP_UP);
    if (ground == NO_GROUND) {
        x = fromX, z = fromZ;
        ground = groundHeight(world, x, z, WALKER_RADIUS, fromFeet + WALKER_STEP_UP);
    }
    double feet;
    if ((w.grounded && ground >= fromFeet - WALKER_STEP_UP) || ground >= fromFeet) {
        feet = ground;
    } else {
        w.fallSpeed -= WALK_GRAVITY * dt;
        feet = std::max(ground, fromFeet + w.fallSpeed * dt);
    }
    if (!bodyIsFree(world, x, z, feet)) {
        // Straight down from where it was, or not at all.
        x = fromX, z = fromZ;
        ground = groundHeight(world, x, z, WALKER_RADIUS, fromFeet + WALKER_STEP_UP);
        feet = std::max(ground, std::min(feet, fromFeet));
        if (!bodyIsFree(world, x, z, feet)) feet = fromFeet;
    }
    w.grounded = feet <= ground;
    if (w.grounded && !wasGrounded) {
        s.landed = true;
        s.landingSpeed = -w.fallSpeed;
    }
    if (w.grounded) w.fallSpeed = 0;
    w.eye.x = static_cast<float>(x);
    w.eye.z = static_cast<float>(z);
    w.feet = feet;

    const double movedX = w.eye.x - fromX, movedZ = w.eye.z - fromZ;
    if (wasGrounded && w.grounded) s.groundDistance += std::hypot(movedX, movedZ);
    const double asked = std::hypot(dx, dz);
    if (asked > 0 && (movedX * dx + movedZ * dz) / asked < BLOCKED_SHARE * asked) s.blocked = true;
}

// The velocity along the floor that what is held asks for, units per second.
struct Heading {
    double vx, vz;
    bool moving;
};

GhostPace paceOf(const HeldInput &in) {
    return {double(in.forward), double(in.left), double(in.turnLeft), double(in.lookUp)};
}

// Turns the eye by the shares of full rate asked for, and gives the way it then goes: at full
// speed for what is held, at a share of it while a ghost eases.
Heading turnAndHead(Camera &eye, const GhostPace &in, double dt) {
    eye.yaw = static_cast<float>(eye.yaw + WALK_TURN_RATE * dt * in.turnLeft);
    eye.pitch = static_cast<float>(eye.pitch + WALK_TURN_RATE * dt * in.lookUp);
    clampAngles(eye);
    // Forward is -z at yaw 0 and left is -x, as for the ghost camera's steps.
    const double heading = eye.yaw * DEGREES;
    Heading h = {-in.forward * std::sin(heading) - in.left * std::cos(heading),
                 -in.forward * std::cos(heading) + in.left * std::sin(heading), false};
    const double length = std::hypot(h.vx, h.vz);
    h.moving = length > 0;
    // Keys, one or two, walk at full speed; a stick's share, or an easing ghost's, walks slower.
    const double speed = WALK_SPEED * std::min(1.0, std::hypot(in.forward, in.left));
    if (h.moving) h.vx *= speed / length, h.vz *= speed / length;
    return h;
}

// One share of pace moved toward the held value by at most `most`.
double easeToward(double share, double held, double most) {
    return share + std::clamp(held - share, -most, most);
}

// ---- The program's walker ----

// Per moving action, a bit for each of its keys that is down: the keyboard's slots and, after
// them, the stick's (nav/stick.cpp).
static_assert(MAX_KEYS_PER_ACTION + 1 <= std::numeric_limits<unsigned>::digits,
              "a bit per key of an action and one for the stick");
unsigned held[HELD_ACTION_COUNT];
bool walking = false;     // false: the ghost camera, which passes through everything
bool smoothGhost = false; // the ghost camera also moves by held keys
bool ghostEasing = false; // and eases in and out, at ghostPace
GhostPace ghostPace = {0, 0, 0, 0};
Walker walker;           // the walker in walk mode; its eye is the camera's at each step
double lastStepTime = 0; // program clock at the last step, or at the change of mode
double shareForward = 0; // a pad's shares of walking speed (nav/stick.cpp)
double shareLeft = 0;

// The world the walker meets: the building's polygons, the rails if wanted, and the model made
// of them.
bool stairRails = true;
CollisionModel world;
bool worldBuilt = false;

void buildWorld() {
    std::vector<CollisionPolygon> polygons = buildingPolygons();
    if (stairRails) addStairRails(polygons);
    world = makeCollisionModel(polygons);
    worldBuilt = true;
}

int axis(Action positive, Action negative) {
    return (held[positive] != 0 ? 1 : 0) - (held[negative] != 0 ? 1 : 0);
}

// A key and a stick pushing the same way go no faster than either.
double withShare(int keys, double share) { return std::clamp(keys + share, -1.0, 1.0); }

HeldInput heldInput() {
    return {withShare(axis(ACTION_FORWARD, ACTION_BACK), shareForward),
            withShare(axis(ACTION_STEP_LEFT, ACTION_STEP_RIGHT), shareLeft),
            double(axis(ACTION_TURN_LEFT, ACTION_TURN_RIGHT)),
            double(axis(ACTION_LOOK_UP, ACTION_LOOK_DOWN))};
}

// An eased ghost stops where its keys could no longer be seen going up.
void releaseAllKeys() {
    std::fill(std::begin(held), std::end(held), 0u);
    ghostPace = {0, 0, 0, 0};
}

} // namespace

Walker placeWalker(const CollisionModel &m, const Camera &ghost) {
    Walker w = {ghost, 0, 0, true};
    const double eyeY = ghost.y;
    double x = ghost.x, z = ghost.z, feet = 0;
    const auto standThere = [&w](double feetY) {
        w.feet = feetY;
        w.eye.y = static_cast<float>(feetY + WALKER_EYE_HEIGHT);
        return w;
    };
    if (standingPlace(m, x, z, eyeY, feet)) return standThere(feet);
    // Rings of places ever further out, from the eye's place brought inside the world's extent.
    x = std::clamp(x, double(m.originX), double(m.originX) + m.columns * COLLISION_CELL_SIZE);
    z = std::clamp(z, double(m.originZ), double(m.originZ) + m.rows * COLLISION_CELL_SIZE);
    for (int ring = 1; ring <= FREE_SEARCH_RINGS; ++ring) {
        const double radius = ring * FREE_SEARCH_STEP;
        const int places = std::max(8, static_cast<int>(std::ceil(TWO_PI * ring)));
        for (int k = 0; k < places; ++k) {
            const double angle = TWO_PI * k / places;
            const double px = x + radius * std::cos(angle), pz = z + radius * std::sin(angle);
            if (!standingPlace(m, px, pz, eyeY, feet)) continue;
            w.eye.x = static_cast<float>(px);
            w.eye.z = static_cast<float>(pz);
            return standThere(feet);
        }
    }
    return standThere(ghost.y - WALKER_EYE_HEIGHT);
}

WalkStep stepWalker(const Walker &walker, const CollisionModel &world, const HeldInput &input,
                    double dt) {
    WalkStep s = {walker, 0, false, 0, false};
    if (dt <= 0) return s;
    const Heading h = turnAndHead(s.walker.eye, paceOf(input), dt);
    const double distance = h.moving ? WALK_SPEED * dt : 0;
    const int subSteps = std::max({1, static_cast<int>(std::ceil(distance / MAX_SUB_STEP)),
                                   static_cast<int>(std::ceil(dt / MAX_SUB_STEP_TIME))});
    const double step = dt / subSteps;
    for (int i = 0; i < subSteps; ++i)
        moveWalker(s, world, h.vx * step, h.vz * step, step);
    s.walker.eye.y = static_cast<float>(s.walker.feet + WALKER_EYE_HEIGHT);
    return s;
}

Camera stepGhost(const Camera &from, const GhostPace &pace, double dt) {
    Camera eye = from;
    if (dt <= 0) return eye;
    const Heading h = turnAndHead(eye, pace, dt);
    eye.x = static_cast<float>(eye.x + h.vx * dt);
    eye.z = static_cast<float>(eye.z + h.vz * dt);
    return eye;
}

Camera stepGhost(const Camera &from, const HeldInput &input, double dt) {
    return stepGhost(from, paceOf(input), dt);
}

GhostPace easeGhostPace(const GhostPace &from, const HeldInput &held, double dt) {
    if (dt <= 0) return from;
    const double most = dt / GHOST_EASE_SECONDS;
    return {easeToward(from.forward, held.forward, most), easeToward(from.left, held.left, most),
            easeToward(from.turnLeft, held.turnLeft, most),
            easeToward(from.lookUp, held.lookUp, most)};
}

bool inWalkMode() { return walking; }

void setStairRails(bool on) {
    if (on == stairRails) return;
    stairRails = on;
    if (worldBuilt) buildWorld();
}

void enterWalkMode() {
    if (walking) return;
    if (!worldBuilt) buildWorld();
    walker = placeWalker(world, camera);
    placeCamera(walker.eye);
    releaseAllKeys();
    lastStepTime = programSeconds();
    // A held key is read as held, not as a stream of presses.
    glutIgnoreKeyRepeat(1);
    walking = true;
}

void leaveWalkMode() {
    if (!walking) return;
    walking = false;
    releaseAllKeys();
    placeEye(camera.x, CAMERA_START_Y, camera.z);
    if (smoothGhost)
        lastStepTime = programSeconds();
    else
        glutIgnoreKeyRepeat(0);
}

void toggleWalkMode() {
    if (walking)
        leaveWalkMode();
    else
        enterWalkMode();
}

bool holdAction(int action, bool down, int slot) {
    if (action < 0 || action >= HELD_ACTION_COUNT) return false;
    const unsigned bit = 1u << slot;
    held[action] = down ? held[action] | bit : held[action] & ~bit;
    return true;
}

void releaseWalkKeys() { releaseAllKeys(); }

void holdWalkShare(double forward, double left) {
    shareForward = std::clamp(forward, -1.0, 1.0);
    shareLeft = std::clamp(left, -1.0, 1.0);
}

void setSmoothGhost(bool on) {
    if (on == smoothGhost) return;
    smoothGhost = on;
    if (walking) return;
    releaseAllKeys();
    lastStepTime = programSeconds();
    glutIgnoreKeyRepeat(on ? 1 : 0);
}

void setGhostEasing(bool on) {
    ghostEasing = on;
    ghostPace = {0, 0, 0, 0};
}

bool movesByHeldKeys() { return walking || smoothGhost; }

WalkStep stepWalk(double now) {
    const double dt = std::clamp(now - lastStepTime, 0.0, MAX_TICK_TIME);
    lastStepTime = now;
    if (!walking) {
        if (ghostEasing) ghostPace = easeGhostPace(ghostPace, heldInput(), dt);
        const Camera eye =
            ghostEasing ? stepGhost(camera, ghostPace, dt) : stepGhost(camera, heldInput(), dt);
        return {{eye, eye.y - WALKER_EYE_HEIGHT, 0, true}, 0, false, 0, false};
    }
    // The eye may have been turned (mouse look) or placed since the last step.
    walker.eye = camera;
    const WalkStep s = stepWalker(walker, world, heldInput(), dt);
    walker = s.walker;
    return s;
}
