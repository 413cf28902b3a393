// The building's polygons as a walker meets them: captured from its lists, and the stair rails.
#pragma once

#include "scene/collision.h"

#include <vector>

// The building (list 14) and its floor (list 7) in world coordinates, read back through feedback
// mode after initScene, the chains left out. GL state, render mode and the lists are as they
// were afterwards.
std::vector<CollisionPolygon> captureBuildingPolygons();

// Invisible walls along the open sides of each flight and landing of both staircases, so that a
// walker cannot step off them sideways. The galleries' open edges have none.
void addStairRails(std::vector<CollisionPolygon> &polygons);
