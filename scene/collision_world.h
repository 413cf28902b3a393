// The building's polygons as a walker meets them, and the stair rails.
#pragma once

#include "scene/collision.h"

#include <vector>

// The building (list 14, the chains left out) and its floor (list 7) in world coordinates, from
// the table written at build time by running the lists' building on the processor: no GL call.
std::vector<CollisionPolygon> buildingPolygons();

// Invisible walls along the open sides of each flight and landing of both staircases, so that a
// walker cannot step off them sideways. The galleries' open edges have none.
void addStairRails(std::vector<CollisionPolygon> &polygons);
