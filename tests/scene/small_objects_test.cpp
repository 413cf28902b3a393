// The small objects' lists: their boxes and extents, two-sided sprites, and the state each leaves.
#include "assets/textures.h"
#include "scene/init.h"
#include "scene/materials.h"
#include "support/scene_capture.h"

#include <string>

namespace {

struct SmallList {
    const char *name;
    int list;
    size_t triangles; // culling off: 12 per box, 2 per sprite quad, both copies of a sprite
    Bounds bounds;
};

void PrintTo(const SmallList &c, std::ostream *out) { *out << c.name; }

const SmallList SMALL_LISTS[] = {
    // 12 boxes; the handle reaches lowest.
    {"BoxExhibit", LIST_BOX_EXHIBIT, 12 * 12, {0, -0.205f, -0.04f, 0.31f, 0.01f, 0.01f}},
    // End plate, tube, five sight boxes, grip and two guard bars.
    {"Bazooka", LIST_BAZOOKA, 10 * 12, {0, -0.39f, -0.29f, 1.01f, 0.12f, 0.01f}},
    // Post and crossbeam, then six chain segments of two copies each, 0.002 in front.
    {"Cross", LIST_CROSS, 2 * 12 + 6 * 2 * 2, {-0.6f, -3, -0.501f, 1.4f, 0, 0.002f}},
    {"YellowStick", LIST_YELLOW_STICK, 12, {0, -0.01f, 0, 0.01f, 0, 0.05f}},
    {"YellowBlock", LIST_YELLOW_BLOCK, 12, {0, -0.1f, 0, 0.1f, 0, 0.3f}},
    {"Lightning", LIST_LIGHTNING, 4 * 2 * 2, {-0.2f, -0.2f, 0, 0.2f, 0.2f, 0}},
    {"Chain", LIST_CHAIN, 2 * 2, {-0.1f, -0.05f, 0, 0.1f, 0.05f, 0}},
    {"TorchBracket", LIST_TORCH_BRACKET, 2 * 12, {0, -0.2f, -0.2f, 0.37f, 0, 0}},
};

class SmallObject : public SceneTest, public ::testing::WithParamInterface<SmallList> {};

TEST_P(SmallObject, HasItsBoxesWithinItsExtent) {
    const auto triangles = captureList(GetParam().list);
    EXPECT_EQ(triangles.size(), GetParam().triangles);
    EXPECT_TRUE(boundsNear(boundsOf(triangles), GetParam().bounds));
}

INSTANTIATE_TEST_SUITE_P(Lists, SmallObject, ::testing::ValuesIn(SMALL_LISTS),
                         [](const auto &info) { return std::string(info.param.name); });

using SmallObjects = SmallObject;

// The material sets the small objects use, written out: emission, diffuse, ambient, specular.
constexpr Material BLACK = {{0.02f, 0.02f, 0.02f, 0},
                            {0.02f, 0.02f, 0.02f, 1},
                            {0.02f, 0.02f, 0.02f, 1},
                            {0.02f, 0.02f, 0.02f, 1}};
constexpr Material YELLOW = {
    {0.6f, 0.6f, 0, 0}, {0.6f, 0.6f, 0, 1}, {0.6f, 0.6f, 0, 1}, {0.6f, 0.6f, 0, 1}};
constexpr Material WHITE = {
    {0.2f, 0.2f, 0.2f, 0}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};

// The state a list leaves: every field is checked, so each list starts from the opposite.
struct LeftState {
    const char *name;
    int list;
    const Material *material; // or none when the list sets none
    int boundTexture;         // a TextureSlot, or -1 when the list binds none
    GLenum alphaFunction;     // GL_ALWAYS (the preset) when the list sets none
    float alphaReference;
    bool blendFunctionSet;
    bool colourWhite;
};

void PrintTo(const LeftState &c, std::ostream *out) { *out << c.name; }

const LeftState LEFT_STATES[] = {
    {"BoxExhibit", LIST_BOX_EXHIBIT, &BLACK, -1, GL_ALWAYS, 0, false, false},
    {"Bazooka", LIST_BAZOOKA, &BLACK, TEX_BAZOOKA, GL_ALWAYS, 0, false, false},
    {"Cross", LIST_CROSS, &WHITE, TEX_CHAIN, GL_GREATER, 0.9f, false, true},
    {"YellowStick", LIST_YELLOW_STICK, &YELLOW, -1, GL_ALWAYS, 0, false, false},
    {"YellowBlock", LIST_YELLOW_BLOCK, &YELLOW, -1, GL_ALWAYS, 0, false, false},
    {"Lightning", LIST_LIGHTNING, nullptr, TEX_LIGHTNING, GL_GREATER, 0.6f, true, true},
    {"Chain", LIST_CHAIN, &WHITE, TEX_CHAIN, GL_GREATER, 0.9f, false, true},
    {"TorchBracket", LIST_TORCH_BRACKET, &BLACK, -1, GL_ALWAYS, 0, false, false},
};

class SmallObjectState : public SceneTest, public ::testing::WithParamInterface<LeftState> {};

const float PRESET_COLOUR[4] = {0.25f, 0.5f, 0.75f, 0.5f};
const float PRESET_MATERIAL[4] = {0.3f, 0.4f, 0.6f, 0.8f};

// The resting state, with a colour, a material and blending and alpha-test functions that no
// list sets.
void presetState() {
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glEnable(GL_DEPTH_TEST);
    for (GLenum off : {GL_TEXTURE_2D, GL_ALPHA_TEST, GL_BLEND})
        glDisable(off);
    glBindTexture(GL_TEXTURE_2D, 0);
    glAlphaFunc(GL_ALWAYS, 0);
    glBlendFunc(GL_ONE, GL_ZERO);
    glColor4fv(PRESET_COLOUR);
    for (GLenum part : {GL_EMISSION, GL_DIFFUSE, GL_AMBIENT, GL_SPECULAR})
        glMaterialfv(GL_FRONT, part, PRESET_MATERIAL);
    glMaterialf(GL_FRONT, GL_SHININESS, 50);
}

std::vector<float> frontMaterial(GLenum part) {
    std::vector<float> values(4);
    glGetMaterialfv(GL_FRONT, part, values.data());
    return values;
}

TEST_P(SmallObjectState, LeavesTheStateOfItsTable) {
    const LeftState &c = GetParam();
    presetState();
    glCallList(c.list);

    expectRestingState();

    const GLint bound = c.boundTexture < 0 ? 0 : textureNames[c.boundTexture];
    EXPECT_EQ(getInteger(GL_TEXTURE_BINDING_2D), bound);
    EXPECT_EQ(getInteger(GL_ALPHA_TEST_FUNC), static_cast<GLint>(c.alphaFunction));
    EXPECT_FLOAT_EQ(getFloat(GL_ALPHA_TEST_REF), c.alphaReference);
    EXPECT_EQ(getInteger(GL_BLEND_SRC), c.blendFunctionSet ? GL_SRC_ALPHA : GL_ONE);
    EXPECT_EQ(getInteger(GL_BLEND_DST), c.blendFunctionSet ? GL_ONE_MINUS_SRC_ALPHA : GL_ZERO);
    const std::vector<float> white = {1, 1, 1, 1};
    EXPECT_EQ(getFloats(GL_CURRENT_COLOR, 4),
              c.colourWhite ? white : std::vector<float>(PRESET_COLOUR, PRESET_COLOUR + 4));

    if (!c.material) {
        EXPECT_EQ(frontMaterial(GL_DIFFUSE),
                  std::vector<float>(PRESET_MATERIAL, PRESET_MATERIAL + 4));
        return;
    }
    const Material &m = *c.material;
    EXPECT_EQ(frontMaterial(GL_DIFFUSE), std::vector<float>(m.diffuse, m.diffuse + 4));
    EXPECT_EQ(frontMaterial(GL_AMBIENT), std::vector<float>(m.ambient, m.ambient + 4));
    EXPECT_EQ(frontMaterial(GL_SPECULAR), std::vector<float>(m.specular, m.specular + 4));
    EXPECT_EQ(frontMaterial(GL_EMISSION), std::vector<float>(m.emission, m.emission + 4));
    float shininess = 0;
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_EQ(shininess, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Lists, SmallObjectState, ::testing::ValuesIn(LEFT_STATES),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SmallObjects, SpritesShowExactlyOneCopyFromEitherSide) {
    for (int list : {LIST_LIGHTNING, LIST_CHAIN}) {
        const size_t all = captureList(list).size();
        const auto draw = [list] { glCallList(list); };
        EXPECT_EQ(seenFrom(draw, {0, 0, 1}).size(), all / 2) << "list " << list;
        EXPECT_EQ(seenFrom(draw, {0, 0, -1}).size(), all / 2) << "list " << list;
    }
}

TEST_F(SmallObjects, SpritesAreUnlitWhite) {
    glEnable(GL_LIGHTING);
    for (int list : {LIST_LIGHTNING, LIST_CHAIN})
        for (const FbPolygon &triangle : captureList(list))
            for (const FbVertex &v : triangle)
                EXPECT_TRUE(v.r == 1 && v.g == 1 && v.b == 1 && v.a == 1) << "list " << list;
}

TEST_F(SmallObjects, LightningArmsRunOutwardFromTheCentre) {
    // Each arm shows s = 0 at the centre and s = 1 at its tip, 0.2 out along its own axis.
    for (const FbPolygon &triangle : captureList(LIST_LIGHTNING)) {
        const Bounds b = boundsOf(triangle);
        for (const FbVertex &v : triangle) {
            const float out = b.maxY > 0.15f    ? v.y
                              : b.minY < -0.15f ? -v.y
                              : b.maxX > 0.15f  ? v.x
                                                : -v.x;
            EXPECT_NEAR(v.s, out / 0.2f, GEOMETRY_TOLERANCE) << v.x << ", " << v.y;
        }
    }
}

TEST_F(SmallObjects, CrossCarriesTwoChainsOfThreeSegments) {
    const auto triangles = captureList(LIST_CROSS);
    const auto chains = slice(triangles, 24, triangles.size() - 24);
    ASSERT_EQ(chains.size(), 6u * 4u);
    // Segments upright, 0.1 wide and 0.2 tall, centred at x -0.4 and 1.2 and y -1.5, -1.7, -1.3.
    const float centreX[2] = {-0.4f, 1.2f}, centreY[3] = {-1.5f, -1.7f, -1.3f};
    for (int segment = 0; segment < 6; ++segment) {
        const float x = centreX[segment / 3], y = centreY[segment % 3];
        EXPECT_TRUE(boundsNear(boundsOf(slice(chains, 4 * segment, 4)),
                               {x - 0.05f, y - 0.1f, 0.002f, x + 0.05f, y + 0.1f, 0.002f}))
            << "segment " << segment;
    }
    // The crossbeam's faces lie 0.001 outside the post's front and back.
    EXPECT_TRUE(boundsNear(boundsOf(slice(triangles, 0, 12)), {0, -3, -0.5f, 0.8f, 0, 0}));
    EXPECT_TRUE(boundsNear(boundsOf(slice(triangles, 12, 12)),
                           {-0.6f, -1.6f, -0.501f, 1.4f, -0.8f, 0.001f}));
}

TEST_F(SmallObjects, BazookaTubeShowsItsImageAlongTheTube) {
    const auto tube = slice(captureList(LIST_BAZOOKA), 12, 12);
    EXPECT_TRUE(boundsNear(boundsOf(tube), {0.01f, -0.29f, -0.29f, 1.01f, 0.01f, 0.01f}));
    // Front face: t from 0 at the end plate to 1 at the far end, s from 0 at the bottom up to 1.
    for (const FbPolygon &triangle : slice(tube, 0, 2))
        for (const FbVertex &v : triangle) {
            EXPECT_NEAR(v.t, v.x - 0.01f, GEOMETRY_TOLERANCE);
            EXPECT_NEAR(v.s, (v.y + 0.29f) / 0.3f, GEOMETRY_TOLERANCE);
        }
}

} // namespace
