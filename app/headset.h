// The headset's comfort settings (vr.*), kept for the page's headset (web/xr.cpp); the desktop
// has none and only keeps them.
#pragma once

enum VrVignette { VIGNETTE_OFF, VIGNETTE_LOW, VIGNETTE_HIGH };
enum VrHeight { HEIGHT_STANDING, HEIGHT_SEATED };
enum VrTurn { TURN_SNAP, TURN_SMOOTH };

void setHeadsetVignette(int choice);
void setHeadsetHeight(int choice);
void setHeadsetRenderScale(double share);
void setHeadsetTurn(int choice);
void setHeadsetSnapAngle(double degrees);

// As they stand, motion.reduced taken into account: it makes the vignette high and the turning
// snap.
VrVignette headsetVignette();
VrHeight headsetHeight();
double headsetRenderScale(); // 0.5 .. 1: the share of the headset's own resolution drawn
VrTurn headsetTurn();
double headsetSnapAngle(); // degrees per flick of the right stick
