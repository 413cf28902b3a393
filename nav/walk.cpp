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

bool walking = false; // false: the ghost camera, which passes through everything
double feetY = 0;     // height of the walker's feet
double fallSpeed = 0; // upward speed while falling, units per second (negative)
// Per moving action, a bit for each of its keys that is down.
static_assert(MAX_KEYS_PER_ACTION <= 32, "a bit per key");
unsigned held[HELD_ACTION_COUNT];
bool smoothGhost = false; // the ghost camera also moves by held keys
bool grounded = true;
double lastStepTime = 0;

// The world the walker meets: the building's polygons (captured on first use unless given), the
// rails if wanted, and the model made of them.
std::vector<CollisionPolygon> building;
bool buildingKnown = false;
bool stairRails = true;
CollisionModel world;
bool worldBuilt = false;

void buildWorld() {
    if (!buildingKnown) {
        building = buildingPolygons();
        buildingKnown = true;
    }
    if (stairRails) {
        std::vector<CollisionPolygon> polygons = building;
        addStairRails(polygons);
        world = makeCollisionModel(polygons);
    } else {
        world = makeCollisionModel(building);
    }
    worldBuilt = true;
}

int axis(Action positive, Action negative) {
    return (held[positive] != 0 ? 1 : 0) - (held[negative] != 0 ? 1 : 0);
}

bool bodyIsFree(double x, double z, double feet) {
    return cylinderIsFree(world, x, z, WALKER_RADIUS, feet + WALKER_STEP_UP, feet + WALKER_HEIGHT);
}

// The feet on the highest walkable surface no higher than the eye, if the body fits there.
bool standingPlace(double x, double z, double eyeY, double &feet) {
    const double ground = groundHeight(world, x, z, WALKER_RADIUS, eyeY);
    if (ground == NO_GROUND || !bodyIsFree(x, z, ground)) return false;
    if (enclosedBySolid(world, x, ground + ENCLOSURE_CHECK_HEIGHT, z)) return false;
    feet = ground;
    return true;
}

// Rings of places ever further out, from the eye's place brought inside the building's extent.
void placeWalker() {
    const CollisionModel &m = world;
    const double eyeY = camera.y;
    double x = camera.x, z = camera.z, feet = 0;
    if (standingPlace(x, z, eyeY, feet)) {
        feetY = feet;
        return;
    }
    x = std::clamp(x, double(m.originX), double(m.originX) + m.columns * COLLISION_CELL_SIZE);
    z = std::clamp(z, double(m.originZ), double(m.originZ) + m.rows * COLLISION_CELL_SIZE);
    for (int ring = 1; ring <= FREE_SEARCH_RINGS; ++ring) {
        const double radius = ring * FREE_SEARCH_STEP;
        const int places = std::max(8, static_cast<int>(std::ceil(TWO_PI * ring)));
        for (int k = 0; k < places; ++k) {
            const double angle = TWO_PI * k / places;
            const double px = x + radius * std::cos(angle), pz = z + radius * std::sin(angle);
            if (!standingPlace(px, pz, eyeY, feet)) continue;
            camera.x = static_cast<float>(px);
            camera.z = static_cast<float>(pz);
            feetY = feet;
            return;
        }
    }
    feetY = camera.y - WALKER_EYE_HEIGHT;
}

// One move shorter than the radius: slide along what blocks, climb a step, keep to the ground
// or fall toward it. A place that is not free is never taken: the walker stays where it was.
void moveWalker(double dx, double dz, double dt) {
    const double fromX = camera.x, fromZ = camera.z, fromFeet = feetY;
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
    if ((grounded && ground >= fromFeet - WALKER_STEP_UP) || ground >= fromFeet) {
        feet = ground;
    } else {
        fallSpeed -= WALK_GRAVITY * dt;
        feet = std::max(ground, fromFeet + fallSpeed * dt);
    }
    if (!bodyIsFree(x, z, feet)) {
        // Straight down from where it was, or not at all.
        x = fromX, z = fromZ;
        ground = groundHeight(world, x, z, WALKER_RADIUS, fromFeet + WALKER_STEP_UP);
        feet = std::max(ground, std::min(feet, fromFeet));
        if (!bodyIsFree(x, z, feet)) feet = fromFeet;
    }
    grounded = feet <= ground;
    if (grounded) fallSpeed = 0;
    camera.x = static_cast<float>(x);
    camera.z = static_cast<float>(z);
    feetY = feet;
}

void releaseAllKeys() { std::fill(std::begin(held), std::end(held), 0u); }

} // namespace

bool inWalkMode() { return walking; }
double walkerFeetY() { return feetY; }

void setStairRails(bool on) {
    if (on == stairRails) return;
    stairRails = on;
    if (worldBuilt) buildWorld();
}

void setWalkWorld(const std::vector<CollisionPolygon> &polygons) {
    building = polygons;
    buildingKnown = true;
    buildWorld();
}

void enterWalkMode() {
    if (walking) return;
    if (!worldBuilt) buildWorld();
    placeWalker();
    camera.y = static_cast<float>(feetY + WALKER_EYE_HEIGHT);
    fallSpeed = 0;
    grounded = true;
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
    camera.y = CAMERA_START_Y;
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

void setSmoothGhost(bool on) {
    if (on == smoothGhost) return;
    smoothGhost = on;
    if (walking) return;
    releaseAllKeys();
    lastStepTime = programSeconds();
    glutIgnoreKeyRepeat(on ? 1 : 0);
}

bool movesByHeldKeys() { return walking || smoothGhost; }

void stepWalk() {
    const double now = programSeconds();
    const double dt = std::clamp(now - lastStepTime, 0.0, MAX_TICK_TIME);
    lastStepTime = now;
    if (dt <= 0) return;

    camera.yaw = static_cast<float>(camera.yaw + WALK_TURN_RATE * dt *
                                                     axis(ACTION_TURN_LEFT, ACTION_TURN_RIGHT));
    camera.pitch = static_cast<float>(camera.pitch +
                                      WALK_TURN_RATE * dt * axis(ACTION_LOOK_UP, ACTION_LOOK_DOWN));
    clampCameraAngles();

    // Forward is -z at yaw 0 and left is -x, as for the ghost camera's steps.
    const double heading = camera.yaw * DEGREES;
    const int forward = axis(ACTION_FORWARD, ACTION_BACK),
              left = axis(ACTION_STEP_LEFT, ACTION_STEP_RIGHT);
    double vx = -forward * std::sin(heading) - left * std::cos(heading);
    double vz = -forward * std::cos(heading) + left * std::sin(heading);
    const double length = std::hypot(vx, vz);
    if (length > 0) vx *= WALK_SPEED / length, vz *= WALK_SPEED / length;

    if (!walking) {
        // The ghost passes through everything, at its own height.
        camera.x = static_cast<float>(camera.x + vx * dt);
        camera.z = static_cast<float>(camera.z + vz * dt);
        return;
    }
    const double distance = WALK_SPEED * dt * (length > 0 ? 1 : 0);
    const int subSteps = std::max({1, static_cast<int>(std::ceil(distance / MAX_SUB_STEP)),
                                   static_cast<int>(std::ceil(dt / MAX_SUB_STEP_TIME))});
    const double step = dt / subSteps;
    for (int i = 0; i < subSteps; ++i)
        moveWalker(vx * step, vz * step, step);
    camera.y = static_cast<float>(feetY + WALKER_EYE_HEIGHT);
}
