// Scene parameters (light, cloud offsets) and start-up: textures, then the lists in fixed order.
#pragma once

#include "scene/lists.h"
#include "sound/angles.h"

// Degrees to radians, in the single precision the camera has always used.
constexpr float PI = static_cast<float>(HALF_TURN_RADIANS); // 3.1415927

// Positional (w = 1): light 0 stands at (0, 2, -2) once sent under the view transform.
inline constexpr float light0Position[4] = {0.0f, 2.0f, -2.0f, 1.0f};

// How far each cloud layer's picture has scrolled, in texture repeats; the tick advances them.
extern float cloudOffset1; // lower layer
extern float cloudOffset2; // upper layer
constexpr float CLOUD_OFFSET1_START = 0.0f;
constexpr float CLOUD_OFFSET2_START = 1.0f;

void initScene();
// The builders, in the order initScene runs them (lists may call lists compiled later).
void buildDisplayLists();
