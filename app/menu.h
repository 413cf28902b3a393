// The right-button pop-up menu: white light, full screen, wireframe, filled, quit.
#pragma once

enum MenuCommand {
    MENU_WHITE_LIGHT = 1,
    MENU_FULL_SCREEN = 2,
    MENU_WIREFRAME = 3,
    MENU_FILLED = 4,
    MENU_QUIT = 5
};

extern bool whiteLightOn; // light 0 is switched on

// Creates the menu with its entries and attaches it to the right button.
void createMenu();
// Each entry runs its command, then asks for a redisplay.
void onMenu(int value);
// The white light's command: light 0 on or off, with whiteLightOn.
void switchWhiteLight();
