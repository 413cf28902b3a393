// The window among Windows' others: -geometry read as GLUT reads it there, the icon from the
// program's resources (windows/icon.rc), and a pop-up menu that Windows' own menus already
// lead right.
#include "app/desktop_window.h"

#include <cctype>
#include <cstdlib>

namespace {

// A whole number where the text is at one: true and the place after it.
bool readNumber(const char **text) {
    if (!isdigit(static_cast<unsigned char>(**text))) return false;
    char *end = nullptr;
    std::strtol(*text, &end, 10);
    *text = end;
    return true;
}

} // namespace

// X's grammar, which freeglut keeps on Windows too: [=][WIDTHxHEIGHT][{+-}X{+-}Y].
GlutGeometry glutGeometryGiven(const char *value) {
    GlutGeometry given = {false, false};
    if (!value) return given;
    const char *at = value;
    if (*at == '=') ++at;
    const char *size = at;
    if (readNumber(&at) && (*at == 'x' || *at == 'X')) {
        ++at;
        if (readNumber(&at)) given.size = true;
    }
    if (!given.size) at = size;
    if (*at == '+' || *at == '-') {
        ++at;
        if (readNumber(&at) && (*at == '+' || *at == '-')) {
            ++at;
            given.place = readNumber(&at);
        }
    }
    return given;
}

void nameWindow() {}

void watchMenuStatus() {}
