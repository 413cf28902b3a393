// Steps of the program given as text, each through the callback GLUT would call: the tools that
// make pictures to compare (the page's reference, the Windows program's) share them.
#pragma once

#include <string>

// ticks=N (that many idle calls), menu=V, key=C, special=K, mouse=DX,DY (from the pointer's
// centre). -1 for a step of another name, else whether it could be done.
int runProgramStep(const std::string &name, const std::string &value);

// Each of argv[1..] as NAME=VALUE: the program's steps above, else the tool's own (`own` says
// whether it could do it). 0 when all were done, else 2 after "TOOL: cannot do step STEP".
int runSteps(const char *tool, int argc, char **argv,
             bool (*own)(const std::string &name, const std::string &value));
