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
        // ticks=3 calls onIdle three times; a count of zero or less calls nothing and still counts
        // as done.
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
        // The callback takes a position, not a movement: mouse=5,-3 reports a point 5 right of the
        // centre and 3 less in y.
        onMouseMove(pointerCentreX() + dx, pointerCentreY() + dy);
    } else {
        return -1;
    }
    return 1;
}

int runSteps(const char *tool, int argc, char **argv,
             bool (*own)(const std::string &name, const std::string &value)) {
    for (int i = 1; i < argc; ++i) {
        const std::string step = argv[i];
        const size_t eq = step.find('=');
        bool done = false;
        // The first equals sign splits the step, so key== presses the = key.
        if (eq != std::string::npos) {
            const std::string name = step.substr(0, eq), value = step.substr(eq + 1);
            const int program = runProgramStep(name, value);
            // Only -1 passes the step on to own; a program step that returned 0 has failed and is
            // not offered there.
            done = program >= 0 ? program == 1 : own(name, value);
        }
        if (!done) {
            std::fprintf(stderr, "%s: cannot do step %s\n", tool, argv[i]);
            // Stops at the first failure; the steps before it have already taken effect.
            return 2;
        }
    }
    return 0;
}
