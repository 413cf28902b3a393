// Gallery storeys (door frames, columns, slab) and the two staircases, box by box.
#include "scene/init.h"
#include "support/scene_capture.h"

#include <string>

namespace {

constexpr size_t BOX = 12, DOORWAY = 3 * BOX + 8, COLUMN = 2 * BOX + 16;

struct StoreyCase {
    const char *name;
    int list;
    float columnX; // the columns stand along the edge nearer the hall's centre line
};

void PrintTo(const StoreyCase &c, std::ostream *out) { *out << c.name; }

const StoreyCase STOREYS[] = {
    {"Right", LIST_GALLERY_RIGHT, 0},
    {"Left", LIST_GALLERY_LEFT, 2.8f},
};

class GalleryStorey : public SceneTest, public ::testing::WithParamInterface<StoreyCase> {};

TEST_P(GalleryStorey, FramesColumnsAndSlab) {
    const StoreyCase &c = GetParam();
    const auto triangles = captureList(c.list);
    ASSERT_EQ(triangles.size(), 2 * DOORWAY + 4 * COLUMN + BOX);
    EXPECT_TRUE(boundsNear(boundsOf(triangles), {0, 0, -27.6f, 4, 5.5f, 0}));
    EXPECT_TRUE(boundsNear(boundsOf(slice(triangles, 0, DOORWAY)), {0, 0, -1, 4, 5, 0}));
    for (int i = 0; i < 4; ++i) {
        const float front = -4.4f - 5.6f * i;
        EXPECT_TRUE(boundsNear(boundsOf(slice(triangles, DOORWAY + i * COLUMN, COLUMN)),
                               {c.columnX, 0, front - 1.2f, c.columnX + 1.2f, 5, front}))
            << "column " << i;
    }
    const size_t back = DOORWAY + 4 * COLUMN;
    EXPECT_TRUE(
        boundsNear(boundsOf(slice(triangles, back, DOORWAY)), {0, 0, -27.6f, 4, 5, -26.6f}));
    // The slab rests on the frames and columns; its top is where the next storey stands.
    EXPECT_TRUE(
        boundsNear(boundsOf(slice(triangles, back + DOORWAY, BOX)), {0, 5, -27.6f, 4, 5.5f, 0}));
}

INSTANTIATE_TEST_SUITE_P(Both, GalleryStorey, ::testing::ValuesIn(STOREYS),
                         [](const auto &info) { return std::string(info.param.name); });

// The left staircase's 28 boxes, flight by flight: top landing, eleven steps down toward -z,
// the turn landing, fourteen steps down toward +x, and the foot plate.
std::vector<Bounds> leftStairBoxes() {
    std::vector<Bounds> boxes = {{-7, 5.3f, -28.8f, -5, 5.5f, -27.8f}}; // top landing
    for (int i = 0; i < 11; ++i) {                                      // first flight, toward -z
        const float top = 5.3f - 0.2f * i, front = -28.6f - 0.2f * i;
        boxes.push_back({-6.5f, top - 0.2f, front - 0.4f, -5.5f, top, front});
    }
    boxes.push_back({-6.5f, 2.9f, -32, -5.5f, 3.1f, -30.8f}); // turn landing
    for (int j = 0; j < 14; ++j) {                            // second flight, toward +x
        const float top = 2.9f - 0.2f * j, left = -5.7f + 0.2f * j;
        boxes.push_back({left, top - 0.2f, -31.8f, left + 0.4f, top, -30.8f});
    }
    boxes.push_back({-3.6f, 0, -32.3f, -2.2f, 0.1f, -30.3f}); // foot plate
    return boxes;
}

using Stairs = SceneTest;

TEST_F(Stairs, LeftStaircaseIsItsTwentyEightBoxes) {
    const auto triangles = captureList(LIST_STAIRS_LEFT);
    const auto boxes = leftStairBoxes();
    ASSERT_EQ(boxes.size(), 28u);
    ASSERT_EQ(triangles.size(), 28 * BOX);
    for (size_t i = 0; i < boxes.size(); ++i)
        EXPECT_TRUE(boundsNear(boundsOf(slice(triangles, i * BOX, BOX)), boxes[i])) << "box " << i;
    EXPECT_TRUE(boundsNear(boundsOf(triangles), {-7, 0, -32.3f, -2.2f, 5.5f, -27.8f}));
}

TEST_F(Stairs, RightStaircaseMirrorsTheLeftBoxByBox) {
    const auto left = captureList(LIST_STAIRS_LEFT);
    const auto right = captureList(LIST_STAIRS_RIGHT);
    ASSERT_EQ(right.size(), left.size());
    for (size_t i = 0; i < left.size() / BOX; ++i)
        EXPECT_TRUE(boundsNear(boundsOf(slice(right, i * BOX, BOX)),
                               mirroredInX(boundsOf(slice(left, i * BOX, BOX)))))
            << "box " << i;
}

} // namespace
