// The headset's comfort settings (vr.*), kept for the page's headset; the desktop only keeps them.
#include "app/headset.h"

#include "app/settings.h"

namespace {

VrVignette vignette = VIGNETTE_LOW;
VrHeight height = HEIGHT_STANDING;
double renderScale = 1.0;
VrTurn turn = TURN_SNAP;
double snapAngle = 30.0;

bool reduced() { return settingFlag(SET_MOTION_REDUCED); }

} // namespace

void setHeadsetVignette(int choice) { vignette = static_cast<VrVignette>(choice); }
void setHeadsetHeight(int choice) { height = static_cast<VrHeight>(choice); }
void setHeadsetRenderScale(double share) { renderScale = share; }
void setHeadsetTurn(int choice) { turn = static_cast<VrTurn>(choice); }
void setHeadsetSnapAngle(double degrees) { snapAngle = degrees; }

VrVignette headsetVignette() { return reduced() ? VIGNETTE_HIGH : vignette; }
VrHeight headsetHeight() { return height; }
double headsetRenderScale() { return renderScale; }
VrTurn headsetTurn() { return reduced() ? TURN_SNAP : turn; }
double headsetSnapAngle() { return snapAngle; }
