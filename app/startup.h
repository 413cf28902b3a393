// The program's start-up after glutInit, shared by the program and the benchmark.
#pragma once

// Window, callbacks, menu, scene and GL state, in that order; ends the program if a picture
// cannot be loaded.
void startProgram();
