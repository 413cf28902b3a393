// The one GL window a test process needs, and helpers to observe what GL really receives.
#pragma once

#include <GL/gl.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Opens the program's window (640 x 480 at the top-left corner, the program's display mode)
// the first time it is called in this process; later calls only make it current.
void openTestWindow();

// Loads the scene (textures, materials, display lists) from the repository's data/ once.
void loadTestScene();

// Every test that touches GL derives from this fixture.
class GlTest : public ::testing::Test {
  protected:
    void SetUp() override;
    // True for tests that need the X server to themselves: the real pointer, the cursor, or a
    // window that no other window covers. Their window opens on a private Xvfb.
    virtual bool ownDisplay() const { return false; }
};

// The window on a private X server of the test's own.
class OwnDisplayGlTest : public GlTest {
  protected:
    bool ownDisplay() const override { return true; }
};

// The window with the scene loaded: textures, materials and display lists.
class SceneTest : public GlTest {
  protected:
    void SetUp() override;
};

// The state every drawing routine is handed and hands back, as start-up leaves it: lighting,
// back faces culled with counter-clockwise fronts, depth test on; texturing, alpha test,
// blending and normalising off; the model-view matrix current, the texture matrix unstacked.
void expectRestingState();

// One vertex as feedback mode reports it, mapped back to the object coordinates the drawing
// code gave (the capture runs with identity model-view and an exact orthographic mapping).
struct FbVertex {
    float x, y, z;
    float r, g, b, a;
    float s, t, p, q;
};
using FbPolygon = std::vector<FbVertex>;

enum class Culling { Off, On };
// Texture coordinates as given, or the vertex normal put in their place (normal-map texgen).
enum class TexCoords { AsGiven, Normals };

// Runs draw in feedback mode and returns the polygons (Mesa reports each as triangles) in the
// order GL received them. Coordinates within +-FEEDBACK_RANGE are exact to float precision.
constexpr float FEEDBACK_RANGE = 128.0f;
std::vector<FbPolygon> captureFeedback(const std::function<void()> &draw,
                                       Culling culling = Culling::Off,
                                       TexCoords texCoords = TexCoords::AsGiven);
// What feedback mode reported for a drawing run as it is, under the current matrices and
// viewport: polygons in window coordinates, and how many points, lines and bitmaps came besides.
struct WindowFeedback {
    std::vector<FbPolygon> polygons;
    int otherPrimitives = 0;
};
WindowFeedback captureWindowFeedback(const std::function<void()> &draw);
// All vertices of a capture, flattened.
std::vector<FbVertex> feedbackVertices(const std::function<void()> &draw,
                                       Culling culling = Culling::Off);

struct Bounds {
    float minX, minY, minZ, maxX, maxY, maxZ;
};
Bounds boundsOf(const std::vector<FbVertex> &vertices);
Bounds boundsOf(const std::vector<FbPolygon> &polygons);

// RGBA pixels of the back buffer (read before any swap), rows bottom-up.
std::vector<unsigned char> readBackPixels(int x, int y, int width, int height);

GLint getInteger(GLenum name);
GLfloat getFloat(GLenum name);
std::vector<GLfloat> getFloats(GLenum name, int count);
