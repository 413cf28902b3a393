// A headset in the page: an immersive session's frames drawn as one view per eye. The walker's
// place and heading carry the whole room; the head moves and turns on top of it. Each view is
// the program's own frame at the eye's place, drawn into the eye's box with the eye's projection.
#include "web/xr.h"

#include "app/gl_state.h"
#include "app/headset.h"
#include "frame/compose.h"
#include "nav/camera.h"
#include "nav/walk.h"
#include "softgl/gl_entry.h"
#include "sound/angles.h"
#include "sound/sound.h"
#include "web/a11y.h"
#include "web/context_loss.h"
#include "web/glut_window.h"
#include "web/page_calls.h"
#include "web/sound_device.h"
#include "web/view_address.h"
#include "web/webgl_views.h"
#include "web/xr_controllers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <emscripten.h>

using softgl::Mat4;
using softgl::multiply;

namespace {

constexpr int MAX_VIEWS = 2;
constexpr double DEGREES = 180.0 / HALF_TURN_RADIANS;
// The help and the settings sit on a quad this far ahead of the head, this tall.
constexpr float QUAD_DISTANCE = 1.5f;
constexpr float QUAD_HEIGHT = 1.2f;
// A head inside a wall or a column: the view goes black in this long.
constexpr double FADE_SECONDS = 0.2;
// The vignette's edge at full strength and its clear middle, as shares of the view's half-size,
// for low and high; it is at full strength at walking speed or a smooth turn's full rate.
struct VignetteShape {
    float clear, edgeAlpha;
};
constexpr VignetteShape VIGNETTES[] = {{1.0f, 0.0f}, {0.7f, 0.6f}, {0.45f, 0.95f}};
constexpr double VIGNETTE_EASE_SECONDS = 0.25;
constexpr int VIGNETTE_SEGMENTS = 32;
// The teleport's mark on the floor.
constexpr float MARK_RADIUS = 0.3f;
constexpr int MARK_SEGMENTS = 16;

// What the page writes for each frame (web/xr.js has the same layout).
struct ViewIn {
    float box[4];
    float projection[16];
    float place[16];   // the eye in the reference space
    float inverse[16]; // and the view from it
};
struct HandIn {
    float present;
    float stick[2];
    float buttons[XR_BUTTONS + 1];
    float rayFound;
    float ray[16];
};
struct FrameIn {
    float head[16];
    ViewIn views[MAX_VIEWS];
    HandIn hands[XR_HANDS];
};
static_assert(sizeof(FrameIn) == (16 + 52 * MAX_VIEWS + 27 * XR_HANDS) * sizeof(float),
              "the page's layout");

struct Session {
    bool on = false;
    bool floor = false; // local-floor: the room's floor is the walker's feet
    FrameIn in{};
    double lastTime = -1; // of the last frame, in seconds
    float lastX = 0, lastZ = 0, lastYaw = 0;
    double vignette = 0; // 0 .. 1
    double fade = 0;     // 0 .. 1: black
};
Session session;

Mat4 fromFloats(const float *m) {
    Mat4 out;
    std::memcpy(out.m, m, sizeof out.m);
    return out;
}

// The reference space's origin in the world: under the walker's feet (a floor space) or at its
// eye, turned by its heading.
Mat4 roomPlace(const Camera &walker) {
    const float lift = session.floor ? static_cast<float>(WALKER_EYE_HEIGHT) : 0.0f;
    return multiply(softgl::translation(walker.x, walker.y - lift, walker.z),
                    softgl::rotation(walker.yaw, 0, 1, 0));
}
Mat4 roomView(const Camera &walker) {
    const float lift = session.floor ? static_cast<float>(WALKER_EYE_HEIGHT) : 0.0f;
    return multiply(softgl::rotation(-walker.yaw, 0, 1, 0),
                    softgl::translation(-walker.x, -(walker.y - lift), -walker.z));
}

// A place's heading (degrees, turning left from -z) and pitch from where it looks (its -z).
float headingOf(const Mat4 &place) { return std::atan2(place.m[8], place.m[10]) * DEGREES; }
float pitchOf(const Mat4 &place) {
    return std::asin(std::clamp(-place.m[9], -1.0f, 1.0f)) * DEGREES;
}

// The program's eye at a place: where it stands, its heading and pitch.
Camera cameraAt(const Mat4 &place) {
    Camera eye{place.m[12], place.m[13], place.m[14], headingOf(place), pitchOf(place)};
    clampAngles(eye);
    return eye;
}

// Where applyViewTransform puts the program's eye, as a place.
Mat4 cameraPlace(const Camera &c) {
    return multiply(softgl::translation(c.x, c.y, c.z),
                    multiply(softgl::rotation(c.yaw, 0, 1, 0), softgl::rotation(c.pitch, 1, 0, 0)));
}

double easeToward(double from, double to, double step) {
    return from < to ? std::min(to, from + step) : std::max(to, from - step);
}

// How strong the vignette wants to be: the walker's speed against walking speed, a smooth
// turn's rate against its full rate.
double motionShare(const Camera &walker, double dt) {
    if (dt <= 0) return 0;
    const double moved = std::hypot(walker.x - session.lastX, walker.z - session.lastZ) / dt;
    double turned = std::fabs(walker.yaw - session.lastYaw);
    turned = std::min(turned, 360.0 - turned) / dt;
    // A snap turn is no motion to soften: it is meant to be one jump.
    if (headsetTurn() == TURN_SNAP) turned = 0;
    return std::clamp(std::max(moved / WALK_SPEED, turned / WALK_TURN_RATE), 0.0, 1.0);
}

void drawFlat(void (*draw)(float), float amount) {
    softgl_glMatrixMode(GL_PROJECTION);
    softgl_glPushMatrix();
    softgl_glLoadIdentity();
    softgl_glMatrixMode(GL_MODELVIEW);
    softgl_glPushMatrix();
    softgl_glLoadIdentity();
    softgl_glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT);
    softgl_glDisable(GL_DEPTH_TEST);
    softgl_glDisable(GL_LIGHTING);
    softgl_glDisable(GL_TEXTURE_2D);
    softgl_glDisable(GL_CULL_FACE);
    softgl_glDisable(GL_ALPHA_TEST);
    softgl_glEnable(GL_BLEND);
    softgl_glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    draw(amount);
    softgl_glPopAttrib();
    softgl_glPopMatrix();
    softgl_glMatrixMode(GL_PROJECTION);
    softgl_glPopMatrix();
    softgl_glMatrixMode(GL_MODELVIEW);
}

// Black from a clear middle out to the edge, in the view's own square of -1 .. 1.
void drawVignette(float amount) {
    const VignetteShape &shape = VIGNETTES[headsetVignette()];
    softgl_glBegin(GL_QUAD_STRIP);
    for (int k = 0; k <= VIGNETTE_SEGMENTS; ++k) {
        const float a = static_cast<float>(k * 2.0 * HALF_TURN_RADIANS / VIGNETTE_SEGMENTS);
        const float c = std::cos(a), s = std::sin(a);
        softgl_glColor4f(0, 0, 0, 0);
        softgl_glVertex3f(c * shape.clear, s * shape.clear, 0);
        softgl_glColor4f(0, 0, 0, shape.edgeAlpha * amount);
        // Out past the corners.
        softgl_glVertex3f(c * 1.5f, s * 1.5f, 0);
    }
    softgl_glEnd();
}

void drawBlack(float amount) {
    softgl_glColor4f(0, 0, 0, amount);
    softgl_glBegin(GL_QUADS);
    softgl_glVertex3f(-1, -1, 0), softgl_glVertex3f(1, -1, 0);
    softgl_glVertex3f(1, 1, 0), softgl_glVertex3f(-1, 1, 0);
    softgl_glEnd();
}

// A ring on the floor where the teleport aims, drawn in the scene from the view's eye.
void drawTeleportMark(const float at[3]) {
    softgl_glMatrixMode(GL_MODELVIEW);
    softgl_glPushMatrix();
    applyViewTransform();
    softgl_glTranslatef(at[0], at[1] + 0.02f, at[2]);
    softgl_glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    softgl_glDisable(GL_LIGHTING);
    softgl_glDisable(GL_TEXTURE_2D);
    softgl_glDisable(GL_CULL_FACE);
    softgl_glColor3f(0.4f, 0.9f, 1.0f);
    softgl_glBegin(GL_QUAD_STRIP);
    for (int k = 0; k <= MARK_SEGMENTS; ++k) {
        const float a = static_cast<float>(k * 2.0 * HALF_TURN_RADIANS / MARK_SEGMENTS);
        const float c = std::cos(a), s = std::sin(a);
        softgl_glVertex3f(c * MARK_RADIUS * 0.75f, 0, s * MARK_RADIUS * 0.75f);
        softgl_glVertex3f(c * MARK_RADIUS, 0, s * MARK_RADIUS);
    }
    softgl_glEnd();
    softgl_glPopAttrib();
    softgl_glPopMatrix();
}

XrControls controlsOf(const FrameIn &in, const Mat4 &room) {
    XrControls out{};
    for (int h = 0; h < XR_HANDS; ++h) {
        const HandIn &hand = in.hands[h];
        XrHand &to = out.hands[h];
        to.present = hand.present != 0;
        to.stickX = hand.stick[0], to.stickY = hand.stick[1];
        for (int b = 0; b < XR_BUTTONS; ++b)
            to.buttons[b] = hand.buttons[b];
        to.rayFound = hand.rayFound != 0;
        if (!to.rayFound) continue;
        const Mat4 ray = multiply(room, fromFloats(hand.ray));
        for (int i = 0; i < 3; ++i)
            to.rayFrom[i] = ray.m[12 + i], to.rayToward[i] = -ray.m[8 + i];
    }
    return out;
}

void drawView(int v, int count, const Camera &walker, const Mat4 &headWorld) {
    const ViewIn &in = session.in.views[v];
    const Mat4 projection = fromFloats(in.projection);
    const Mat4 trueView = multiply(fromFloats(in.inverse), roomView(walker));
    const Camera eye = cameraAt(multiply(roomPlace(walker), fromFloats(in.place)));
    placeCamera(eye);
    softgl::View view;
    for (int i = 0; i < 4; ++i)
        view.box[i] = static_cast<int>(in.box[i]);
    view.scene = multiply(projection, multiply(trueView, cameraPlace(camera)));
    // The quad ahead of the head, level, turned with the head's heading.
    const float halfHeight = QUAD_HEIGHT / 2;
    const float halfWidth = halfHeight * in.box[2] / std::max(in.box[3], 1.0f);
    const Mat4 quad =
        multiply(softgl::translation(headWorld.m[12], headWorld.m[13], headWorld.m[14]),
                 multiply(softgl::rotation(headingOf(headWorld), 0, 1, 0),
                          multiply(softgl::translation(0, 0, -QUAD_DISTANCE),
                                   softgl::scaling(halfWidth, halfHeight, 0))));
    view.flat = multiply(projection, multiply(trueView, quad));
    softgl_glViewport(view.box[0], view.box[1], view.box[2], view.box[3]);
    softgl::beginView(view);
    setLaterView(v > 0);
    displayOnce();
    float aim[3];
    if (teleportAim(aim)) drawTeleportMark(aim);
    // Head-locked: the vignette and the black of a head inside a wall.
    view.flat = softgl::IDENTITY;
    softgl::beginView(view);
    if (session.vignette > 0.001 && headsetVignette() != VIGNETTE_OFF)
        drawFlat(drawVignette, static_cast<float>(session.vignette));
    if (session.fade > 0.001) drawFlat(drawBlack, static_cast<float>(session.fade));
    (void)count;
}

} // namespace

void offerHeadset() { page_xrOffer(reinterpret_cast<float *>(&session.in), NEAR_PLANE, FAR_PLANE); }

bool headsetOn() { return session.on; }

void endHeadset(bool walkEnds) {
    if (session.on) page_xrEnd(walkEnds ? 1 : 0);
}

extern "C" {

EMSCRIPTEN_KEEPALIVE int web_xrSeated() { return headsetHeight() == HEIGHT_SEATED ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE double web_xrRenderScale() { return headsetRenderScale(); }
EMSCRIPTEN_KEEPALIVE int web_xrAntialias() { return windowMultisampled() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void web_xrStarted(int floor) {
    session = Session{};
    session.on = true;
    session.floor = floor != 0;
    // The click on Enter VR was a gesture: the sound may start (a headset has no other).
    noteSoundGesture();
}

EMSCRIPTEN_KEEPALIVE void web_xrEnded() {
    session.on = false;
    setHeadsetControls(XrControls{});
    setLaterView(false);
    // The page's own frames take over at the page's size.
    softgl::endViews(softgl_glIsEnabled(GL_SCISSOR_TEST) != 0);
    windowSizeDue();
}

EMSCRIPTEN_KEEPALIVE void web_xrFrame(int views, int, int) {
    if (!session.on || contextLost()) return;
    const double now = emscripten_get_now() / 1000.0;
    const double dt = session.lastTime < 0 ? 0 : std::min(now - session.lastTime, 0.25);
    session.lastTime = now;
    // The controllers as the tick's pad reading will find them.
    setHeadsetControls(controlsOf(session.in, roomPlace(camera)));
    tickAsFrameDoes();
    const Camera walker = camera;
    const Mat4 headWorld = multiply(roomPlace(walker), fromFloats(session.in.head));
    // Heard from the head.
    const Camera head = cameraAt(headWorld);
    moveListener({head.x, head.y, head.z}, head.yaw, head.pitch);
    const VrVignette vignette = headsetVignette();
    const double wanted = vignette == VIGNETTE_OFF ? 0 : motionShare(walker, dt);
    session.vignette = easeToward(session.vignette, wanted, dt / VIGNETTE_EASE_SECONDS);
    session.lastX = walker.x, session.lastZ = walker.z, session.lastYaw = walker.yaw;
    const double black = headInsideSolid(headWorld.m + 12) ? 1 : 0;
    session.fade = easeToward(session.fade, black, dt / FADE_SECONDS);
    for (int v = 0; v < std::min(views, MAX_VIEWS); ++v)
        drawView(v, views, walker, headWorld);
    // The walker as it was: the address, the tick and the page's frames go on from it.
    placeCamera(walker);
    setLaterView(false);
    softgl::endViews(softgl_glIsEnabled(GL_SCISSOR_TEST) != 0);
    keepViewInAddress();
    announceModeChanges();
}

// What the page's tests read of a session: the vignette and the black, 0 .. 1.
EMSCRIPTEN_KEEPALIVE float web_xrVignette() { return static_cast<float>(session.vignette); }
EMSCRIPTEN_KEEPALIVE float web_xrFade() { return static_cast<float>(session.fade); }

} // extern "C"
