// Angles every folder shares: pi, degrees to radians, and the way along the floor a heading faces.
// It sits in sound/ because sound/ includes no other folder: every folder may include it.
#pragma once

#include <cmath>

constexpr double HALF_TURN_RADIANS = 3.14159265358979323846; // pi
constexpr double RADIANS_PER_DEGREE = HALF_TURN_RADIANS / 180.0;

// A way along the floor: yaw 0 faces -z, and a growing yaw turns left, towards -x.
template <typename Real> struct FloorDirection { Real x, z; };

// The way a heading of `radians` faces, in the caller's precision (a float heading keeps the
// float sine and cosine).
template <typename Real> FloorDirection<Real> facing(Real radians) {
    return {-std::sin(radians), -std::cos(radians)};
}
