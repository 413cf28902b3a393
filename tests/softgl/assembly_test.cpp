// The primitive assembly and feedback tokens of GL on the processor against the desktop
// driver's: each glBegin mode, drawn in feedback mode on both, gives the same primitives in
// the same order.
#include "support/gl_test.h"
#include "softgl/support.h"

namespace {

// Corners of an irregular fan of nine, so every split shows.
const float CORNERS[9][3] = {{0, 0, 0},   {10, -5, 1},  {20, 2, 2},   {18, 15, -3}, {5, 25, 4},
                             {-8, 20, 5}, {-15, 8, -6}, {-12, -9, 7}, {2, -20, 8}};

struct ModeCase {
    const char *name;
    GLenum mode;
    int corners;
    size_t primitives; // what GL makes of them, written out here
};

const ModeCase MODE_CASES[] = {
    {"Triangles", GL_TRIANGLES, 9, 3},
    {"TriangleStrip", GL_TRIANGLE_STRIP, 7, 5},
    {"TriangleFan", GL_TRIANGLE_FAN, 7, 5},
    {"Quads", GL_QUADS, 8, 4},
    {"QuadStrip", GL_QUAD_STRIP, 8, 6},
    {"Polygon", GL_POLYGON, 6, 4},
    {"Lines", GL_LINES, 8, 4},
    {"LineStrip", GL_LINE_STRIP, 5, 4},
    {"LineLoop", GL_LINE_LOOP, 5, 5},
};

void drawMode(const GlCalls &gl, const ModeCase &c) {
    gl.Begin(c.mode);
    for (int k = 0; k < c.corners; ++k)
        gl.Vertex3f(CORNERS[k][0], CORNERS[k][1], CORNERS[k][2]);
    gl.End();
}

bool isLine(int token) { return token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN; }

class CoreAssemblyTest : public GlTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(CoreAssemblyTest, GivesTheDesktopsPrimitivesInOrder) {
    const ModeCase &c = GetParam();
    const auto draw = [&](const GlCalls &gl) { drawMode(gl, c); };
    const auto desktop = feedbackItems(feedbackOf(DESKTOP, GL_3D, draw), 3);
    const auto core = feedbackItems(feedbackOf(CORE, GL_3D, draw), 3);
    ASSERT_EQ(desktop.size(), c.primitives);
    ASSERT_EQ(core.size(), desktop.size());
    for (size_t i = 0; i < core.size(); ++i) {
        // Whether a line starts a new stipple is not something the program draws with.
        const bool sameKind = core[i].token == desktop[i].token ||
                              (isLine(core[i].token) && isLine(desktop[i].token));
        EXPECT_TRUE(sameKind) << "primitive " << i;
        EXPECT_TRUE(sameCycle(core[i].vertices, desktop[i].vertices, 1e-4f)) << "primitive " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, CoreAssemblyTest, ::testing::ValuesIn(MODE_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

struct FeedbackTypeCase {
    const char *name;
    GLenum type;
    int floats;   // per vertex, written out here
    int compared; // the leading floats compared: position, then colour
};

const FeedbackTypeCase FEEDBACK_TYPES[] = {
    {"TwoD", GL_2D, 2, 2},
    {"ThreeD", GL_3D, 3, 3},
    {"ThreeDColor", GL_3D_COLOR, 7, 7},
    {"ThreeDColorTexture", GL_3D_COLOR_TEXTURE, 11, 7},
    {"FourDColorTexture", GL_4D_COLOR_TEXTURE, 12, 8},
};

class CoreFeedbackTest : public GlTest, public ::testing::WithParamInterface<FeedbackTypeCase> {};

// A pass-through marker, a coloured triangle, a culled one, and another marker.
void markedDrawing(const GlCalls &gl) {
    gl.PassThrough(7.0f);
    gl.Color4f(0.25f, 0.5f, 0.75f, 1.0f);
    gl.TexCoord2f(0.5f, 0.25f);
    gl.Begin(GL_TRIANGLES);
    gl.Vertex3f(0, 0, 0);
    gl.Vertex3f(10, 0, 5);
    gl.Vertex3f(0, 10, -5);
    gl.End();
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.Begin(GL_TRIANGLES);
    gl.Vertex3f(0, 0, 0);
    gl.Vertex3f(0, 10, 0);
    gl.Vertex3f(10, 0, 0);
    gl.End();
    gl.PassThrough(9.0f);
}

TEST_P(CoreFeedbackTest, WritesTheDesktopsTokensAndValues) {
    const FeedbackTypeCase &t = GetParam();
    const std::vector<GLfloat> desktop = feedbackOf(DESKTOP, t.type, markedDrawing);
    const std::vector<GLfloat> core = feedbackOf(CORE, t.type, markedDrawing);
    // Token, 7; polygon token, 3, three vertices; token, 9.
    ASSERT_EQ(desktop.size(), static_cast<size_t>(2 + 2 + 3 * t.floats + 2));
    ASSERT_EQ(core.size(), desktop.size());
    const auto d = feedbackItems(desktop, t.floats), c = feedbackItems(core, t.floats);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].token, GL_PASS_THROUGH_TOKEN);
    EXPECT_EQ(c[0].passThrough, 7.0f);
    EXPECT_EQ(c[1].token, GL_POLYGON_TOKEN);
    EXPECT_EQ(c[2].passThrough, 9.0f);
    auto leading = [&](std::vector<std::vector<float>> vertices) {
        for (auto &v : vertices)
            v.resize(static_cast<size_t>(t.compared));
        return vertices;
    };
    EXPECT_TRUE(sameCycle(leading(c[1].vertices), leading(d[1].vertices), 1e-4f));
}

INSTANTIATE_TEST_SUITE_P(Types, CoreFeedbackTest, ::testing::ValuesIn(FEEDBACK_TYPES),
                         [](const auto &info) { return std::string(info.param.name); });

// A buffer too small for what is drawn: GL returns -1 on leaving feedback mode.
TEST_F(GlTest, CoreFeedbackOverflowIsReportedAsGlReportsIt) {
    for (const Side side : {Side{"desktop", &DESKTOP}, Side{"core", &CORE}}) {
        const GlCalls &gl = *side.gl;
        GLfloat small[8];
        gl.FeedbackBuffer(8, GL_3D, small);
        gl.RenderMode(GL_FEEDBACK);
        gl.PassThrough(1.0f);
        gl.PassThrough(2.0f);
        gl.PassThrough(3.0f);
        gl.PassThrough(4.0f);
        gl.PassThrough(5.0f);
        EXPECT_EQ(gl.RenderMode(GL_RENDER), -1) << side.name;
    }
}

} // namespace
