// The projection's vertical angle on the desktop: the set field of view, whatever the window.
#include "app/view_angle.h"

double projectionVerticalAngle(double fieldOfView, int, int) { return fieldOfView; }
