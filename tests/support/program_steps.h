// Steps of the program given as text, each through the callback GLUT would call: the tools that
// make pictures to compare (the page's reference, the Windows program's) share them.
#pragma once

#include <string>

// ticks=N (that many idle calls), menu=V, key=C, special=K, mouse=DX,DY (from the pointer's
// centre). -1 for a step of another name, else whether it could be done.
int runProgramStep(const std::string &name, const std::string &value);
