// The projection's vertical angle for the set field of view: on the desktop the field of view
// itself; the page widens it in a window taller than wide (web/view_angle_page.cpp).
#pragma once

// Platform bodies: app/view_angle.cpp (desktop), web/view_angle_page.cpp (page).
double projectionVerticalAngle(double fieldOfView, int width, int height);
// End of platform bodies.
