// The F2 panel's workings: its rows made from the settings table under their headings, the keys
// and clicks that choose and change them, each change applied at once and saved.
#pragma once

#include <string>

void openSettingsPanel();
void closeSettingsPanel();
// F2 both ways.
void toggleSettingsPanel();
bool settingsPanelOpen();

// While the panel is open every key and click is its own: Up/Down choose, Left/Right change,
// Enter or Space change forward, Escape closes (and does not quit); a click on a row chooses it,
// a click on the chosen row changes it. On a key row Enter (or that second click) waits for the
// key to use: the next key is bound unless another action has it, which is named instead;
// Escape cancels. Delete gives a key row back the layout's keys.
void onSettingsPanelKey(unsigned char key);
void onSettingsPanelSpecialKey(int key);
void onSettingsPanelMouse(int button, int state, int x, int y);
