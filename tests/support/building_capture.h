// The building read back from its display lists through feedback mode.
#pragma once

#include "scene/collision.h"

#include <vector>

// The building (list 14) and its floor (list 7) in world coordinates, after the scene is loaded,
// the chains left out. GL state, render mode and the lists are as they were afterwards.
std::vector<CollisionPolygon> captureBuildingPolygons();
