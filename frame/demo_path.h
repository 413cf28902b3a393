// The fixed path the eye follows through the hall in the time demo and the benchmark.
#pragma once

// Puts the camera where frame `frame` of `frameCount` lies on the path (the first frame at its
// first point, the last at its last), at the usual eye height.
void followDemoPath(int frame, int frameCount);
