// Display lists on the processor: matrix work a list leaves behind, the vertex store across
// recompiled lists, and every scene list flattened by the core against the desktop's capture.
#include "support/process.h"
#include "support/scene_capture.h"
#include "softgl/layer.h"
#include "softgl/support.h"
#include "softgl/gl_entry.h"
#include "stored_vertices.h"

#include <cmath>
#include <sstream>

namespace {

constexpr GLuint LIST_A = 901, LIST_B = 902, LIST_C = 903;

void triangle(const GlCalls &gl) {
    gl.Begin(GL_TRIANGLES);
    gl.Vertex3f(0, 0, 0);
    gl.Vertex3f(4, 0, 0);
    gl.Vertex3f(0, 4, 0);
    gl.End();
}

struct CarryCase {
    const char *name;
    void (*compile)(const GlCalls &gl); // builds LIST_A and LIST_B
    void (*draw)(const GlCalls &gl);    // draws with them
};

const CarryCase CARRY_CASES[] = {
    // A list that moves and draws: what follows it is drawn moved as well.
    {"TranslationLeftByAList",
     [](const GlCalls &gl) {
         gl.NewList(LIST_A, GL_COMPILE);
         gl.Translatef(10, 5, 0);
         triangle(gl);
         gl.EndList();
     },
     [](const GlCalls &gl) {
         gl.CallList(LIST_A);
         triangle(gl);
     }},
    // A called list's translation carries on inside its caller, and after it.
    {"TranslationLeftByACalledList",
     [](const GlCalls &gl) {
         gl.NewList(LIST_A, GL_COMPILE);
         gl.Translatef(-20, 0, 3);
         gl.EndList();
         gl.NewList(LIST_B, GL_COMPILE);
         gl.Rotatef(90, 0, 0, 1);
         gl.CallList(LIST_A);
         triangle(gl);
         gl.EndList();
     },
     [](const GlCalls &gl) {
         gl.CallList(LIST_B);
         gl.CallList(LIST_B);
         triangle(gl);
     }},
    // A list's exit matrix that does not commute with its caller's: applied after the caller's
    // (caller times list), never before, which an identity or a list of its own kind would hide.
    {"ExitMatrixAfterACallerOfAnotherKind",
     [](const GlCalls &gl) {
         gl.NewList(LIST_A, GL_COMPILE);
         gl.Translatef(5, 0, -2);
         gl.Rotatef(45, 1, 0, 0);
         gl.EndList();
     },
     [](const GlCalls &gl) {
         gl.Rotatef(30, 0, 0, 1);
         gl.Scalef(2, 1, 0.5f);
         gl.CallList(LIST_A);
         triangle(gl);
         gl.Translatef(0, -3, 0);
         triangle(gl);
     }},
    // Balanced work leaves nothing behind.
    {"BalancedWorkLeavesNothing",
     [](const GlCalls &gl) {
         gl.NewList(LIST_A, GL_COMPILE);
         gl.PushMatrix();
         gl.Scalef(2, 3, 1);
         triangle(gl);
         gl.PopMatrix();
         gl.EndList();
     },
     [](const GlCalls &gl) {
         gl.Translatef(1, 1, 0);
         gl.CallList(LIST_A);
         triangle(gl);
     }},
};

class CoreListCarryTest : public GlTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(CoreListCarryTest, MovesWhatFollowsAsTheDesktopDoes) {
    const CarryCase &c = GetParam();
    const auto draw = [&](const GlCalls &gl) {
        c.compile(gl);
        c.draw(gl);
    };
    const auto desktop = feedbackItems(feedbackOf(DESKTOP, GL_3D, draw), 3);
    const auto core = feedbackItems(feedbackOf(CORE, GL_3D, draw), 3);
    ASSERT_GE(desktop.size(), 2u);
    ASSERT_EQ(core.size(), desktop.size());
    for (size_t i = 0; i < core.size(); ++i)
        EXPECT_TRUE(sameCycle(core[i].vertices, desktop[i].vertices, 1e-4f)) << "triangle " << i;
}

INSTANTIATE_TEST_SUITE_P(Lists, CoreListCarryTest, ::testing::ValuesIn(CARRY_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

// A called list compiled again, over and over: the store keeps one flattening of each list.
TEST(CoreListStore, RecompilingACalledListDoesNotGrowTheStore) {
    const auto compileA = [](float size) {
        softgl_glNewList(LIST_A, GL_COMPILE);
        softgl_glBegin(GL_QUADS);
        const float corners[4][2] = {{0, 0}, {size, 0}, {size, size}, {0, size}};
        for (const auto &corner : corners)
            softgl_glVertex3f(corner[0], corner[1], 0);
        softgl_glEnd();
        softgl_glEndList();
    };
    compileA(1);
    softgl_glNewList(LIST_B, GL_COMPILE);
    softgl_glCallList(LIST_A);
    softgl_glTranslatef(5, 0, 0);
    softgl_glCallList(LIST_A);
    softgl_glEndList();
    softgl_glCallList(LIST_B);
    std::vector<size_t> stored;
    for (int round = 0; round < 5; ++round) {
        compileA(2.0f + round);
        softgl_glCallList(LIST_B);
        stored.push_back(storedVertexCount(entryLayer()));
    }
    // Quad A recorded (6), B flattened (12).
    EXPECT_EQ(stored.front(), 18u);
    EXPECT_EQ(stored.back(), stored.front());
}

// Compiling a list that nothing flattened takes in leaves the flattenings as they are.
TEST(CoreListStore, AnUnrelatedListKeepsOtherFlatteningsMade) {
    softgl_glNewList(LIST_A, GL_COMPILE);
    softgl_glTranslatef(1, 0, 0);
    softgl_glEndList();
    softgl_glNewList(LIST_B, GL_COMPILE);
    softgl_glCallList(LIST_A);
    softgl_glEndList();
    softgl_glCallList(LIST_B);
    ASSERT_TRUE(entryLayer().lists.at(LIST_B).flattened);
    softgl_glNewList(LIST_C, GL_COMPILE);
    softgl_glEndList();
    EXPECT_TRUE(entryLayer().lists.at(LIST_B).flattened);
    softgl_glNewList(LIST_A, GL_COMPILE);
    softgl_glEndList();
    EXPECT_FALSE(entryLayer().lists.at(LIST_B).flattened);
}

const std::string CORE_CAPTURE = std::string(VORANDEL_BINARY_DIR) + "/softgl-capture";

size_t storedAfterRebuilds(int rebuilds) {
    const ProcessResult r =
        runProcess({CORE_CAPTURE, "rebuilds", std::to_string(rebuilds)}, VORANDEL_SOURCE_DIR, 120);
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    std::istringstream in(r.output);
    std::string name;
    size_t count = 0;
    in >> name >> count;
    EXPECT_EQ(name, "stored_vertices");
    return count;
}

// What walk mode's first capture does to the lists today, done five times over.
TEST(CoreListStore, TheBuildingCapturedFiveTimesIsStoredNoMoreThanOnce) {
    const size_t once = storedAfterRebuilds(1);
    EXPECT_GT(once, 0u);
    EXPECT_LE(storedAfterRebuilds(5), once);
}

struct CoreListCapture {
    int list;
    std::vector<std::vector<std::vector<float>>> triangles;
};

std::vector<CoreListCapture> coreCaptures() {
    const ProcessResult r = runProcess({CORE_CAPTURE, "lists"}, VORANDEL_SOURCE_DIR, 120);
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    std::vector<CoreListCapture> captures;
    std::istringstream in(r.output);
    std::string word;
    while (in >> word && word == "list") {
        CoreListCapture c;
        size_t count = 0;
        in >> c.list >> count;
        for (size_t t = 0; t < count; ++t) {
            std::vector<std::vector<float>> corners(3, std::vector<float>(3));
            for (auto &corner : corners)
                for (float &value : corner) {
                    in >> word;
                    value = std::strtof(word.c_str(), nullptr);
                }
            c.triangles.push_back(corners);
        }
        captures.push_back(c);
    }
    return captures;
}

// Every list, flattened by the core, gives the desktop's triangles in the desktop's order.
TEST_F(SceneTest, CoreFlattensEverySceneListAsTheDesktopDrawsIt) {
    const std::vector<CoreListCapture> captures = coreCaptures();
    ASSERT_EQ(captures.size(), 19u);
    for (const CoreListCapture &core : captures) {
        const std::vector<FbPolygon> desktop = captureList(core.list);
        ASSERT_EQ(core.triangles.size(), desktop.size()) << "list " << core.list;
        size_t differing = 0;
        for (size_t t = 0; t < desktop.size(); ++t) {
            std::vector<std::vector<float>> corners;
            for (const FbVertex &v : desktop[t])
                corners.push_back({v.x, v.y, v.z});
            if (!sameCycle(core.triangles[t], corners, GEOMETRY_TOLERANCE)) ++differing;
        }
        EXPECT_EQ(differing, 0u) << "list " << core.list;
    }
}

} // namespace
