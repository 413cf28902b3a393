// The upright building on its floor, seen from the start position and from above, as pixels.
// With VORANDEL_PICTURE_DIR set, each view is also written there as a PNG.
#include "app/gl_state.h"
#include "app/window.h"
#include "scene/init.h"
#include "scene/materials.h"
#include "support/scene_capture.h"

#include <GL/glu.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Pixel {
    unsigned char r, g, b;
    bool black() const { return r == 0 && g == 0 && b == 0; }
};

class BuildingPicture : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        initGlState(WINDOW_WIDTH, WINDOW_HEIGHT);
    }

    // The building and the floor under it, upright, lit as in the walk-through.
    void drawScene() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glLightfv(GL_LIGHT0, GL_POSITION, light0Position);
        glPushMatrix();
        glCallList(LIST_BUILDING);
        glPopMatrix();
        glPushMatrix();
        glTranslatef(0, 0, 40);
        applyMaterialSet(MAT_WHITE);
        glCallList(LIST_FLOOR);
        glPopMatrix();
        glFinish();
        pixels = readBackPixels(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
    }

    void viewFromStart() {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0, -1.5f, -8);
    }

    // High above the middle of the hall looking straight down, the front wall at the bottom.
    void viewFromAbove() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45, double(WINDOW_WIDTH) / WINDOW_HEIGHT, 1, 200);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0, 80, 10, 0, 0, 10, 0, 0, -1);
    }

    Pixel at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * WINDOW_WIDTH + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    // Where a world point lands in the window, under the current matrices.
    Pixel atWorld(double x, double y, double z) const {
        GLdouble model[16], projection[16], wx, wy, wz;
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
        return at(static_cast<int>(wx), static_cast<int>(wy));
    }

    void writePicture(const char *name) const {
        const char *dir = std::getenv("VORANDEL_PICTURE_DIR");
        if (!dir) return;
        const std::string ppm = std::string(dir) + "/" + name + ".ppm";
        FILE *file = std::fopen(ppm.c_str(), "wb");
        ASSERT_NE(file, nullptr) << ppm;
        std::fprintf(file, "P6\n%d %d\n255\n", WINDOW_WIDTH, WINDOW_HEIGHT);
        for (int y = WINDOW_HEIGHT - 1; y >= 0; --y) // the file runs top-down
            for (int x = 0; x < WINDOW_WIDTH; ++x) {
                const Pixel p = at(x, y);
                std::fputc(p.r, file), std::fputc(p.g, file), std::fputc(p.b, file);
            }
        std::fclose(file);
        const std::string png = std::string(dir) + "/" + name + ".png";
        EXPECT_EQ(std::system(("convert '" + ppm + "' '" + png + "'").c_str()), 0);
        std::remove(ppm.c_str());
    }

    std::vector<unsigned char> pixels;
};

TEST_F(BuildingPicture, FromTheStartTheHallIsOpenToTheSky) {
    viewFromStart();
    drawScene();
    writePicture("building-start");
    // No roof: just above the back wall's top edge lies the clear sky.
    EXPECT_TRUE(atWorld(-3.4, 12.9, -20).black());
    EXPECT_FALSE(atWorld(-3.4, 11.5, -20).black());
    // The cross on the dais straight ahead, the floor below, walls at both edges.
    EXPECT_FALSE(atWorld(0, 2.5, 2.2).black());
    EXPECT_FALSE(at(WINDOW_WIDTH / 2, 0).black());
    EXPECT_FALSE(at(0, WINDOW_HEIGHT / 2).black());
    EXPECT_FALSE(at(WINDOW_WIDTH - 1, WINDOW_HEIGHT / 2).black());
}

TEST_F(BuildingPicture, FromAboveTheFloorIsACross) {
    viewFromAbove();
    drawScene();
    writePicture("building-above");
    // Floor in the hall and in both wings; nothing beside the front and back sections.
    EXPECT_FALSE(atWorld(0, 0, -15).black());
    EXPECT_FALSE(atWorld(-13, 0, 2).black());
    EXPECT_FALSE(atWorld(13, 0, 2).black());
    for (double x : {-13.0, 13.0})
        for (double z : {-15.0, 25.0})
            EXPECT_TRUE(atWorld(x, 0, z).black()) << x << ", " << z;
}

} // namespace
