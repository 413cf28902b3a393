// The settings panel as it is drawn: its lines read back from the glyphs GL receives.
#include "support/panel_text.h"

#include "app/settings.h"
#include "frame/settings_panel.h"
#include "support/gl_test.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr int GRID = 16;            // the font's cells a side
constexpr double CELL = 1.0 / GRID; // a cell's side in texture coordinates
constexpr double SAME_PLACE = 2.5;  // pixels: a bold glyph's second copy lies one over

struct Glyph {
    double left, bottom, size;
    char code;
    int red, green, blue;
};

int channel(float c) { return static_cast<int>(std::lround(c * 255)); }

} // namespace

std::vector<DrawnLine> drawnPanelLines() {
    std::vector<Glyph> glyphs;
    for (const FbPolygon &triangle : captureWindowFeedback(drawSettingsPanel).polygons) {
        double minS = 1e9, maxS = -1e9, minT = 1e9, minX = 1e9, minY = 1e9, maxY = -1e9;
        for (const FbVertex &v : triangle) {
            minS = std::min(minS, double(v.s)), maxS = std::max(maxS, double(v.s));
            minT = std::min(minT, double(v.t));
            minX = std::min(minX, double(v.x));
            minY = std::min(minY, double(v.y)), maxY = std::max(maxY, double(v.y));
        }
        // The panel's backing spans no cell of the font.
        if (std::fabs(maxS - minS - CELL) > 1e-4) continue;
        const long column = std::lround(minS / CELL);
        const long row = std::lround((1.0 - minT) / CELL) - 1;
        const char code = static_cast<char>(row * GRID + column);
        const FbVertex &v = triangle.front();
        const Glyph g = {minX, minY, maxY - minY, code, channel(v.r), channel(v.g), channel(v.b)};
        // Each glyph arrives as two triangles, and a bold one twice.
        const bool seen = std::any_of(glyphs.begin(), glyphs.end(), [&](const Glyph &o) {
            return o.code == g.code && std::fabs(o.bottom - g.bottom) < 0.5 &&
                   std::fabs(o.left - g.left) < SAME_PLACE;
        });
        if (!seen) glyphs.push_back(g);
    }
    if (glyphs.empty()) return {};
    double left = glyphs.front().left;
    for (const Glyph &g : glyphs)
        left = std::min(left, g.left);
    // Lines by their bottom edge, from the top down; glyphs by their column.
    std::map<long, std::vector<Glyph>, std::greater<long>> byLine;
    for (const Glyph &g : glyphs)
        byLine[std::lround(g.bottom)].push_back(g);
    std::vector<DrawnLine> lines;
    for (auto &[bottom, line] : byLine) {
        std::sort(line.begin(), line.end(),
                  [](const Glyph &a, const Glyph &b) { return a.left < b.left; });
        DrawnLine drawn = {"", line.front().red, line.front().green, line.front().blue};
        for (const Glyph &g : line) {
            const size_t at = static_cast<size_t>(std::lround((g.left - left) / g.size));
            if (drawn.text.size() < at) drawn.text.resize(at, ' ');
            if (drawn.text.size() == at) drawn.text += g.code;
        }
        drawn.text.erase(drawn.text.find_last_not_of(' ') + 1);
        lines.push_back(drawn);
    }
    return lines;
}

namespace {

bool isGold(const DrawnLine &line) {
    return line.red > 220 && line.green > 190 && line.green < 235 && line.blue < 140;
}

// The headings' blue, (140, 185, 255).
bool isHeading(const DrawnLine &line) {
    return line.red < 180 && line.green > 150 && line.green < 220 && line.blue > 230;
}

} // namespace

std::string chosenPanelLine() {
    for (const DrawnLine &line : drawnPanelLines())
        if (isGold(line)) return line.text;
    return "";
}

bool panelChoiceIs(const std::string &heading, const std::string &label) {
    std::string under;
    for (const DrawnLine &line : drawnPanelLines()) {
        if (isHeading(line)) under = line.text;
        if (isGold(line)) return under == heading && line.text.rfind(label + ":", 0) == 0;
    }
    return false;
}

bool panelShowsLine(const std::string &text) {
    for (const DrawnLine &line : drawnPanelLines())
        if (line.text == text) return true;
    return false;
}

bool panelChoiceIsSetting(int id) {
    return panelChoiceIs(settingHeading(settingHeadingOf(id)), settingLabel(id));
}
