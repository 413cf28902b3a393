// The layer's matrix stacks, capabilities and attributes: the GL 1.1 state calls, run now or
// recorded in the list being compiled.
#include "softgl/layer.h"

namespace softgl {

const GLenum CAPABILITY_NAMES[CAP_COUNT] = {GL_LIGHTING,   GL_LIGHT0,    GL_TEXTURE_2D,
                                            GL_ALPHA_TEST, GL_BLEND,     GL_CULL_FACE,
                                            GL_DEPTH_TEST, GL_NORMALIZE, GL_SCISSOR_TEST};

int capabilityIndex(GLenum cap) {
    for (int i = 0; i < CAP_COUNT; ++i)
        if (CAPABILITY_NAMES[i] == cap) return i;
    return -1;
}

Command command(CommandKind kind, GLenum a, GLenum b) {
    Command c;
    c.kind = kind;
    c.a = a;
    c.b = b;
    return c;
}

Mat4 &top(Layer &layer, int stack) { return layer.stacks[stack].back(); }

namespace {

bool recordsMatrixWork(const Layer &layer) {
    return layer.recording.list != 0 && layer.matrixMode == 0;
}

} // namespace

void multiplyMatrix(Layer &layer, const Mat4 &by) {
    if (recordsMatrixWork(layer)) {
        Command c = command(CMD_MULT_MATRIX);
        c.matrix = by;
        layer.recording.building.commands.push_back(c);
        return;
    }
    Mat4 &m = top(layer, layer.matrixMode);
    m = multiply(m, by);
}

void loadIdentity(Layer &layer) {
    if (recordsMatrixWork(layer))
        layer.recording.building.commands.push_back(command(CMD_LOAD_IDENTITY));
    else
        top(layer, layer.matrixMode) = IDENTITY;
}

void pushMatrix(Layer &layer) {
    if (recordsMatrixWork(layer)) {
        layer.recording.building.commands.push_back(command(CMD_PUSH_MATRIX));
        return;
    }
    std::vector<Mat4> &stack = layer.stacks[layer.matrixMode];
    stack.push_back(stack.back());
}

void popMatrix(Layer &layer) {
    if (recordsMatrixWork(layer)) {
        layer.recording.building.commands.push_back(command(CMD_POP_MATRIX));
        return;
    }
    std::vector<Mat4> &stack = layer.stacks[layer.matrixMode];
    if (stack.size() > 1) stack.pop_back();
}

Current &currentTarget(Layer &layer) {
    return layer.recording.list ? layer.recording.current : layer.current;
}

void stateCall(Layer &layer, const Command &c) {
    if (layer.recording.list)
        layer.recording.building.commands.push_back(c);
    else
        applyCommandState(layer, c);
}

void applyCommandState(Layer &layer, const Command &c) {
    Attributes &a = layer.attributes;
    switch (c.kind) {
    case CMD_ENABLE:
    case CMD_DISABLE: {
        // Other lights, fog, dithering and the like: nothing in the program relies on them.
        const int index = capabilityIndex(c.a);
        if (index >= 0) a.caps[index] = c.kind == CMD_ENABLE;
        break;
    }
    case CMD_BIND_TEXTURE: a.boundTexture = c.a; break;
    case CMD_CULL_FACE: a.cullFace = c.a; break;
    case CMD_FRONT_FACE: a.frontFace = c.a; break;
    case CMD_BLEND_FUNC:
        a.blendSrc = c.a;
        a.blendDst = c.b;
        break;
    case CMD_ALPHA_FUNC:
        a.alphaFunc = c.a;
        a.alphaRef = c.f;
        break;
    case CMD_SET_CURRENT: {
        // Outside lists every attribute stays given.
        takeGiven(layer.current, c.current);
        break;
    }
    default: break;
    }
}

void pushAttributes(Layer &layer) { layer.attributeStack.push_back(layer.attributes); }

void popAttributes(Layer &layer) {
    if (layer.attributeStack.empty()) return;
    layer.attributes = layer.attributeStack.back();
    layer.attributeStack.pop_back();
}

void visibleFaces(const Attributes &a, bool &front, bool &back) {
    front = back = true;
    if (!a.caps[CAP_CULL_FACE]) return;
    if (a.cullFace == GL_BACK || a.cullFace == GL_FRONT_AND_BACK) back = false;
    if (a.cullFace == GL_FRONT || a.cullFace == GL_FRONT_AND_BACK) front = false;
}

// Each fan triangle's determinant of clip-space (x, y, w) has the sign of its winding on screen,
// and stays right where a corner lies behind the eye, which dividing by w would not.
float windowArea(const Mat4 &mvp, const std::vector<Vertex> &vertices, const GLuint *edges,
                 unsigned edgeCount) {
    auto clip = [&](GLuint index, float out[4]) {
        const Vertex &v = vertices[index];
        const float in[4] = {v.position[0], v.position[1], v.position[2], 1.0f};
        transformPoint(mvp, in, out);
    };
    float first[4];
    clip(edges[0], first);
    double area = 0.0;
    for (unsigned e = 0; e < edgeCount; ++e) {
        float a[4], b[4];
        clip(edges[e * 2], a);
        clip(edges[e * 2 + 1], b);
        area += double(first[0]) * (double(a[1]) * b[3] - double(a[3]) * b[1]) -
                double(first[1]) * (double(a[0]) * b[3] - double(a[3]) * b[0]) +
                double(first[3]) * (double(a[0]) * b[1] - double(a[1]) * b[0]);
    }
    // Viewport scaling keeps the sign, and y grows upwards in window coordinates as in clip space.
    return static_cast<float>(area);
}

bool isFront(const Attributes &a, float area) {
    return a.frontFace == GL_CCW ? area > 0.0f : area < 0.0f;
}

} // namespace softgl
