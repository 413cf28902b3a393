// The seventeen textures of the scene, one per data file, in fixed slots.
#include "assets/textures.h"

#include "assets/bmp.h"
#include "assets/pictures.h"
#include "assets/pictures_ahead.h"

#include <GL/glu.h>
#include <cstdio>
#include <cstdlib>
#include <string>

GLuint textureNames[TEX_COUNT];
namespace {

// Where the pictures are read from.
struct TextureFolder {
    std::string folderInUse; // the data folder found at the start
};
TextureFolder data = {"data"};

// Four components (RGBA) per texel, in the older count form of the internal format.
constexpr GLint RGBA_COMPONENTS = 4;

struct TextureFile {
    const char *name; // file name inside the data folder
    int (*reader)(const char *path, Image *image, int threshold);
    int threshold;
    bool repeat; // wrap modes set explicitly (they are GL_REPEAT by default anyway)
};

// Slot order is load order.
const TextureFile TEXTURE_FILES[TEX_COUNT] = {
    {"mur.bmp", loadBmp, 0, true},
    {"sol.bmp", loadBmp, 0, true},
    {"chain.bmp", loadBmp, 15, false},
    {"bazooka2.bmp", loadBmp, 0, false},
    {"eclair.bmp", loadBmpTranslucent, 106, false},
    {"flame1.bmp", loadBmp, 90, false},
    {"flame2.bmp", loadBmp, 90, false},
    {"flame3.bmp", loadBmp, 90, false},
    {"flame4.bmp", loadBmp, 90, false},
    {"flame5.bmp", loadBmp, 90, false},
    {"flame6.bmp", loadBmp, 90, false},
    {"flame7.bmp", loadBmp, 90, false},
    {"flame8.bmp", loadBmp, 90, false},
    {"wood.bmp", loadBmp, 0, false},
    {"colonne.bmp", loadBmp, 0, false},
    {"cloud.bmp", loadBmp, 96, true},
    {"cloud2.bmp", loadBmp, 0, true},
};

void uploadTexture(int slot, const Image *image) {
    glBindTexture(GL_TEXTURE_2D, textureNames[slot]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    if (TEXTURE_FILES[slot].repeat) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, RGBA_COMPONENTS, image->width, image->height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image->pixels);
    // Loads level 0 again too; with a LINEAR minifying filter only level 0 is sampled.
    gluBuild2DMipmaps(GL_TEXTURE_2D, RGBA_COMPONENTS, image->width, image->height, GL_RGBA,
                      GL_UNSIGNED_BYTE, image->pixels);
}

} // namespace

const char *textureFileName(TextureSlot slot) { return TEXTURE_FILES[slot].name; }

Pictures readPictures() {
    Pictures pictures = {{}, PICTURES_READ};
    for (int slot = 0; slot < TEX_COUNT; ++slot) {
        Image *image = static_cast<Image *>(calloc(1, sizeof(Image)));
        if (!image) {
            printf("Error allocating space for image");
            pictures.status = PICTURES_NO_MEMORY;
            return pictures;
        }
        pictures.images[slot] = image;
        const TextureFile &file = TEXTURE_FILES[slot];
        const std::string path = data.folderInUse + "/" + file.name;
        if (!file.reader(path.c_str(), image, file.threshold)) {
            pictures.status = PICTURES_FAILED;
            return pictures;
        }
    }
    return pictures;
}

void loadTextures() {
    // Every file is read before the first GL texture call, so a failure leaves no texture behind.
    Pictures pictures;
    if (!takePicturesReadAhead(&pictures)) pictures = readPictures();
    if (pictures.status == PICTURES_NO_MEMORY) exit(0);
    if (pictures.status == PICTURES_FAILED) exit(1);
    glGenTextures(TEX_COUNT, textureNames);
    for (int slot = 0; slot < TEX_COUNT; ++slot) {
        uploadTexture(slot, pictures.images[slot]);
        free(pictures.images[slot]->pixels);
        free(pictures.images[slot]);
    }
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

const char *dataFolder() { return data.folderInUse.c_str(); }

void setDataFolder(const char *folder) { data.folderInUse = folder; }
