// The headset's comfort settings (vr.*), kept for the page's headset; the desktop only keeps them.
#include "app/headset.h"

#include "app/settings.h"

namespace {

// The headset's comfort settings as last set (motion.reduced overrides two of them).
struct HeadsetSettings {
    VrVignette vignette; // vr.vignette
    VrHeight height;     // vr.height: standing or seated
    double renderScale;  // vr.render_scale: the share of the headset's pixels
    VrTurn turn;         // vr.turn: snap or smooth
    double snapAngle;    // vr.snap_angle, in degrees
};
HeadsetSettings headset = {VIGNETTE_LOW, HEIGHT_STANDING, 1.0, TURN_SNAP, 30.0};

bool reduced() { return settingFlag(SET_MOTION_REDUCED); }

} // namespace

void setHeadsetVignette(int choice) { headset.vignette = static_cast<VrVignette>(choice); }
void setHeadsetHeight(int choice) { headset.height = static_cast<VrHeight>(choice); }
void setHeadsetRenderScale(double share) { headset.renderScale = share; }
void setHeadsetTurn(int choice) { headset.turn = static_cast<VrTurn>(choice); }
void setHeadsetSnapAngle(double degrees) { headset.snapAngle = degrees; }

VrVignette headsetVignette() { return reduced() ? VIGNETTE_HIGH : headset.vignette; }
VrHeight headsetHeight() { return headset.height; }
double headsetRenderScale() { return headset.renderScale; }
VrTurn headsetTurn() { return reduced() ? TURN_SNAP : headset.turn; }
double headsetSnapAngle() { return headset.snapAngle; }
