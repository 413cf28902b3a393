// The seventeen textures of the scene, one per data file, in fixed slots.
#pragma once

#include <GL/gl.h>

enum TextureSlot {
    TEX_WALL,
    TEX_FLOOR,
    TEX_CHAIN,
    TEX_BAZOOKA,
    TEX_LIGHTNING,
    TEX_FLAME1,
    TEX_FLAME2,
    TEX_FLAME3,
    TEX_FLAME4,
    TEX_FLAME5,
    TEX_FLAME6,
    TEX_FLAME7,
    TEX_FLAME8,
    TEX_WOOD,
    TEX_COLUMN,
    TEX_CLOUD,
    TEX_CLOUD2,
    TEX_COUNT
};

extern GLuint textureNames[TEX_COUNT];
// Folder the pictures are read from: "data" (under the working directory) unless the program
// found or was given another; the readers' messages name the path built from it.
const char *dataFolder();
// Reads the pictures (and the font) from `folder` from now on; the name is copied.
void setDataFolder(const char *folder);

// The file a slot is read from, inside the data folder.
const char *textureFileName(TextureSlot slot);

// Ends the program when a picture cannot be loaded (status 1) or a record allocated (status 0).
// Takes the pictures read ahead, if they were, else reads them first.
void loadTextures();
