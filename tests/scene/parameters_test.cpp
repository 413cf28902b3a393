// The scene's fixed numbers as the program hands them to GL and to the rest of the program.
#include "app/gl_state.h"
#include "app/window.h"
#include "nav/camera.h"
#include "nav/keyboard.h"
#include "nav/shot.h"
#include "scene/init.h"
#include "scene/materials.h"
#include "support/gl_test.h"

#include <array>

namespace {

using Rgba = std::array<float, 4>;

struct MaterialCase {
    const char *name;
    MaterialSet set;
    Rgba emission, diffuse, ambient, specular;
};

// Emission alpha is stored as 0: a lit vertex takes its alpha from the diffuse colour.
const MaterialCase MATERIAL_CASES[] = {
    {"black",
     MAT_BLACK,
     {0.02f, 0.02f, 0.02f, 0},
     {0.02f, 0.02f, 0.02f, 1},
     {0.02f, 0.02f, 0.02f, 1},
     {0.02f, 0.02f, 0.02f, 1}},
    {"grey",
     MAT_GREY,
     {0.2f, 0.2f, 0.2f, 0},
     {0.2f, 0.2f, 0.2f, 1},
     {0.1f, 0.1f, 0.1f, 1},
     {0.1f, 0.1f, 0.1f, 1}},
    {"brown",
     MAT_BROWN,
     {0.5f, 0.3f, 0.2f, 0},
     {0.5f, 0.3f, 0.2f, 1},
     {0.5f, 0.3f, 0.2f, 1},
     {0.5f, 0.3f, 0.2f, 1}},
    {"yellow",
     MAT_YELLOW,
     {0.6f, 0.6f, 0, 0},
     {0.6f, 0.6f, 0, 1},
     {0.6f, 0.6f, 0, 1},
     {0.6f, 0.6f, 0, 1}},
    {"white", MAT_WHITE, {0.2f, 0.2f, 0.2f, 0}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}},
    {"white translucent",
     MAT_WHITE_TRANSLUCENT,
     {0.2f, 0.2f, 0.2f, 0},
     {0.5f, 0.5f, 0.5f, 0.7f},
     {1, 1, 1, 0.7f},
     {1, 1, 1, 0.7f}},
};

Rgba frontMaterial(GLenum name) {
    // Zeroed so that a query that writes nothing compares as zeros. Four floats fit the colour
    // parameters; shininess is a single float and is read separately.
    Rgba value{};
    glGetMaterialfv(GL_FRONT, name, value.data());
    return value;
}

using MaterialSets = GlTest;

TEST_F(MaterialSets, EachReachesGlWithItsValues) {
    for (const MaterialCase &c : MATERIAL_CASES) {
        // GL still holds the previous row's values here, so a colour the set failed to send shows
        // up wherever the two rows differ.
        applyMaterialSet(c.set);
        EXPECT_EQ(frontMaterial(GL_EMISSION), c.emission) << c.name;
        EXPECT_EQ(frontMaterial(GL_DIFFUSE), c.diffuse) << c.name;
        EXPECT_EQ(frontMaterial(GL_AMBIENT), c.ambient) << c.name;
        EXPECT_EQ(frontMaterial(GL_SPECULAR), c.specular) << c.name;
        GLfloat shininess = 0;
        glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
        // Every set shares 10, so after the first pass a set that failed to send it would still
        // read 10.
        EXPECT_EQ(shininess, 10.0f) << c.name;
    }
}

using StartValues = SceneTest;

TEST_F(StartValues, CloudsCameraAndShotStartWhereTheyShould) {
    EXPECT_EQ(cloudOffset1, 0.0f);
    EXPECT_EQ(cloudOffset2, 1.0f);
    EXPECT_EQ(PI, 3.1415927f);

    // 5 differs from the expected height 1.5 and depth 8, so those checks pass only if initGlState
    // writes them, while x must keep its 5.
    placeCamera({5, 5, 5, 5, 5});
    initGlState(WINDOW_WIDTH, WINDOW_HEIGHT);
    EXPECT_EQ(camera.x, 5.0f) << "the start-up sets only the eye's height and depth";
    EXPECT_EQ(camera.y, 1.5f);
    EXPECT_EQ(camera.z, 8.0f);

    // A shot starts at 10 - 0.8.
    EXPECT_EQ(SHOT_ORIGIN_Z, 10.0f);
    EXPECT_EQ(SHOT_OFFSET_Z, -0.8f);
    // Finishes a shot still in flight so that the key press below starts from none. The loop ends
    // only because moveShot eventually clears shotInFlight.
    while (shotInFlight)
        moveShot();
    onKey('n', 0, 0);
    // The exact comparison holds because 10 - 0.8 in float rounds to the same value as 9.2f. No
    // moveShot follows the key press, so position and start still agree.
    EXPECT_EQ(shotZ, 9.2f);
    EXPECT_EQ(shotStartZ, 9.2f);
}

} // namespace
