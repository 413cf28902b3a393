// The walker's eye: position and heading, kept in range, and the view transform of each frame.
#pragma once

struct Camera {
    float x;
    float y;
    float z;
    float yaw;   // degrees; positive turns left, 0 looks along -z
    float pitch; // degrees; positive looks up
};

extern Camera camera;

void clampCameraAngles();
void moveCamera(float step, float headingOffset);
void onDisplay();
