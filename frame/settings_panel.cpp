// The settings panel drawn over the frame on F2: the rows it is given, the one chosen, the
// file's path and the last message, in the help's text and panel.
#include "frame/settings_panel.h"

#include "frame/overlay.h"
#include "text/markup.h"

#include <GL/gl.h>
#include <algorithm>
#include <cstdio>

namespace {

// At the help's size of 12; both grow with the text.
constexpr int PANEL_MARGIN = 10;
constexpr int PANEL_PADDING = 8;
constexpr int BASE_TEXT_SIZE = 12;
constexpr int NAME_COLUMNS = 24;
constexpr int VALUE_COLUMNS = 22;
constexpr int ROW_COLUMNS = 2 + NAME_COLUMNS + VALUE_COLUMNS;
// Lines above the first row: the title and a blank line.
constexpr int LINES_BEFORE_ROWS = 2;
// A print shows at most TEXT_BUFFER_SIZE - 1 characters, so the text goes in pieces this long.
constexpr size_t PRINT_PIECE = 900;

bool shown = false;
PanelContent panel;

struct Layout {
    int size;   // text size in pixels
    int left;   // first glyph's left edge
    int top;    // top of the first line, from the viewport's bottom
    int margin; // from the window's edges
    int padding;
};

Layout layoutFor(int width, int height) {
    Layout layout;
    layout.size = overlayTextSize(width, height);
    layout.margin = PANEL_MARGIN * layout.size / BASE_TEXT_SIZE;
    layout.padding = PANEL_PADDING * layout.size / BASE_TEXT_SIZE;
    layout.left = layout.margin;
    layout.top = height - layout.margin;
    return layout;
}

// Plain text in lines no wider than the rows, broken after a space where there is one.
std::vector<std::string> wrapped(const std::string &text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = std::min(text.size(), start + ROW_COLUMNS);
        if (end < text.size()) {
            const size_t space = text.rfind(' ', end);
            if (space != std::string::npos && space > start) end = space + 1;
        }
        parts.push_back(text.substr(start, end - start));
        start = end;
    }
    return parts;
}

// The panel's lines in markup, one string per line.
std::vector<std::string> panelLines() {
    std::vector<std::string> lines;
    lines.push_back("\\b+Settings\\b-");
    lines.push_back("");
    for (size_t i = 0; i < panel.rows.size(); ++i) {
        const bool chosen = static_cast<int>(i) == panel.selected;
        char line[160];
        snprintf(line, sizeof line, "%s %-*s\\c(255 255 255)%s",
                 chosen ? "\\c(255 215 110)>" : "\\c(200 205 220) ", NAME_COLUMNS,
                 panel.rows[i].name.c_str(), panel.rows[i].value.c_str());
        lines.push_back(line);
    }
    lines.push_back("");
    for (const std::string &part : wrapped(panel.path))
        lines.push_back("\\c(200 205 220)" + part);
    for (const std::string &part : wrapped(panel.message))
        lines.push_back("\\c(255 120 100)" + part);
    lines.push_back("\\c(200 205 220)Up/Down choose  Left/Right change  Esc close");
    return lines;
}

// Glyphs a line takes on screen: its escapes take no room.
int visibleLength(const std::string &line) {
    int length = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            const char kind = line[i + 1];
            if (kind == 'c' || kind == 'a') {
                const size_t close = line.find(')', i);
                if (close != std::string::npos) {
                    i = close;
                    continue;
                }
            } else if (kind == 'b' || kind == 'i') {
                i += 2;
                continue;
            }
        }
        ++length;
    }
    return length;
}

} // namespace

void showSettingsPanel(const PanelContent &content) {
    panel = content;
    shown = true;
}

void hideSettingsPanel() { shown = false; }

bool settingsPanelShown() { return shown; }

void drawSettingsPanel() {
    if (!overlayFontReady()) return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const Layout layout = layoutFor(viewport[2], viewport[3]);
    const std::vector<std::string> lines = panelLines();
    int columns = ROW_COLUMNS;
    for (const std::string &line : lines)
        columns = std::max(columns, visibleLength(line));
    const int height = static_cast<int>(lines.size()) * layout.size;

    beginTextOverlay(viewport);
    drawTextPanel(layout.left - layout.padding, layout.top - height - layout.padding,
                  columns * layout.size + 2 * layout.padding, height + 2 * layout.padding);
    // As few prints as the buffer allows, each starting on a line of its own.
    size_t first = 0;
    while (first < lines.size()) {
        std::string piece = lines[first];
        size_t last = first + 1;
        for (; last < lines.size() && piece.size() + lines[last].size() < PRINT_PIECE; ++last)
            piece += "\n" + lines[last];
        setTextSize(layout.size);
        printText(layout.left, layout.top - static_cast<int>(first + 1) * layout.size, "%s",
                  piece.c_str());
        first = last;
    }
    endTextOverlay();
}

int settingsPanelRowAt(int x, int y, int width, int height, int rowCount) {
    const Layout layout = layoutFor(width, height);
    // From the window's top: the rows start below the lines before them.
    const int fromTop = y - layout.margin - LINES_BEFORE_ROWS * layout.size;
    if (fromTop < 0 || x < layout.left || x >= layout.left + ROW_COLUMNS * layout.size) return -1;
    const int row = fromTop / layout.size;
    return row < rowCount ? row : -1;
}
