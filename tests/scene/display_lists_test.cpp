// All nineteen display lists exist after start-up and hand back the resting state they got.
#include "app/gl_state.h"
#include "app/window.h"
#include "scene/init.h"
#include "support/scene_capture.h"

namespace {

// The loops below treat the list numbers as one unbroken run between these two ends.
constexpr int FIRST_LIST = LIST_BOX_EXHIBIT, LAST_LIST = LIST_WING_OPENING;

class DisplayLists : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        initGlState(WINDOW_WIDTH, WINDOW_HEIGHT);
    }
};

TEST_F(DisplayLists, NineteenFixedNumbers) {
    for (int list = FIRST_LIST; list <= LAST_LIST; ++list)
        EXPECT_TRUE(glIsList(list)) << "list " << list;
    // The numbers on either side must be unused, so a list added at either end fails here until
    // the range is widened.
    EXPECT_FALSE(glIsList(FIRST_LIST - 1));
    EXPECT_FALSE(glIsList(LAST_LIST + 1));
}

TEST_F(DisplayLists, EachLeavesTheMatrixStackAndTheRestingState) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // With an identity matrix, a list that called glLoadIdentity would go unnoticed.
    glTranslatef(1, -2, 3);
    glRotatef(30, 0, 1, 0);
    const GLint depth = getInteger(GL_MODELVIEW_STACK_DEPTH);
    const std::vector<float> matrix = getFloats(GL_MODELVIEW_MATRIX, 16);
    for (int list = FIRST_LIST; list <= LAST_LIST; ++list) {
        SCOPED_TRACE("list " + std::to_string(list));
        glCallList(list);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(getInteger(GL_MODELVIEW_STACK_DEPTH), depth);
        // Depth alone would miss a transform left behind by balanced pushes and pops. The expected
        // matrix is read once, so one leak also fails later lists.
        EXPECT_EQ(getFloats(GL_MODELVIEW_MATRIX, 16), matrix);
        expectRestingState();
    }
}

} // namespace
