// The projection's vertical angle in the page: a phone held upright shows across what a 4:3
// window shows, its vertical angle widened (app/gl_state.h bounds it); any other window as set.
#include "app/view_angle.h"

#include "app/gl_state.h"

double projectionVerticalAngle(double fieldOfView, int width, int height) {
    return uprightVerticalAngle(fieldOfView, width, height);
}
