// The F2 panel's workings: its rows made from the settings table, the keys and clicks that
// choose and change them, each change applied at once and saved.
#pragma once

void openSettingsPanel();
void closeSettingsPanel();
// F2 both ways.
void toggleSettingsPanel();
bool settingsPanelOpen();
// The chosen row, from 0 in the order of the settings table.
int settingsPanelSelection();

// While the panel is open every key and click is its own: Up/Down choose, Left/Right change,
// Enter or Space change forward, Escape closes (and does not quit); a click on a row chooses it,
// a click on the chosen row changes it.
void onSettingsPanelKey(unsigned char key);
void onSettingsPanelSpecialKey(int key);
void onSettingsPanelMouse(int button, int state, int x, int y);
