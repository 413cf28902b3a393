// The settings panel as it is drawn: its lines read back from the glyphs GL receives.
#pragma once

#include <string>
#include <vector>

// One drawn line: its glyphs as text (gaps as spaces, trailing ones dropped) and the colour of
// its first glyph, 0 .. 255 a channel.
struct DrawnLine {
    std::string text;
    int red, green, blue;
};

// The lines of the open settings panel, top first, as drawSettingsPanel draws them in the
// current viewport; glyphs are told by their cell of the font's 16 x 16 grid.
std::vector<DrawnLine> drawnPanelLines();
// The text of the row drawn in the chosen row's gold (220 .. 255, 190 .. 235, under 140), or ""
// when none is.
std::string chosenPanelLine();
// Whether the gold row reads `label` followed by a colon, under the heading `heading` (the drawn
// line in the headings' blue above it): row labels repeat under other headings.
bool panelChoiceIs(const std::string &heading, const std::string &label);
// Whether the gold row is that of setting `id`: its label under its heading.
bool panelChoiceIsSetting(int id);
// Whether a line of the drawn panel reads exactly `text`.
bool panelShowsLine(const std::string &text);
