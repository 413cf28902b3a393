// The text renderer: the glyph quads GL receives, the scissor box, the GL state around a print,
// the style reset, and a real picture.
#include "text/markup.h"

#include "text/font.h"

#include "support/gl_test.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Colour {
    float r, g, b, a;
};

// Colours come back through GL's own arithmetic, so they are compared with a tolerance. It lies
// well below 1/255, the step between two colour values of a byte.
bool operator==(const Colour &p, const Colour &q) {
    return std::fabs(p.r - q.r) < 1e-4 && std::fabs(p.g - q.g) < 1e-4 &&
           std::fabs(p.b - q.b) < 1e-4 && std::fabs(p.a - q.a) < 1e-4;
}

// The stream operators are for gtest, which uses them to show both values when a comparison fails.
std::ostream &operator<<(std::ostream &os, const Colour &c) {
    return os << "(" << c.r << " " << c.g << " " << c.b << " " << c.a << ")";
}

// White is what text has when nothing sets its colour, grey what shadows and gradients have; the
// cases below lean on both.
const Colour WHITE = {1, 1, 1, 1};
const Colour GREY = {0.5f, 0.5f, 0.5f, 1};
const Colour RED = {1, 0, 0, 1};
const Colour BLUE = {0, 0, 1, 1};

// One glyph quad as GL received it, in window pixels (the viewport starts at the window's
// origin, so they are the print's own coordinates).
struct Quad {
    // The position and size fields are whole pixels and are compared exactly; only the colours get
    // a tolerance. Foot and top have separate colours because a gradient runs between them; flat
    // text has the same in both.
    int code; // the glyph whose cell the texture coordinates span
    int x, y; // the foot's left corner
    int size;
    int slant; // how far right of the foot the top edge lies
    Colour foot, top;
};

bool operator==(const Quad &p, const Quad &q) {
    return p.code == q.code && p.x == q.x && p.y == q.y && p.size == q.size && p.slant == q.slant &&
           p.foot == q.foot && p.top == q.top;
}

std::ostream &operator<<(std::ostream &os, const Quad &q) {
    return os << "glyph " << q.code << " at (" << q.x << ", " << q.y << ") size " << q.size
              << " slant " << q.slant << " foot " << q.foot << " top " << q.top;
}

Colour colourOf(const FbVertex &v) { return {v.r, v.g, v.b, v.a}; }

// Feedback vertices are window coordinates here; Mesa gives each quad as two triangles.
std::vector<FbVertex> uniqueCorners(const FbPolygon &first, const FbPolygon &second) {
    // The two triangles share a diagonal, so their six vertices come down to four places. Only the
    // position decides: colour and texture coordinates of a repeated corner are not compared.
    std::vector<FbVertex> corners;
    for (const FbPolygon *triangle : {&first, &second})
        for (const FbVertex &v : *triangle) {
            bool known = false;
            for (const FbVertex &c : corners)
                known = known || (std::fabs(c.x - v.x) < 1e-3f && std::fabs(c.y - v.y) < 1e-3f);
            if (!known) corners.push_back(v);
        }
    return corners;
}

// A corner's window coordinate, which must be a whole pixel.
int pixel(float coordinate) {
    // A coordinate off the grid is reported but still rounded, so the caller can go on and the
    // failure message shows a complete quad.
    const long rounded = std::lround(coordinate);
    EXPECT_NEAR(coordinate, rounded, 1e-4);
    return static_cast<int>(rounded);
}

// Turns four loose corners into a Quad and checks on the way that they form one: level edges,
// height equal to width, one colour along each edge, one cell of the font.
Quad quadOf(std::vector<FbVertex> corners) {
    EXPECT_EQ(corners.size(), 4u);
    // Returns an empty quad, which matches no expected glyph, rather than index corners that are
    // not there.
    if (corners.size() != 4) return {};
    // Puts the corners in a fixed order whatever order GL sent: foot left, foot right, top left,
    // top right. Heights are compared as whole pixels, so a tiny difference between two foot
    // corners cannot upset the order.
    std::sort(corners.begin(), corners.end(), [](const FbVertex &p, const FbVertex &q) {
        return pixel(p.y) != pixel(q.y) ? p.y < q.y : p.x < q.x;
    });
    const FbVertex &footLeft = corners[0], &footRight = corners[1];
    const FbVertex &topLeft = corners[2], &topRight = corners[3];
    Quad quad;
    quad.x = pixel(footLeft.x), quad.y = pixel(footLeft.y);
    quad.size = pixel(footRight.x) - quad.x;
    // An upright glyph gives 0. An italic one keeps its foot and moves its top edge: with the top
    // left at 18 over a foot at 10 the slant is 8.
    quad.slant = pixel(topLeft.x) - quad.x;
    EXPECT_EQ(pixel(footRight.y), quad.y);
    // Both edges must be as long as the glyph is high, so slanted glyphs pass too: they are
    // sheared, not widened.
    EXPECT_EQ(pixel(topLeft.y) - quad.y, quad.size);
    EXPECT_EQ(pixel(topRight.x) - pixel(topLeft.x), quad.size);
    EXPECT_EQ(pixel(topRight.y), pixel(topLeft.y));
    EXPECT_EQ(colourOf(footRight), colourOf(footLeft));
    EXPECT_EQ(colourOf(topRight), colourOf(topLeft));
    quad.foot = colourOf(footLeft), quad.top = colourOf(topLeft);
    // The cell: its lower-left corner names the glyph, the others lie one step away.
    const int column = static_cast<int>(std::lround(footLeft.s / glyphStepU()));
    // Texture coordinates grow upward and rows count from the top. For 'A' in the 16 x 16 grid s
    // is 1/16 and t is 11/16, so column 1 and row 16 - 1 - 11 = 4 give 4 * 16 + 1 = 65.
    const int row = glyphRows() - 1 - static_cast<int>(std::lround(footLeft.t / glyphStepV()));
    quad.code = row * glyphColumns() + column;
    // The texture cell is upright even under a slanted quad; the slant shows in the positions
    // only.
    EXPECT_FLOAT_EQ(footRight.s, footLeft.s + glyphStepU());
    EXPECT_FLOAT_EQ(footRight.t, footLeft.t);
    EXPECT_FLOAT_EQ(topLeft.s, footLeft.s);
    EXPECT_FLOAT_EQ(topLeft.t, footLeft.t + glyphStepV());
    EXPECT_FLOAT_EQ(topRight.s, footLeft.s + glyphStepU());
    EXPECT_FLOAT_EQ(topRight.t, footLeft.t + glyphStepV());
    return quad;
}

// Runs the print in feedback mode over a viewport of the given width at the window's origin.
std::vector<Quad> captureQuads(const std::function<void()> &print, int viewportWidth) {
    // The width is set for the print because the right-edge cases depend on it; afterwards the
    // viewport is put back to 640 x 480.
    glViewport(0, 0, viewportWidth, 480);
    const WindowFeedback feedback = captureWindowFeedback(print);
    glViewport(0, 0, 640, 480);
    EXPECT_EQ(feedback.otherPrimitives, 0) << "only filled glyphs are drawn";
    const std::vector<FbPolygon> &triangles = feedback.polygons;
    // An odd count would mean a glyph lost one of its triangles, and the pairing below would then
    // mix two glyphs.
    EXPECT_EQ(triangles.size() % 2, 0u);
    std::vector<Quad> quads;
    // Neighbouring triangles belong to one quad, so the list of quads keeps the order in which the
    // glyphs were drawn.
    for (size_t i = 0; i + 1 < triangles.size(); i += 2)
        quads.push_back(quadOf(uniqueCorners(triangles[i], triangles[i + 1])));
    return quads;
}

// One flat colour serves as foot and top; a gradient glyph has to be written out as a Quad.
Quad glyph(int code, int x, int y, Colour colour = WHITE, int size = 12, int slant = 0) {
    return {code, x, y, size, slant, colour, colour};
}

// One glyph per character, each one size further right.
std::vector<Quad> row(const std::string &text, int x, int y, Colour colour = WHITE) {
    std::vector<Quad> quads;
    // Going through unsigned char keeps codes above 127 from turning negative where char is
    // signed. The step of 12 is the default text size, so this helper does not fit text printed at
    // another size.
    for (size_t i = 0; i < text.size(); ++i)
        quads.push_back(
            glyph(static_cast<unsigned char>(text[i]), x + 12 * static_cast<int>(i), y, colour));
    return quads;
}

// Joins the expected glyphs of several lines in drawing order.
std::vector<Quad> operator+(std::vector<Quad> a, const std::vector<Quad> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string repeat(const std::string &piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// A print and the exact quads it must give; an empty list means that nothing may be drawn.
struct PrintCase {
    const char *name;
    std::function<void()> print;
    std::vector<Quad> quads;
    // Two cases narrow this to 100. After "AB" the pen is at 34 and two tabs of 60 take it to 154,
    // past the edge, so the next line is not drawn either. From 40 one tab lands exactly on 100,
    // which still counts as inside, and the next line follows.
    int viewportWidth = 640;
};

void PrintTo(const PrintCase &c, std::ostream *os) { *os << c.name; }

// Each case needs the shipped font, because the glyph codes are worked out from the loaded grid.
// If the load fails in SetUp, gtest skips the test body.
class TextLayout : public GlTest, public testing::WithParamInterface<PrintCase> {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        ASSERT_EQ(loadFont("data/font.tga"), 1);
    }
};

TEST_P(TextLayout, GlReceivesTheseGlyphQuads) {
    const PrintCase &c = GetParam();
    const std::vector<Quad> quads = captureQuads(c.print, c.viewportWidth);
    // Must stop here when the counts differ, since the loop indexes both lists with one counter.
    ASSERT_EQ(quads.size(), c.quads.size());
    // The order counts as well as the content: a shadow drawn after its glyph would cover it, and
    // would fail here.
    for (size_t i = 0; i < quads.size(); ++i)
        EXPECT_EQ(quads[i], c.quads[i]) << "quad " << i;
}

// Escapes that take no room, so that a long text ends where the test wants it cut.
const std::string QUIET_ESCAPE = "\\b-";

// The cases ending in a cut count on a limit of 1023 characters. The quiet escape has 3, so 340 of
// them fill 1020 and leave room for "ABC" or for "\c(". 337 of them fill 1011, and the 12 left
// hold "AB\c(255 0 0" without its closing bracket, so the escape swallows the rest and only "AB"
// is drawn.
std::vector<PrintCase> printCases() {
    // The alpha is 51 / 255 = 0.2, because the escapes give their values on a scale of 0 to 255.
    const Colour green = {0, 1, 0, 0.2f};
    const Colour shade = {0, 0, 0, 0.5f};
    return {
        {"TwoLettersAtSize12", [] { printText(10, 20, "AB"); }, row("AB", 10, 20)},
        {"SizeLastsOnePrint",
         [] {
             // At size 20 the second letter starts at 10 + 20 = 30. The second print sets no size
             // and must be back at 12.
             setTextSize(20);
             printText(10, 20, "AB");
             printText(10, 100, "C");
         },
         {glyph('A', 10, 20, WHITE, 20), glyph('B', 30, 20, WHITE, 20), glyph('C', 10, 100)}},
        {"Formatted", [] { printText(10, 20, "%d%s", 42, "x"); }, row("42x", 10, 20)},
        {"ColourEscapeThenResetOnTheNextPrint",
         [] {
             // The red must not reach the second print, which is expected in the default white.
             printText(10, 20, "\\c(255 0 0)AB");
             printText(10, 40, "C");
         },
         row("AB", 10, 20, RED) + row("C", 10, 40)},
        {"AlphaEscape", [] { printText(10, 20, "\\a(0 255 0 51)A"); }, row("A", 10, 20, green)},
        {"EscapeOverridesTheSetter",
         [] {
             // The setter's blue holds up to the escape, which changes the colour in the middle of
             // the text.
             setTextColour3f(0, 0, 1);
             printText(10, 20, "A\\c(255 0 0)B");
         },
         row("A", 10, 20, BLUE) + row("B", 22, 20, RED)},
        {"ColourEscapeEndsAtTheFirstClose", [] { printText(10, 20, "\\c(255 0 0 x)A"); },
         row("A", 10, 20, RED)},
        {"TabMovesFiveWidths", [] { printText(10, 20, "A\tB"); },
         row("A", 10, 20) + row("B", 10 + 6 * 12, 20)},
        {"NewlineReturnsToX", [] { printText(10, 100, "AB\nC"); },
         row("AB", 10, 100) + row("C", 10, 88)},
        {"UnknownEscapeDrawsTheBackslash", [] { printText(10, 20, "\\qA"); }, row("\\qA", 10, 20)},
        {"TrailingBackslashDrawsNothing", [] { printText(10, 20, "AB\\"); }, row("AB", 10, 20)},
        {"LoneBackslashDrawsNothing", [] { printText(10, 20, "\\"); }, {}},
        {"ItalicLeansTheTopEdge",
         [] { printText(10, 20, "\\i+A\\i-B"); },
         {glyph('A', 10, 20, WHITE, 12, 8), glyph('B', 22, 20)}},
        {"BoldDrawsTheGlyphTwice",
         [] { printText(10, 20, "\\b+A\\b-B"); },
         {glyph('A', 10, 20), glyph('A', 11, 20), glyph('B', 22, 20)}},
        {"ShadowUnderEachGlyph",
         [] {
             // Each glyph follows its own shadow, one pixel right and up: B stands at 22, its
             // shadow at 23. The shadows are not drawn as a layer of their own.
             enableTextShadow();
             printText(10, 20, "AB");
         },
         {glyph('A', 11, 21, GREY), glyph('A', 10, 20), glyph('B', 23, 21, GREY),
          glyph('B', 22, 20)}},
        {"ShadowOfBoldText",
         [] {
             // Bold draws the glyph at 10 and again at 11, but the shadow only once, at 12, so
             // that it still shows to the right of the second copy.
             enableTextShadow();
             setShadowColour4f(0, 0, 0, 0.5f);
             printText(10, 20, "\\b+A");
         },
         {glyph('A', 12, 21, shade), glyph('A', 10, 20), glyph('A', 11, 20)}},
        {"GradientFromFootToTop",
         [] {
             // The text colour goes to the top edge and the gradient colour to the foot.
             enableTextGradient();
             setGradientColour3f(0, 0, 1);
             setTextColour3f(1, 0, 0);
             printText(10, 20, "A");
         },
         {{'A', 10, 20, 12, 0, BLUE, RED}}},
        {"GradientLeavesTheShadowFlat",
         [] {
             // Neither colour is set, so the glyph runs from grey to white while its shadow stays
             // grey at both edges.
             enableTextGradient();
             enableTextShadow();
             printText(10, 20, "A");
         },
         {glyph('A', 11, 21, GREY), {'A', 10, 20, 12, 0, GREY, WHITE}}},
        {"BoxWrapsAfterThreeGlyphs",
         [] {
             // The box is 36 wide, room for three glyphs of 12. Its top is at 100, so the lines
             // stand at 88 and 76, and the position given to the print plays no part.
             setTextBox(10, 100, 36, 36);
             printText(300, 300, "ABCD");
         },
         // The first line's tops lie on the box's top edge.
         row("ABC", 10, 88) + row("D", 10, 76)},
        {"BoxStopsBelowItsFoot",
         [] {
             // A height of 24 holds two lines, with feet at 88 and 76. A third would stand at 64,
             // below the box's foot at 76, so the last three letters are dropped.
             setTextBox(10, 100, 36, 24);
             printText(0, 0, "ABCDEFGHI");
         },
         row("ABC", 10, 88) + row("DEF", 10, 76)},
        {"BoxNewlineReturnsToThePrintX",
         [] {
             // The first line starts at the box's left edge, 10, but a newline goes back to the x
             // given to the print, 40.
             setTextBox(10, 100, 60, 36);
             printText(40, 0, "A\nB");
         },
         row("A", 10, 88) + row("B", 40, 76)},
        {"RightEdgeStopsTheWholePrint", [] { printText(10, 100, "AB\t\t\nC"); }, row("AB", 10, 100),
         100},
        {"PenOnTheRightEdgeGoesOn", [] { printText(40, 100, "\t\nC"); }, row("C", 40, 88), 100},
        {"Latin1Glyphs",
         [] { printText(10, 20, "\xe9\xff\x80"); },
         {glyph(0xe9, 10, 20), glyph(0xff, 22, 20), glyph(0x80, 34, 20)}},
        {"MalformedColourEscapeIsText", [] { printText(10, 20, "\\c(1 2)A"); },
         row("\\c(1 2)A", 10, 20)},
        {"AlphaEscapeNeedsFourValues", [] { printText(10, 20, "\\a(1 2 3)A"); },
         row("\\a(1 2 3)A", 10, 20)},
        {"MalformedSwitchEscapeIsText", [] { printText(10, 20, "\\ixA"); }, row("\\ixA", 10, 20)},
        {"SwitchEscapeCutAtTheEnd", [] { printText(10, 20, "A\\b"); }, row("A\\b", 10, 20)},
        {"ColourEscapeCutAtTheEnd", [] { printText(10, 20, "AB\\c("); }, row("AB\\c(", 10, 20)},
        {"ColourEscapeWithoutCloseTakesTheRest", [] { printText(10, 20, "A\\c(255 0 0 B"); },
         row("A", 10, 20)},
        {"TextCutAt1023Characters",
         [] { printText(10, 20, "%s", (repeat(QUIET_ESCAPE, 340) + "ABCD").c_str()); },
         row("ABC", 10, 20)},
        {"CutInsideAnEscapeOpening",
         [] { printText(10, 20, "%s", (repeat(QUIET_ESCAPE, 340) + "\\c(255 0 0)Z").c_str()); },
         row("\\c(", 10, 20)},
        {"CutInsideColourValues",
         [] { printText(10, 20, "%s", (repeat(QUIET_ESCAPE, 337) + "AB\\c(255 0 0)Z").c_str()); },
         row("AB", 10, 20)},
    };
}

INSTANTIATE_TEST_SUITE_P(Prints, TextLayout, testing::ValuesIn(printCases()),
                         [](const testing::TestParamInfo<PrintCase> &info) {
                             return std::string(info.param.name);
                         });

// A print and the scissor box GL must hold after it.
struct ScissorCase {
    const char *name;
    std::function<void()> print;
    std::vector<GLint> box; // x, y, width, height
};

void PrintTo(const ScissorCase &c, std::ostream *os) { *os << c.name; }

class TextScissor : public GlTest, public testing::WithParamInterface<ScissorCase> {};

// The scissor box is not put back after a print, unlike the state TextGlState compares, so it can
// be read here.
TEST_P(TextScissor, ClipsToTheTextOrTheBox) {
    ASSERT_EQ(loadFont("data/font.tga"), 1);
    // An odd box that no case expects, so a print that set none would be noticed.
    glScissor(1, 2, 3, 4);
    GetParam().print();
    // The integers are widened to float to match what getFloats returns; values this small convert
    // exactly.
    EXPECT_EQ(getFloats(GL_SCISSOR_BOX, 4),
              std::vector<GLfloat>(GetParam().box.begin(), GetParam().box.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Prints, TextScissor,
    testing::Values(
        ScissorCase{"OneLine", [] { printText(10, 20, "AB"); }, {10, 20, 24, 12}},
        // Every character counts four widths per tab in the text, and every line one height.
        ScissorCase{"LinesAndTabs", [] { printText(10, 50, "AB\nC\tD"); }, {10, 38, 288, 24}},
        ScissorCase{"LargerSize",
                    [] {
                        // Four characters of 20, newlines included, make the width 80, and three
                        // lines make the height 60. The first line's top is at 100 + 20 = 120, so
                        // the box starts at 120 - 60 = 60.
                        setTextSize(20);
                        printText(5, 100, "A\n\nB");
                    },
                    {5, 60, 80, 60}},
        ScissorCase{"Box",
                    [] {
                        // With a text box the scissor box is that box, however short the text: its
                        // foot is 100 - 24 = 76.
                        setTextBox(10, 100, 36, 24);
                        printText(0, 0, "AB");
                    },
                    {10, 76, 36, 24}}),
    [](const testing::TestParamInfo<ScissorCase> &info) { return std::string(info.param.name); });

// The state a print changes, set before it and compared after it.
struct StateCase {
    const char *name;
    bool texture, depthTest, lighting, scissorTest, blend;
    GLenum frontMode, backMode;
    GLenum matrixMode;
    GLenum blendSource, blendDestination;
};

void PrintTo(const StateCase &c, std::ostream *os) { *os << c.name; }

void setCapability(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

// Pairs a GL switch with the StateCase field that holds its value, so that setting and checking
// run over the same table and cannot drift apart.
struct Capability {
    GLenum name;
    bool StateCase::*flag;
};

const Capability CAPABILITIES[] = {{GL_TEXTURE_2D, &StateCase::texture},
                                   {GL_DEPTH_TEST, &StateCase::depthTest},
                                   {GL_LIGHTING, &StateCase::lighting},
                                   {GL_SCISSOR_TEST, &StateCase::scissorTest},
                                   {GL_BLEND, &StateCase::blend}};

class TextGlState : public GlTest, public testing::WithParamInterface<StateCase> {};

TEST_P(TextGlState, IsAsBeforeThePrint) {
    const StateCase &c = GetParam();
    ASSERT_EQ(loadFont("data/font.tga"), 1);
    // Loading left the font bound. Unbinding it makes the later check show that the print itself
    // binds the font.
    glBindTexture(GL_TEXTURE_2D, 0);
    for (const Capability &capability : CAPABILITIES)
        setCapability(capability.name, c.*capability.flag);
    glPolygonMode(GL_FRONT, c.frontMode);
    glPolygonMode(GL_BACK, c.backMode);
    glBlendFunc(c.blendSource, c.blendDestination);
    // Both matrices get values that are not the identity, so a print that reset them instead of
    // restoring them would be seen.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-3, 5, -7, 11, -13, 17);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1, 2, 3);
    // Comes after the matrix calls, which change the mode themselves.
    glMatrixMode(c.matrixMode);
    const std::vector<GLfloat> projection = getFloats(GL_PROJECTION_MATRIX, 16);
    const std::vector<GLfloat> modelView = getFloats(GL_MODELVIEW_MATRIX, 16);
    // The depths show a push without its pop, which equal top matrices alone would not.
    const GLint projectionDepth = getInteger(GL_PROJECTION_STACK_DEPTH);
    const GLint modelViewDepth = getInteger(GL_MODELVIEW_STACK_DEPTH);

    // Shadow, slant and a colour change in the text send the print through more of its drawing
    // code than plain letters would.
    enableTextShadow();
    setTextColour3f(0, 0, 1);
    printText(10, 20, "A\\i+B\\c(255 0 0)C");

    for (const Capability &capability : CAPABILITIES)
        EXPECT_EQ(glIsEnabled(capability.name) == GL_TRUE, c.*capability.flag) << capability.name;
    // GL keeps one mode for front faces and one for back faces, so two values come back, front
    // first.
    const std::vector<GLfloat> modes = getFloats(GL_POLYGON_MODE, 2);
    EXPECT_EQ(modes[0], c.frontMode);
    EXPECT_EQ(modes[1], c.backMode);
    EXPECT_EQ(getInteger(GL_MATRIX_MODE), static_cast<GLint>(c.matrixMode));
    EXPECT_EQ(getInteger(GL_BLEND_SRC), static_cast<GLint>(c.blendSource));
    EXPECT_EQ(getInteger(GL_BLEND_DST), static_cast<GLint>(c.blendDestination));
    EXPECT_EQ(getFloats(GL_PROJECTION_MATRIX, 16), projection);
    EXPECT_EQ(getFloats(GL_MODELVIEW_MATRIX, 16), modelView);
    EXPECT_EQ(getInteger(GL_PROJECTION_STACK_DEPTH), projectionDepth);
    EXPECT_EQ(getInteger(GL_MODELVIEW_STACK_DEPTH), modelViewDepth);
    // Left as the print made them: the font bound, the last glyph's colour current.
    EXPECT_EQ(getInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(fontTexture()));
    // The red comes from the escape before the C. The reset of the text style does not touch GL's
    // current colour.
    EXPECT_EQ(getFloats(GL_CURRENT_COLOR, 4), std::vector<GLfloat>({1, 0, 0, 1}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Two of the cases have different front and back modes, so restoring one value for both would
// fail. "Mixed" also starts in a matrix mode other than the two that are compared.
INSTANTIATE_TEST_SUITE_P(
    Before, TextGlState,
    testing::Values(StateCase{"AllOff", false, false, false, false, false, GL_FILL, GL_FILL,
                              GL_MODELVIEW, GL_ONE, GL_ZERO},
                    StateCase{"AllOn", true, true, true, true, true, GL_LINE, GL_POINT,
                              GL_PROJECTION, GL_DST_COLOR, GL_SRC_COLOR},
                    StateCase{"Mixed", true, false, true, false, true, GL_FILL, GL_LINE, GL_TEXTURE,
                              GL_SRC_ALPHA, GL_ONE}),
    [](const testing::TestParamInfo<StateCase> &info) { return std::string(info.param.name); });

using TextStyle = GlTest;

// Both pointers must lead to four floats. They are compared exactly, since defaults are copied and
// not calculated.
void expectColour(const float *colour, const float *expected) {
    EXPECT_EQ(std::vector<float>(colour, colour + 4), std::vector<float>(expected, expected + 4));
}

// Moves the style away from its defaults first, by setters and, for bold and italic, by escapes
// inside the text. A value the reset forgot then stands out.
TEST_F(TextStyle, EveryPrintEndsWithTheDefaults) {
    ASSERT_EQ(loadFont("data/font.tga"), 1);
    setTextSize(30);
    enableTextShadow();
    enableTextGradient();
    setTextBox(10, 400, 300, 200);
    setTextColour3f(0.1f, 0.2f, 0.3f);
    setShadowColour3f(0.4f, 0.5f, 0.6f);
    setGradientColour3f(0.7f, 0.8f, 0.9f);
    printText(0, 0, "\\i+\\b+\\c(1 2 3)A");

    EXPECT_EQ(textStyle().textSize, DEFAULT_TEXT_SIZE);
    EXPECT_FALSE(textStyle().shadowOn);
    EXPECT_FALSE(textStyle().gradientOn);
    EXPECT_FALSE(textStyle().boxOn);
    EXPECT_FALSE(textStyle().boldOn);
    EXPECT_EQ(textStyle().italicSlant, 0);
    EXPECT_EQ(std::vector<int>({textStyle().boxX, textStyle().boxY, textStyle().boxWidth,
                                textStyle().boxHeight}),
              std::vector<int>(4, 0));
    expectColour(textStyle().textColour, DEFAULT_TEXT_COLOUR);
    expectColour(textStyle().shadowColour, DEFAULT_SHADE_COLOUR);
    expectColour(textStyle().gradientColour, DEFAULT_SHADE_COLOUR);
}

TEST(TextSetters, EachColourSetterFillsItsColour) {
    // These fractions are exact in binary, so the colours can be compared without a tolerance.
    const float rgb[3] = {0.25f, 0.5f, 0.75f};
    const float rgba[4] = {0.125f, 0.375f, 0.625f, 0.875f};
    // The setters with three values must fill in an alpha of 1.
    const std::vector<float> opaque = {0.25f, 0.5f, 0.75f, 1.0f};
    const std::vector<float> given = {0.125f, 0.375f, 0.625f, 0.875f};
    struct Setter {
        const char *name;
        std::function<void()> set;
        // Points at the colour the setter should fill. The leading colons pick the style struct,
        // because the plain name means the test fixture here.
        float (::TextStyle::*colour)[4];
        std::vector<float> expected;
    };
    const Setter setters[] = {
        {"setTextColour3f", [] { setTextColour3f(0.25f, 0.5f, 0.75f); }, &::TextStyle::textColour,
         opaque},
        {"setTextColour4f", [] { setTextColour4f(0.125f, 0.375f, 0.625f, 0.875f); },
         &::TextStyle::textColour, given},
        {"setTextColour3fv", [&] { setTextColour3fv(rgb); }, &::TextStyle::textColour, opaque},
        {"setTextColour4fv", [&] { setTextColour4fv(rgba); }, &::TextStyle::textColour, given},
        {"setShadowColour3f", [] { setShadowColour3f(0.25f, 0.5f, 0.75f); },
         &::TextStyle::shadowColour, opaque},
        {"setShadowColour4f", [] { setShadowColour4f(0.125f, 0.375f, 0.625f, 0.875f); },
         &::TextStyle::shadowColour, given},
        {"setShadowColour3fv", [&] { setShadowColour3fv(rgb); }, &::TextStyle::shadowColour,
         opaque},
        {"setShadowColour4fv", [&] { setShadowColour4fv(rgba); }, &::TextStyle::shadowColour,
         given},
        {"setGradientColour3f", [] { setGradientColour3f(0.25f, 0.5f, 0.75f); },
         &::TextStyle::gradientColour, opaque},
        {"setGradientColour4f", [] { setGradientColour4f(0.125f, 0.375f, 0.625f, 0.875f); },
         &::TextStyle::gradientColour, given},
        {"setGradientColour3fv", [&] { setGradientColour3fv(rgb); }, &::TextStyle::gradientColour,
         opaque},
        {"setGradientColour4fv", [&] { setGradientColour4fv(rgba); }, &::TextStyle::gradientColour,
         given},
    };
    for (const Setter &setter : setters) {
        // A colour no setter below gives, through the setters themselves.
        setTextColour4f(-1.0f, -1.0f, -1.0f, -1.0f);
        setShadowColour4f(-1.0f, -1.0f, -1.0f, -1.0f);
        setGradientColour4f(-1.0f, -1.0f, -1.0f, -1.0f);
        setter.set();
        // A copy taken once, so that all three colours are looked at as they were right after the
        // setter ran.
        const ::TextStyle style = textStyle();
        // The colour that was set must have the expected value and the other two must still be -1,
        // so a setter that fills the wrong colour, or more than one, is found.
        for (float(::TextStyle::*colour)[4] :
             {&::TextStyle::textColour, &::TextStyle::shadowColour, &::TextStyle::gradientColour})
            EXPECT_EQ(std::vector<float>(style.*colour, style.*colour + 4),
                      colour == setter.colour ? setter.expected : std::vector<float>(4, -1.0f))
                << setter.name;
    }
}

TEST(TextSetters, BoxIsGivenByItsTopLeftCorner) {
    // The y given is the top edge, while the style keeps the foot: 100 - 24 = 76.
    setTextBox(10, 100, 36, 24);
    EXPECT_TRUE(textStyle().boxOn);
    EXPECT_EQ(std::vector<int>({textStyle().boxX, textStyle().boxY, textStyle().boxWidth,
                                textStyle().boxHeight}),
              std::vector<int>({10, 76, 36, 24}));
}

// A real picture: over a lit, depth-tested wireframe frame whose depth test fails everywhere,
// the glyph is still drawn filled, in its colour, with its coverage blended over the frame.
TEST_F(TextStyle, DrawsOverAnyFrameWithCoverageBlended) {
    ASSERT_EQ(loadFont("data/font.tga"), 1);
    glViewport(0, 0, 640, 480);
    glClearColor(0, 0, 1, 1);
    // With the depth buffer at 0 and GL_LESS, no fragment can pass the depth test. The glyph shows
    // only if the print turns the test off.
    glClearDepth(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Back to GL's usual value, so that later clears are not affected.
    glClearDepth(1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // A scissor box left by an earlier print must not cut this one.
    glDisable(GL_SCISSOR_TEST);

    setTextSize(64);
    setTextColour3f(1, 0, 0);
    printText(100, 100, "M");
    // The print puts the line mode back as it found it, so the test has to return to filled
    // polygons itself.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    // Every pixel of the square is coverage a of red over 1 - a of the frame's blue.
    const std::vector<unsigned char> square = readBackPixels(100, 100, 64, 64);
    int inked = 0, bare = 0;
    // Four bytes per pixel, 4096 pixels in all; alpha is not looked at.
    for (size_t i = 0; i < square.size(); i += 4) {
        const int r = square[i], g = square[i + 1], b = square[i + 2];
        EXPECT_EQ(g, 0);
        // Coverage moves light from blue to red: at red 200 blue must be close to 55. The
        // tolerance of 2 allows for rounding in the two channels.
        EXPECT_NEAR(r + b, 255, 2) << "pixel " << i / 4;
        // Adds 1 for each pixel that is more than three quarters red; the line below counts those
        // with almost none. Soft edge pixels fall in neither count.
        inked += r > 192;
        bare += r < 8;
    }
    EXPECT_GT(inked, 200) << "the strokes of the M";
    EXPECT_GT(bare, 2000) << "the frame shows where the glyph has no coverage";
    // The glyph's square starts at (100, 100), so this pixel lies outside it and must still be the
    // blue of the frame.
    const std::vector<unsigned char> outside = readBackPixels(90, 90, 1, 1);
    EXPECT_EQ(std::vector<unsigned char>(outside.begin(), outside.begin() + 3),
              std::vector<unsigned char>({0, 0, 255}));
}

} // namespace
