// Steps of the program given as text, each through the callback GLUT would call.
#include "support/program_steps.h"

#include "app/menu.h"
#include "frame/tick.h"
#include "nav/keyboard.h"
#include "nav/mouse.h"

#include <cstdio>
#include <cstdlib>

int runProgramStep(const std::string &name, const std::string &value) {
    if (name == "ticks") {
        for (int i = std::atoi(value.c_str()); i > 0; --i)
            onIdle();
    } else if (name == "menu") {
        onMenu(std::atoi(value.c_str()));
    } else if (name == "key") {
        if (value.empty()) return 0;
        onKey(static_cast<unsigned char>(value[0]), 0, 0);
    } else if (name == "special") {
        onSpecialKey(std::atoi(value.c_str()), 0, 0);
    } else if (name == "mouse") {
        int dx = 0, dy = 0;
        if (std::sscanf(value.c_str(), "%d,%d", &dx, &dy) != 2) return 0;
        onMouseMove(pointerCentreX() + dx, pointerCentreY() + dy);
    } else {
        return -1;
    }
    return 1;
}
