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

// Where the walker stands when the program starts: the door end of the hall, at eye height.
constexpr float CAMERA_START_X = 0.0f;
constexpr float CAMERA_START_Y = 1.5f;
constexpr float CAMERA_START_Z = 8.0f;

// Directions of a step, in degrees from the line of sight, turning left.
constexpr float HEADING_AHEAD = 0.0f;
constexpr float HEADING_LEFT = 90.0f;
constexpr float HEADING_BACK = 180.0f;
constexpr float HEADING_RIGHT = 270.0f;

// The camera's writers: every change to it goes through these.
// Puts the eye at its start height and depth; x and the angles keep the values they have.
void setCameraStart();
// Puts the eye at a place and heading of the caller's (the demo path, the benchmark, tests).
void placeCamera(const Camera &at);
// Turns the line of sight by the given degrees, then keeps the angles in range.
void turnCamera(double yawChange, double pitchChange);
// Puts the eye at x, y, z; the angles keep the values they have.
void placeEye(float x, float y, float z);
void clampCameraAngles();
// Brings the angles of any eye into range as clampCameraAngles does the camera's: pitch into
// [-90, 90], yaw into [0, 360).
void clampAngles(Camera &eye);
void moveCamera(float step, float headingOffset);
// Replaces the model-view matrix with the view from the eye.
void applyViewTransform();
