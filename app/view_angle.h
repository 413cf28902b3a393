// The projection's vertical angle for the set field of view: on the desktop the field of view
// itself; the page widens it in a window taller than wide (web/view_angle.cpp).
#pragma once

double projectionVerticalAngle(double fieldOfView, int width, int height);
