// Walk mode: a solid building, held keys timed by the clock, stairs climbed, falls off edges.
#include "nav/walk.h"

#include "nav/camera.h"
#include "scene/collision.h"
#include "scene/collision_world.h"
#include "sound/angles.h"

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
constexpr double TWO_PI = 2 * HALF_TURN_RADIANS;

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
}

// The velocity along the floor that what is held asks for, units per second.
struct Heading {
    double vx, vz;
    bool moving;
};

GhostPace paceOf(const HeldInput &in) {
    return {double(in.forward), double(in.left), double(in.turnLeft), double(in.lookUp)};
}

// A stick's own turning rates, degrees per second, on top of what is held.
struct TurnRates {
    double turnLeft, lookUp;
    double atOnce; // degrees to the left, whatever the time
};

TurnRates ratesOf(const HeldInput &in) { return {in.turnRate, in.lookRate, in.turnAtOnce}; }

// Turns the eye by the shares of full rate asked for and a stick's rates, and gives the way it
// then goes: at full speed for what is held, at a share of it while a ghost eases.
Heading turnAndHead(Camera &eye, const GhostPace &in, const TurnRates &rates, double dt) {
    eye.yaw = static_cast<float>(eye.yaw + (WALK_TURN_RATE * in.turnLeft + rates.turnLeft) * dt +
                                 rates.atOnce);
    eye.pitch = static_cast<float>(eye.pitch + (WALK_TURN_RATE * in.lookUp + rates.lookUp) * dt);
    clampAngles(eye);
    // Forward is -z at yaw 0 and left is -x, as for the ghost camera's steps: left of the way
    // ahead (x, z) is (z, -x).
    const FloorDirection<double> ahead = facing(eye.yaw * RADIANS_PER_DEGREE);
    Heading h = {in.forward * ahead.x + in.left * ahead.z, in.forward * ahead.z - in.left * ahead.x,
                 false};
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

// The world the walker meets: the building's polygons, the rails if wanted, and the model made
// of them.
struct World {
    bool stairRails;      // the walker meets the rails along the stairs' open sides
    CollisionModel model; // built the first time walk mode is entered
    bool built;
};

// Everything the program's walk remembers between ticks.
struct WalkState {
    bool walking;        // false: the ghost camera, which passes through everything
    bool smoothGhost;    // the ghost camera also moves by held keys
    bool ghostEasing;    // and eases in and out, at ghostPace
    GhostPace ghostPace; // an easing ghost's shares of full speed
    Walker walker;       // the walker in walk mode; each step goes on from the eye handed in
    double lastStepTime; // program clock at the last step or change of mode
    World world;
};
WalkState state = {false, false, false, {0, 0, 0, 0}, {}, 0, {true, {}, false}};

void buildWorld() {
    std::vector<CollisionPolygon> polygons = buildingPolygons();
    if (state.world.stairRails) addStairRails(polygons);
    state.world.model = makeCollisionModel(polygons);
    state.world.built = true;
}

// An eased ghost stops where its keys could no longer be seen going up.
void releaseAllKeys() {
    releaseHeldKeys();
    state.ghostPace = {0, 0, 0, 0};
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
    WalkStep s = {walker, 0, false, 0};
    if (dt <= 0) return s;
    const Heading h = turnAndHead(s.walker.eye, paceOf(input), ratesOf(input), dt);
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
    const Heading h = turnAndHead(eye, pace, {0, 0, 0}, dt);
    eye.x = static_cast<float>(eye.x + h.vx * dt);
    eye.z = static_cast<float>(eye.z + h.vz * dt);
    return eye;
}

Camera stepGhost(const Camera &from, const HeldInput &input, double dt) {
    Camera eye = from;
    if (dt <= 0) return eye;
    const Heading h = turnAndHead(eye, paceOf(input), ratesOf(input), dt);
    eye.x = static_cast<float>(eye.x + h.vx * dt);
    eye.z = static_cast<float>(eye.z + h.vz * dt);
    return eye;
}

GhostPace easeGhostPace(const GhostPace &from, const HeldInput &held, double dt) {
    if (dt <= 0) return from;
    const double most = dt / GHOST_EASE_SECONDS;
    return {easeToward(from.forward, held.forward, most), easeToward(from.left, held.left, most),
            easeToward(from.turnLeft, held.turnLeft, most),
            easeToward(from.lookUp, held.lookUp, most)};
}

bool inWalkMode() { return state.walking; }

void setStairRails(bool on) {
    if (on == state.world.stairRails) return;
    state.world.stairRails = on;
    if (state.world.built) buildWorld();
}

void enterWalkMode(double now) {
    if (state.walking) return;
    if (!state.world.built) buildWorld();
    state.walker = placeWalker(state.world.model, camera);
    placeCamera(state.walker.eye);
    releaseAllKeys();
    state.lastStepTime = now;
    // A held key is read as held, not as a stream of presses.
    glutIgnoreKeyRepeat(1);
    state.walking = true;
}

void leaveWalkMode(double now) {
    if (!state.walking) return;
    state.walking = false;
    releaseAllKeys();
    placeEye(camera.x, CAMERA_START_Y, camera.z);
    if (state.smoothGhost)
        state.lastStepTime = now;
    else
        glutIgnoreKeyRepeat(0);
}

void toggleWalkMode(double now) {
    if (state.walking)
        leaveWalkMode(now);
    else
        enterWalkMode(now);
}

void setSmoothGhost(bool on, double now) {
    if (on == state.smoothGhost) return;
    state.smoothGhost = on;
    if (state.walking) return;
    releaseAllKeys();
    state.lastStepTime = now;
    glutIgnoreKeyRepeat(on ? 1 : 0);
}

void setGhostEasing(bool on) {
    state.ghostEasing = on;
    state.ghostPace = {0, 0, 0, 0};
}

bool movesByHeldKeys() { return state.walking || state.smoothGhost; }

void releaseWalkKeys() { releaseAllKeys(); }

WalkStep stepWalk(const InputFrame &input, const Camera &eye, double now) {
    const double dt = std::clamp(now - state.lastStepTime, 0.0, MAX_TICK_TIME);
    state.lastStepTime = now;
    if (!state.walking) {
        // Ghost steps: the keys step the camera themselves; only a stick's turn goes by the clock.
        const InputFrame motion =
            state.smoothGhost
                ? input
                : InputFrame{0, 0, 0, 0, input.turnRate, input.lookRate, input.turnAtOnce};
        if (state.ghostEasing && state.smoothGhost) {
            state.ghostPace = easeGhostPace(state.ghostPace, motion, dt);
            const Camera turned = stepGhost(
                eye, InputFrame{0, 0, 0, 0, motion.turnRate, motion.lookRate, motion.turnAtOnce},
                dt);
            const Camera moved = stepGhost(turned, state.ghostPace, dt);
            return {{moved, moved.y - WALKER_EYE_HEIGHT, 0, true}, 0, false, 0};
        }
        const Camera moved = stepGhost(eye, motion, dt);
        return {{moved, moved.y - WALKER_EYE_HEIGHT, 0, true}, 0, false, 0};
    }
    // The eye handed in may have been turned (mouse look) or placed since the last step; the
    // walker goes on from it, its feet where they were.
    state.walker.eye = eye;
    const WalkStep s = stepWalker(state.walker, state.world.model, input, dt);
    state.walker = s.walker;
    return s;
}
