// The display lists' fixed numbers: the builders compile under them, the frame calls them.
// them.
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
