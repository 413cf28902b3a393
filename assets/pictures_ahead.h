// The pictures read while the window opens, which needs none of them.
#pragma once

#include "assets/pictures.h"

// Platform bodies: assets/pictures_ahead.cpp (desktop), web/pictures_ahead_page.cpp (page).
// On a thread of their own on the desktop; the page reads them as loadTextures asks. Each file is
// still read in slot order, its message printed, and none after one that fails.
void readTexturesAhead();
// The pictures readTexturesAhead read, once it has; false when none were read ahead.
bool takePicturesReadAhead(Pictures *pictures);
// End of platform bodies.
