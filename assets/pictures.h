// The pictures of every slot in memory, read before any GL call: what loadTextures uploads.
#pragma once

#include "assets/bmp.h"
#include "assets/textures.h"

enum PicturesStatus {
    PICTURES_READ,
    PICTURES_FAILED,   // a reader said why: the program ends with status 1
    PICTURES_NO_MEMORY // a record could not be allocated: status 0
};

struct Pictures {
    Image *images[TEX_COUNT]; // those read, in slot order; the rest null
    PicturesStatus status;
};

// Reads them in slot order, stopping at the first that fails.
Pictures readPictures();
