// The building's named places, each a view as F1 shows it: the eye's place and heading there.
#pragma once

#include "nav/camera.h"

#include <string>

struct Place {
    const char *name;  // as --view and #view= take it: lower case, no space
    const char *label; // in people's words, for F1 and the captions
    const char *view;  // X,Y,Z,YAW,PITCH as readView takes it
};

constexpr int PLACE_COUNT = 11;
// A place of the table, 0 .. PLACE_COUNT - 1.
const Place &placeAt(int place);

// The place of that name (any case), or -1.
int findPlace(const char *name);
// The eye a place gives, read from its view.
Camera placeView(int place);
// "entrance, dais, ...": every name, in the table's order.
std::string placeNames();
// "1 entrance  2 dais  ...", each name after its number in the table (from 1), in lines of at
// most `columns` characters, each after `indent`.
std::string numberedPlaceLines(int columns, const char *indent);
