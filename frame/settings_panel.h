// The settings panel drawn over the frame on F2: the rows it is given, the one chosen, the
// file's path and the last message, in the help's text and panel.
#pragma once

#include <string>
#include <vector>

struct PanelRow {
    std::string name;
    std::string value;
};

// What the panel shows; the application fills it from its settings.
struct PanelContent {
    std::vector<PanelRow> rows;
    int selected;
    std::string path;    // where the settings are kept
    std::string message; // the last write's failure, or empty
};

void showSettingsPanel(const PanelContent &content);
void hideSettingsPanel();
bool settingsPanelShown();

// Draws the panel in a pixel projection of its own, after the frame and before the swap;
// leaves every GL state as it found it.
void drawSettingsPanel();

// The row under a point of the window (x right, y down from the top-left corner, as GLUT gives
// the mouse) in a window of the given size; -1 outside every row.
int settingsPanelRowAt(int x, int y, int width, int height, int rowCount);
