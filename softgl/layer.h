// The layer's state in one object: GL 1.1's matrices, attributes, current values, display lists
// and feedback as the program sets them, with the routines that change that state.
#pragma once

#include "softgl/assembly.h"
#include "softgl/matrix.h"
#include "softgl/vertex.h"

#include <GL/gl.h>
#include <cstddef>
#include <map>
#include <set>
#include <vector>

namespace softgl {

// The capabilities the layer keeps itself; the rest are ignored.
enum Capability {
    CAP_LIGHTING,
    CAP_LIGHT0,
    CAP_TEXTURE_2D,
    CAP_ALPHA_TEST,
    CAP_BLEND,
    CAP_CULL_FACE,
    CAP_DEPTH_TEST,
    CAP_NORMALIZE,
    CAP_SCISSOR_TEST,
    CAP_COUNT
};
extern const GLenum CAPABILITY_NAMES[CAP_COUNT];
int capabilityIndex(GLenum cap); // -1 for one the layer does not keep

// What glPushAttrib saves and glPopAttrib restores: everything but the matrices and the current
// attributes.
struct Attributes {
    bool caps[CAP_COUNT] = {};                    // by Capability
    GLenum cullFace = GL_BACK;                    // the faces culling removes
    GLenum frontFace = GL_CCW;                    // the winding of a front face
    GLenum alphaFunc = GL_ALWAYS;                 // the alpha test's comparison ...
    float alphaRef = 0;                           // ... and its reference value
    GLenum blendSrc = GL_ONE, blendDst = GL_ZERO; // blending factors
    GLenum depthFunc = GL_LESS;                   // the depth test's comparison
    GLenum polygonMode[2] = {GL_FILL, GL_FILL};   // front, back: filled or outlined
    GLenum shadeModel = GL_SMOOTH;                // kept for glGet; the shader always interpolates
    float lightPosition[4] = {0, 0, 1, 0};        // light 0, in eye space
    float lightAmbient[4] = {0, 0, 0, 1};         // light 0's colours
    float lightDiffuse[4] = {1, 1, 1, 1};
    float lightSpecular[4] = {1, 1, 1, 1};
    float attenuation[3] = {1, 0, 0};              // constant, linear, quadratic
    float modelAmbient[4] = {0.2f, 0.2f, 0.2f, 1}; // the light model's ambient colour
    bool localViewer = false;                      // specular highlights seen from the eye point
    GLuint boundTexture = 0;                       // the 2D texture in use
    GLint viewport[4] = {0, 0, 0, 0};              // x, y, width, height
    float lineWidth = 1;                           // in pixels
    float clearColor[4] = {0, 0, 0, 0};            // what glClear fills the colour buffer with
};

// A call kept in a display list.
enum CommandKind {
    CMD_DRAW,
    CMD_ENABLE,
    CMD_DISABLE,
    CMD_BIND_TEXTURE,
    CMD_CULL_FACE,
    CMD_FRONT_FACE,
    CMD_BLEND_FUNC,
    CMD_ALPHA_FUNC,
    CMD_CALL,
    CMD_SET_CURRENT, // the list's current attributes, for what follows it
    CMD_MULT_MATRIX, // model-view matrix work, run on the matrix of the moment
    CMD_LOAD_IDENTITY,
    CMD_PUSH_MATRIX,
    CMD_POP_MATRIX
};

struct Command {
    CommandKind kind = CMD_DRAW;
    GLenum a = 0, b = 0;    // the call's arguments (capability, texture, list, mode, factors)
    float f = 0;            // CMD_ALPHA_FUNC's reference value
    DrawRange draw;         // CMD_DRAW: a range of the list's recorded store or the flat store
    Mat4 matrix = IDENTITY; // CMD_MULT_MATRIX
    Current current;        // CMD_SET_CURRENT
};
Command command(CommandKind kind, GLenum a = 0, GLenum b = 0);

// A list with every list it calls inlined, its matrix work done on its vertices, and every run
// of drawing between state changes made one draw from the flat store.
struct FlatList {
    std::vector<Command> commands; // draws, state changes, then the attributes the list leaves
    Mat4 exitMatrix = IDENTITY;    // the model-view the list leaves, relative to its caller's
    std::set<GLuint> inlined;      // every list taken in, itself included
    // Its part of the flat store: [begin, end) of vertices, edges and outlines.
    unsigned vertexBegin = 0, vertexEnd = 0, edgeBegin = 0, edgeEnd = 0;
    unsigned outlineBegin = 0, outlineEnd = 0;
};

struct DisplayList {
    std::vector<Command> commands; // as recorded
    VertexStore recorded;          // the vertices its draws name, as given
    bool flattened = false;        // flat holds what the list draws now
    FlatList flat;
};

// Where the next vertex and the next draws go.
struct Recording {
    GLuint list = 0;      // the list being compiled; 0 outside glNewList ... glEndList
    DisplayList building; // what it holds so far
    Current current;      // the attributes it has set so far
};

struct Feedback {
    GLfloat *buffer = nullptr; // the caller's, from glFeedbackBuffer
    GLsizei size = 0;          // in floats
    GLenum type = GL_3D;       // what each vertex reports
    GLsizei used = 0;          // floats written since feedback mode began
    bool overflow = false;     // something did not fit
};

struct Layer {
    // Model-view, projection, texture: each never empty.
    std::vector<Mat4> stacks[3] = {{IDENTITY}, {IDENTITY}, {IDENTITY}};
    int matrixMode = 0;                           // the stack matrix calls change
    Attributes attributes;                        // the state glPushAttrib saves
    std::vector<Attributes> attributeStack;       // glPushAttrib's saves
    Current current;                              // the attributes a vertex takes outside lists
    GLint packAlignment = 4, unpackAlignment = 4; // the only client state the program sets
    std::vector<GLint> clientAttributeStack;      // pairs: pack, unpack
    std::map<GLuint, DisplayList> lists;          // by name
    VertexStore flatStore; // every flattened list's vertices: the one buffer lists draw from
    bool flatStoreHasDead = false; // some of it belongs to a flattening since undone
    Recording recording;           // the list being compiled, if any
    GLenum beginMode = 0;          // the primitive between glBegin and glEnd, 0 outside
    std::vector<Vertex> corners;   // its vertices so far
    VertexStore stream;            // the last primitive drawn outside a list
    Feedback feedback;             // where feedback mode writes
    GLenum renderMode = GL_RENDER; // GL_RENDER or GL_FEEDBACK (selection is not used)
};

// ---- State (state.cpp) ----

Mat4 &top(Layer &layer, int stack);
// Model-view work inside a list is recorded; anything else changes the matrix of the mode.
void multiplyMatrix(Layer &layer, const Mat4 &by);
void loadIdentity(Layer &layer);
void pushMatrix(Layer &layer);
void popMatrix(Layer &layer);
// Where attribute calls land: the list's record while compiling, else the state.
Current &currentTarget(Layer &layer);
// Runs a state call now, or records it in the list being compiled.
void stateCall(Layer &layer, const Command &c);
void applyCommandState(Layer &layer, const Command &c);
void pushAttributes(Layer &layer);
void popAttributes(Layer &layer);
// Which faces a draw shows given culling.
void visibleFaces(const Attributes &a, bool &front, bool &back);
// The window-space winding of an outline given as edges: positive is counter-clockwise.
float windowArea(const Mat4 &mvp, const std::vector<Vertex> &vertices, const GLuint *edges,
                 unsigned edgeCount);
bool isFront(const Attributes &a, float windowArea);

// ---- Display lists (lists.cpp) ----

void newList(Layer &layer, GLuint id);
void endList(Layer &layer);
void recordPrimitive(Layer &layer, const std::vector<Vertex> &corners, const Assembled &a);
void recordCall(Layer &layer, GLuint id);
GLuint genLists(Layer &layer, GLsizei range);
// The list flattened (at its first call since it or a list it calls last changed); null when
// there is no such list.
const FlatList *flatList(Layer &layer, GLuint id);

// A polygon a list draws, its corners in order, in the coordinates of the matrix given.
struct Polygon {
    std::vector<Vertex> corners;
};
// Every polygon (not line) list id draws, in order, through the lists it calls except those in
// skipped; matrix is where the list is called.
void collectPolygons(const Layer &layer, GLuint id, const Mat4 &matrix,
                     const std::set<GLuint> &skipped, std::vector<Polygon> &out);

// ---- Feedback (feedback.cpp) ----

// A range of a store reported as feedback mode reports it: each triangle as a polygon token,
// culled as GL culls (clipping is not done); lines as line tokens.
void feedbackDraw(Layer &layer, const Mat4 &modelView, const VertexStore &store,
                  const DrawRange &r);
void feedbackPassThrough(Layer &layer, GLfloat token);
// Switches the render mode; leaving feedback mode returns the floats written, or -1 when they
// did not fit.
GLint setRenderMode(Layer &layer, GLenum mode);

} // namespace softgl
