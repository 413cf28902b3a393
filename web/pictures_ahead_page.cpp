// The page has no thread to read the pictures on: loadTextures reads them when it comes.
#include "assets/pictures_ahead.h"

void readTexturesAhead() {}

bool takePicturesReadAhead(Pictures *) { return false; }
