// The share of the window's pixels the hall is drawn at (display.render_scale).
#pragma once

// Platform bodies: frame/render_scale.cpp (desktop), web/render_scale_page.cpp (page).
// 0 is auto: every pixel on the desktop; in the page, a pixel ratio that follows the frame time.
void setRenderScale(double share);
// Around the hall's passes in a frame. Below a share of 1 the desktop draws the hall into the
// window's lower-left share and copies it up over the whole window; at 1 neither makes a call.
// The page draws into a smaller canvas instead, which the browser stretches: there both do
// nothing.
void beginScaledScene();
void endScaledScene();
// End of platform bodies.
