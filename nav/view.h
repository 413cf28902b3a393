// A view to share: the eye as the text X,Y,Z,YAW,PITCH, and that text read back with its checks.
#pragma once

#include "nav/camera.h"

#include <string>

// Where an eye may be put: the box round the building as the walker meets it, floor and walls.
struct ViewExtent {
    float minX, maxX;
    float minY, maxY;
    float minZ, maxZ;
};
ViewExtent buildingExtent();

// Reads a place's name (nav/places.h, any case), or X,Y,Z,YAW,PITCH: five finite numbers, the
// place inside buildingExtent, the pitch from -90 to 90 and the yaw from -360 to 360 (brought
// into [0, 360)). False with the reason in why.
bool readView(const char *text, Camera *view, std::string *why);
// The eye as readView takes it, each number the shortest that reads back to the same float, so
// the view read back gives the same picture.
std::string viewText(const Camera &eye);
// The same, rounded for a person to read and copy (millimetres, hundredths of a degree).
std::string roundedViewText(const Camera &eye);
