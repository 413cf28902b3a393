// The settings panel drawn over the frame on F2: the headings and rows it is given, the one
// chosen and its hint, the file's path and the last message, in the help's text and panel.
#pragma once

#include <string>
#include <vector>

// The panel's width in glyphs (at 640 x 480 it leaves the window's margins clear), and the
// room a row's label has before its value.
constexpr int PANEL_COLUMNS = 44;
constexpr int PANEL_LABEL_COLUMNS = 20;

struct PanelRow {
    std::string label; // a heading's text, or a setting's label
    std::string value; // empty on a heading
    bool heading;
};

// What the panel shows; the application fills it from its settings.
struct PanelContent {
    std::vector<PanelRow> rows;
    int selected;        // index into rows, never a heading
    std::string hint;    // for the chosen row
    std::string path;    // where the settings are kept
    std::string message; // the last change's note or failure, or empty
    bool failed;         // message tells of a failure
};

void showSettingsPanel(const PanelContent &content);
void hideSettingsPanel();
bool settingsPanelShown();

// Draws the panel in a pixel projection of its own, after the frame and before the swap;
// leaves every GL state as it found it. Where the rows do not all fit, those around the chosen
// one show.
void drawSettingsPanel();

// The row of the shown panel under a point of the window (x right, y down from the top-left
// corner, as GLUT gives the mouse) in a window of the given size, as an index into its rows;
// -1 outside every row and on a heading.
int settingsPanelRowAt(int x, int y, int width, int height);
