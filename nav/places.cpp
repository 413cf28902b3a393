// The building's named places, each a view as F1 shows it: the eye's place and heading there.
#include "nav/places.h"

#include "nav/view.h"
#include "text/language.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// In the order the keys 1 to 9 and the tour take them. Each looks at what the place is named
// for; on the galleries and the bridge the eye is 1.5 above their floor, 5.5 up.
const Place PLACES[PLACE_COUNT] = {
    {"entrance", N_("The entrance"), "0,1.5,38.5,0,0"},
    {"dais", N_("The dais and the cross"), "0,1.5,6.5,0,12"},
    {"left-torch", N_("The left torch"), "-3,1.5,-8,58,3"},
    {"right-torch", N_("The right torch"), "3,1.5,-8,302,3"},
    {"bridge", N_("The bridge"), "0,7,26.5,0,-12"},
    {"left-gallery", N_("The left gallery"), "-6,7,37,0,-5"},
    {"right-gallery", N_("The right gallery"), "6,7,37,0,-5"},
    {"left-wing", N_("The left wing"), "-15,1.5,2,270,0"},
    {"right-wing", N_("The right wing"), "15,1.5,2,90,0"},
    {"left-stairs", N_("The foot of the left stairs"), "-1,1.5,8.7,90,15"},
    {"right-stairs", N_("The foot of the right stairs"), "1,1.5,8.7,270,15"},
};

} // namespace

const Place &placeAt(int place) { return PLACES[place]; }

int findPlace(const char *name) {
    for (int p = 0; p < PLACE_COUNT; ++p)
        if (strcasecmp(PLACES[p].name, name) == 0) return p;
    return -1;
}

Camera placeView(int place) {
    Camera eye{};
    std::string why;
    readView(PLACES[place].view, &eye, &why);
    return eye;
}

std::string placeNames() {
    std::string names;
    for (const Place &p : PLACES)
        names += std::string(names.empty() ? "" : ", ") + p.name;
    return names;
}

std::string numberedPlaceLines(int columns, const char *indent) {
    std::string lines = indent, line;
    for (int p = 0; p < PLACE_COUNT; ++p) {
        char item[48];
        snprintf(item, sizeof item, "%d %s", p + 1, PLACES[p].name);
        if (!line.empty() && static_cast<int>(line.size() + 2 + strlen(item)) > columns) {
            lines += line + "\n" + indent;
            line.clear();
        }
        line += (line.empty() ? "" : "  ") + std::string(item);
    }
    return lines + line;
}
