// Scene parameters (light, cloud offsets) and start-up: textures, then the lists in fixed order.
#pragma once

// Display lists are compiled once under these fixed numbers.
enum DisplayList {
    LIST_BOX_EXHIBIT = 1,
    LIST_BAZOOKA = 2,
    LIST_CROSS = 3,
    LIST_YELLOW_STICK = 4,
    LIST_YELLOW_BLOCK = 5,
    LIST_LIGHTNING = 6,
    LIST_FLOOR = 7,
    LIST_SMALL_COLUMN = 8,
    LIST_GALLERY_RIGHT = 9,
    LIST_GALLERY_LEFT = 10,
    LIST_DAIS_COLUMN = 11,
    LIST_STAIRS_LEFT = 12,
    LIST_STAIRS_RIGHT = 13,
    LIST_BUILDING = 14,
    LIST_CHAIN = 15,
    LIST_TORCH_BRACKET = 16,
    LIST_DOORWAY = 17,
    LIST_PORTAL = 18,
    LIST_WING_OPENING = 19
};

// Degrees to radians, in the single precision the camera has always used.
constexpr float PI = 3.1415927f;

// Positional (w = 1): light 0 stands at (0, 2, -2) once sent under the view transform.
inline constexpr float light0Position[4] = {0.0f, 2.0f, -2.0f, 1.0f};

// How far each cloud layer's picture has scrolled, in texture repeats; the tick advances them.
extern float cloudOffset1; // lower layer
extern float cloudOffset2; // upper layer
constexpr float CLOUD_OFFSET1_START = 0.0f;
constexpr float CLOUD_OFFSET2_START = 1.0f;

void initScene();
// The builders, in the order initScene runs them (lists may call lists compiled later).
void buildDisplayLists();
