// A view to share: the eye as the text X,Y,Z,YAW,PITCH, and that text read back with its checks.
#include "nav/view.h"

#include "nav/places.h"
#include "scene/collision_world.h"
#include "text/language.h"
#include "text/messages.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int VIEW_NUMBERS = 5;
constexpr double MAX_PITCH = 90.0;
// A yaw of a turn either way is taken; beyond it the text is more likely a mistake.
constexpr double MAX_YAW = 360.0;
// Nine significant digits tell any float; a float from -360 to 360 reads back exactly with nine
// decimals unless it is tiny.
constexpr int MOST_FLOAT_DIGITS = 9;
constexpr int MOST_DECIMALS = 9;
constexpr int ROUNDED_PLACE_DECIMALS = 3; // millimetres
constexpr int ROUNDED_ANGLE_DECIMALS = 2; // hundredths of a degree
// Longer than any view written out in full.
constexpr int MOST_QUOTED = 80;

const char *const FIELD_NAMES[VIEW_NUMBERS] = {"x", "y", "z", "yaw", "pitch"};

ViewExtent measureBuilding() {
    // Every corner of the building's polygons: the floor, the walls and what stands on them, as
    // the walker meets them. An eye outside this box looks at the building from the void.
    ViewExtent box = {HUGE_VALF, -HUGE_VALF, HUGE_VALF, -HUGE_VALF, HUGE_VALF, -HUGE_VALF};
    for (const CollisionPolygon &polygon : buildingPolygons())
        for (int i = 0; i < polygon.count; ++i) {
            const float *c = polygon.corners[i];
            box.minX = std::min(box.minX, c[0]), box.maxX = std::max(box.maxX, c[0]);
            box.minY = std::min(box.minY, c[1]), box.maxY = std::max(box.maxY, c[1]);
            box.minZ = std::min(box.minZ, c[2]), box.maxZ = std::max(box.maxZ, c[2]);
        }
    return box;
}

// One number of the list, up to the next comma or the end; nothing else, no space before it.
bool readNumber(const char *&text, double *value) {
    // strtod would step over leading white space.
    if (*text == '\0' || *text == ',' || std::isspace(static_cast<unsigned char>(*text)))
        return false;
    char *end = nullptr;
    *value = std::strtod(text, &end);
    if (end == text || (*end != ',' && *end != '\0')) return false;
    text = end;
    return true;
}

// The fewest decimals of value that read back as the same float; a number too small for them
// (below a millionth, never a place or an angle one walks to) in full.
std::string shortest(float value) {
    char text[32];
    for (int decimals = 0; decimals <= MOST_DECIMALS; ++decimals) {
        snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return value == 0.0f ? "0" : text;
    }
    snprintf(text, sizeof text, "%.*g", MOST_FLOAT_DIGITS, static_cast<double>(value));
    return text;
}

// value to the given decimals, its trailing zeros (and a bare point) left off.
std::string rounded(float value, int decimals) {
    char text[32];
    snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    std::string s = text;
    while (s.find('.') != std::string::npos && s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string joined(const std::string (&parts)[VIEW_NUMBERS]) {
    std::string text = parts[0];
    for (int i = 1; i < VIEW_NUMBERS; ++i)
        text += "," + parts[i];
    return text;
}

// The text as a refusal shows it, on its one line: control characters as '?', and a long text
// (from a picture's chunk, say) cut short.
std::string quote(const char *text) {
    const std::string whole = text;
    const bool cut = whole.size() > static_cast<size_t>(MOST_QUOTED);
    return "'" + maskControls(whole.substr(0, MOST_QUOTED)) + (cut ? "..." : "") + "'";
}

std::string number(double value) {
    char text[32];
    snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

ViewExtent buildingExtent() {
    static const ViewExtent extent = measureBuilding();
    return extent;
}

bool readView(const char *text, Camera *view, std::string *why) {
    // A word is a place's name; a place's own view is five numbers.
    if (std::isalpha(static_cast<unsigned char>(*text))) {
        const int place = findPlace(text);
        if (place >= 0) return readView(placeAt(place).view, view, why);
        *why = quote(text) + " is neither a place (" + placeNames() +
               ") nor five numbers X,Y,Z,YAW,PITCH";
        return false;
    }
    double values[VIEW_NUMBERS];
    const char *at = text;
    const std::string quoted = quote(text);
    bool five = true;
    for (int i = 0; i < VIEW_NUMBERS; ++i) {
        // Between numbers a comma, stepped over; nothing is read past the end of the text.
        if (i > 0) {
            if (*at != ',') {
                five = false;
                break;
            }
            ++at;
        }
        if (!readNumber(at, &values[i])) {
            five = false;
            break;
        }
        if (!std::isfinite(values[i])) {
            *why =
                formatText(_("%s: its %s is not a finite number"), quoted.c_str(), FIELD_NAMES[i]);
            return false;
        }
    }
    if (!five || *at != '\0') {
        *why = formatText(_("%s is not five numbers X,Y,Z,YAW,PITCH"), quoted.c_str());
        return false;
    }
    const ViewExtent box = buildingExtent();
    const double lows[3] = {box.minX, box.minY, box.minZ};
    const double highs[3] = {box.maxX, box.maxY, box.maxZ};
    for (int i = 0; i < 3; ++i)
        if (values[i] < lows[i] || values[i] > highs[i]) {
            *why = formatText(_("%s is outside the building (x %s to %s, y %s to %s, z %s to %s)"),
                              quoted.c_str(), number(lows[0]).c_str(), number(highs[0]).c_str(),
                              number(lows[1]).c_str(), number(highs[1]).c_str(),
                              number(lows[2]).c_str(), number(highs[2]).c_str());
            return false;
        }
    if (std::fabs(values[3]) > MAX_YAW || std::fabs(values[4]) > MAX_PITCH) {
        *why = formatText(_("%s needs a yaw from -360 to 360 and a pitch from -90 to 90"),
                          quoted.c_str());
        return false;
    }
    Camera eye = {static_cast<float>(values[0]), static_cast<float>(values[1]),
                  static_cast<float>(values[2]), static_cast<float>(values[3]),
                  static_cast<float>(values[4])};
    clampAngles(eye);
    *view = eye;
    return true;
}

std::string viewText(const Camera &eye) {
    const std::string parts[VIEW_NUMBERS] = {shortest(eye.x), shortest(eye.y), shortest(eye.z),
                                             shortest(eye.yaw), shortest(eye.pitch)};
    return joined(parts);
}

std::string roundedViewText(const Camera &eye) {
    const std::string parts[VIEW_NUMBERS] = {
        rounded(eye.x, ROUNDED_PLACE_DECIMALS), rounded(eye.y, ROUNDED_PLACE_DECIMALS),
        rounded(eye.z, ROUNDED_PLACE_DECIMALS), rounded(eye.yaw, ROUNDED_ANGLE_DECIMALS),
        rounded(eye.pitch, ROUNDED_ANGLE_DECIMALS)};
    return joined(parts);
}
