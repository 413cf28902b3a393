// The canvas's pixels per CSS pixel under display.render_scale, for the page's window.
#pragma once

// What the drawing buffer follows now.
double canvasPixelRatio();
// A frame began seconds after the one before: with auto the ratio may step down or up.
void noteFrameInterval(double seconds);
