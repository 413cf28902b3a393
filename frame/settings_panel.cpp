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
constexpr int NAME_COLUMNS = 20;
constexpr int VALUE_COLUMNS = 14;
constexpr int ROW_COLUMNS = NAME_COLUMNS + VALUE_COLUMNS;
const std::string ROW_COLOUR = "\\c(220 225 235)";
const std::string CHOSEN_COLOUR = "\\c(255 215 110)";
const std::string NOTE_COLOUR = "\\c(160 165 180)";
const std::string ERROR_COLOUR = "\\c(255 120 100)";
// Lines above the first row: the title and a blank line.
constexpr int LINES_BEFORE_ROWS = 2;
// How far a tab moves the text on, in glyphs (text/markup: four beyond the usual one).
constexpr int TAB_WIDTHS = 5;
// A print shows at most TEXT_BUFFER_SIZE - 1 characters, so the text goes in pieces this long.
constexpr size_t PRINT_PIECE = TEXT_BUFFER_SIZE - 1;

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

// Room for n glyphs: every glyph drawn costs a quad, a space too, while a tab moves on by
// TAB_WIDTHS glyphs and draws nothing.
std::string blank(int n) {
    if (n < 0) n = 0;
    return std::string(static_cast<size_t>(n / TAB_WIDTHS), '\t') +
           std::string(static_cast<size_t>(n % TAB_WIDTHS), ' ');
}

// Plain text in lines no wider than the rows, broken after a space or a slash where there is one.
std::vector<std::string> wrapped(const std::string &text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = std::min(text.size(), start + ROW_COLUMNS);
        if (end < text.size()) {
            const size_t space = text.find_last_of(" /", end - 1);
            if (space != std::string::npos && space >= start) end = space + 1;
        }
        parts.push_back(text.substr(start, end - start));
        start = end;
    }
    return parts;
}

// The panel's lines in markup, one string per line. Colours change only where they must:
// every escape is text the print has to hold, and the panel should fit in one print.
std::vector<std::string> panelLines() {
    std::vector<std::string> lines;
    lines.push_back("\\b+Settings\\b-");
    lines.push_back("");
    for (size_t i = 0; i < panel.rows.size(); ++i) {
        const bool chosen = static_cast<int>(i) == panel.selected;
        const PanelRow &row = panel.rows[i];
        const bool afterChosen = static_cast<int>(i) == panel.selected + 1;
        std::string line = chosen ? CHOSEN_COLOUR : (i == 0 || afterChosen ? ROW_COLOUR : "");
        line += row.name + blank(NAME_COLUMNS - static_cast<int>(row.name.size())) + row.value;
        lines.push_back(line);
    }
    for (const std::string &part : wrapped(panel.path))
        lines.push_back(NOTE_COLOUR + part);
    for (const std::string &part : wrapped(panel.message))
        lines.push_back(ERROR_COLOUR + part);
    lines.push_back(NOTE_COLOUR + std::string("Arrows choose, change; Esc closes"));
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
        length += line[i] == '\t' ? TAB_WIDTHS : 1;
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
        for (; last < lines.size() && piece.size() + 1 + lines[last].size() <= PRINT_PIECE; ++last)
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
