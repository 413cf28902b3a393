// Renders the program's icons: the hall's portal arch against the sky, drawn by the
// program's own start-up and frame code and written by its own PNG writer, at every size a
// desktop asks for.
//
//   make-icon [folder]      (default docs/icons; needs a display)
//
// Writes super-vorandel-N.png for each size N. Each icon is rendered larger and averaged down
// by a whole factor, so that its edges are smooth at every size.
#include "app/callbacks.h"
#include "app/gl_state.h"
#include "app/paths.h"
#include "app/startup.h"
#include "frame/screenshot.h"
#include "frame/tick.h"
#include "nav/camera.h"

#include <GL/freeglut.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char *DEFAULT_ICON_FOLDER = "docs/icons";
// Ticks of animation before the picture, so flames and exhibits are caught mid-way.
constexpr int WARM_TICKS = 5;

// Behind the start, looking up at the portal's arch: dark stone around an opening of
// blue sky and white cloud, a shape that still reads at 16 pixels.
const Camera ICON_EYE = {0.0f, 1.5f, 20.0f, 0.0f, 28.0f};

struct IconSize {
    int size;       // pixels across the icon
    int renderSize; // pixels across the frame it is averaged from: a multiple of size
};

const IconSize ICON_SIZES[] = {{16, 384}, {32, 384}, {48, 384}, {64, 384}, {128, 384}, {256, 256}};

// The frame drawn from `eye` in a square viewport in the window's lower-left corner, as RGB rows
// bottom-up; the swap copies under Mesa, so the back buffer still holds it.
std::vector<unsigned char> renderView(const Camera &eye, int size) {
    onReshape(size, size);
    placeCamera(eye);
    onDisplay();
    std::vector<unsigned char> rgb(static_cast<size_t>(size) * size * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size, size, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// Each output pixel the mean of the factor x factor block it covers, rounded.
std::vector<unsigned char> averageDown(const std::vector<unsigned char> &rgb, int size,
                                       int factor) {
    const int out = size / factor;
    std::vector<unsigned char> small(static_cast<size_t>(out) * out * 3);
    for (int y = 0; y < out; ++y)
        for (int x = 0; x < out; ++x)
            for (int c = 0; c < 3; ++c) {
                unsigned sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += rgb[(static_cast<size_t>(y * factor + dy) * size + x * factor + dx) *
                                       3 +
                                   c];
                const unsigned count = static_cast<unsigned>(factor * factor);
                small[(static_cast<size_t>(y) * out + x) * 3 + c] =
                    static_cast<unsigned char>((sum + count / 2) / count);
            }
    return small;
}

} // namespace

int main(int argc, char **argv) {
    glutInit(&argc, argv);
    const std::string folder = argc > 1 ? argv[1] : DEFAULT_ICON_FOLDER;
    useDataFolder(nullptr);
    startProgram();
    for (int tick = 0; tick < WARM_TICKS; ++tick)
        onIdle();
    // GLUT maps the window and draws its first frame before the ones that are kept.
    glutMainLoopEvent();
    for (const IconSize &view : ICON_SIZES) {
        const std::vector<unsigned char> frame = renderView(ICON_EYE, view.renderSize);
        const std::vector<unsigned char> icon =
            averageDown(frame, view.renderSize, view.renderSize / view.size);
        const std::string path = folder + "/super-vorandel-" + std::to_string(view.size) + ".png";
        std::string error;
        if (!writePng(path.c_str(), view.size, view.size, icon.data(), false, &error)) {
            std::fprintf(stderr, "make-icon: cannot write %s %s\n", path.c_str(), error.c_str());
            return 1;
        }
        std::printf("make-icon: wrote %s\n", path.c_str());
    }
    return 0;
}
