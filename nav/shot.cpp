// The shot: fired from the keyboard, it flies a fixed distance over the ticks and is never drawn.
#include "nav/shot.h"

#include "sound/sound.h"

#include <cstdio>

bool shotInFlight = false;
float shotZ;
float shotStartZ;

void fireShot() {
    if (shotInFlight) return;
    std::printf("tir est false\n");
    cueShot();
    shotInFlight = true;
    shotZ = static_cast<float>(static_cast<double>(SHOT_ORIGIN_Z) + SHOT_OFFSET_Z);
    shotStartZ = shotZ;
}

void moveShot() {
    if (!shotInFlight) return;
    shotZ = static_cast<float>(static_cast<double>(shotZ) - SHOT_STEP);
    // Strict: at exactly five units the shot is still in flight, so it ends on the eleventh tick.
    if (shotStartZ - SHOT_RANGE > shotZ) shotInFlight = false;
}

void resetShot() { shotInFlight = false; }
