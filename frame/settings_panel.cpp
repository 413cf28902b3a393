// The settings panel drawn over the frame on F2: the rows it is given, the one chosen, the
// file's path and the last message, in the help's text and panel.
#include "frame/settings_panel.h"

#include "frame/overlay.h"
#include "text/language.h"
#include "text/markup.h"

#include <GL/gl.h>
#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// At the help's size of 12; both grow with the text.
constexpr int PANEL_MARGIN = 10;
constexpr int PANEL_PADDING = 8;
constexpr int BASE_TEXT_SIZE = 12;
// A label, its colon and a space, then the value.
constexpr int VALUE_COLUMN = PANEL_LABEL_COLUMNS + 2;
constexpr int VALUE_COLUMNS = PANEL_COLUMNS - VALUE_COLUMN;
const std::string ROW_COLOUR = "\\c(220 225 235)";
const std::string HEADING_COLOUR = "\\c(140 185 255)";
const std::string CHOSEN_COLOUR = "\\c(255 215 110)";
const std::string NOTE_COLOUR = "\\c(160 165 180)";
const std::string ERROR_COLOUR = "\\c(255 120 100)";
// How far a tab moves the text on, in glyphs (text/markup: four beyond the usual one).
constexpr int TAB_WIDTHS = 5;
// A print shows at most TEXT_BUFFER_SIZE - 1 characters, so the text goes in pieces this long.
constexpr size_t PRINT_PIECE = TEXT_BUFFER_SIZE - 1;

// What the panel remembers between frames.
struct PanelState {
    bool shown;           // showSettingsPanel has put it up
    PanelContent content; // the rows and lines it shows, as last handed in
};
PanelState panel = {false, {}};

struct Layout {
    int size;   // text size in pixels
    int left;   // first glyph's left edge
    int top;    // top of the first line, from the viewport's bottom
    int margin; // from the window's edges
    int padding;
    int lines; // that fit between the margins
};

Layout layoutFor(int width, int height) {
    Layout layout;
    layout.size = overlayTextSize(width, height);
    layout.margin = PANEL_MARGIN * layout.size / BASE_TEXT_SIZE;
    layout.padding = PANEL_PADDING * layout.size / BASE_TEXT_SIZE;
    layout.left = layout.margin;
    layout.top = height - layout.margin;
    layout.lines = std::max(0, (height - 2 * layout.margin) / layout.size);
    return layout;
}

// One line of the panel: its colour, its text in markup, and the row it shows (-1: none).
struct Line {
    const std::string *colour;
    std::string text;
    int row;
};

// Room for n glyphs: every glyph drawn costs a quad, a space too, while a tab moves on by
// TAB_WIDTHS glyphs and draws nothing.
std::string blank(int n) {
    if (n < 0) n = 0;
    return std::string(static_cast<size_t>(n / TAB_WIDTHS), '\t') +
           std::string(static_cast<size_t>(n % TAB_WIDTHS), ' ');
}

// Plain text in lines no wider than the panel, broken after a space or a slash where there is
// one.
void addWrapped(std::vector<Line> *lines, const std::string &colour, const std::string &text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = std::min(text.size(), characterEnd(text, start, PANEL_COLUMNS));
        if (end < text.size()) {
            const size_t space = text.find_last_of(" /", end - 1);
            if (space != std::string::npos && space >= start) end = space + 1;
        }
        lines->push_back({&colour, text.substr(start, end - start), -1});
        start = end;
    }
}

std::string rowText(const PanelRow &row) {
    if (row.heading) return "\\b+" + row.label + "\\b-";
    std::string value = row.value;
    if (characterCount(value) > VALUE_COLUMNS)
        value = value.substr(0, characterEnd(value, 0, VALUE_COLUMNS - 3)) + "...";
    const std::string label = row.label + ":";
    return label + blank(VALUE_COLUMN - characterCount(label)) + value;
}

// The lines the panel shows in a window of this layout: the title, as many rows as there is
// room for (those around the chosen one where not all fit), then the hint, the message, the
// path and how to use it.
std::vector<Line> panelLines(const Layout &layout) {
    std::vector<Line> tail;
    addWrapped(&tail, NOTE_COLOUR, panel.content.hint);
    addWrapped(&tail, panel.content.failed ? ERROR_COLOUR : NOTE_COLOUR, panel.content.message);
    addWrapped(&tail, NOTE_COLOUR, panel.content.path);
    tail.push_back({&NOTE_COLOUR, _("Arrows choose, change; Esc closes"), -1});

    const int rowCount = static_cast<int>(panel.content.rows.size());
    const int room = std::max(1, layout.lines - 1 - static_cast<int>(tail.size()));
    int first = 0;
    if (rowCount > room)
        first = std::min(std::max(0, panel.content.selected - room / 2), rowCount - room);
    const int last = std::min(rowCount, first + room);

    // Where not all rows fit, the title says how many more lie above and below the ones shown.
    std::string title = std::string("\\b+") + C_("panel", "Settings") + "\\b-";
    const int above = first;
    const int below = rowCount - last;
    if (above > 0 || below > 0) {
        const std::string more = above > 0 && below > 0
                                     ? formatted(_("%d more above, %d below"), above, below)
                                 : above > 0 ? formatted(_("%d more above"), above)
                                             : formatted(_("%d more below"), below);
        title += NOTE_COLOUR + "   " + more + ROW_COLOUR;
    }
    std::vector<Line> lines = {{&ROW_COLOUR, title, -1}};
    for (int i = first; i < last; ++i) {
        const PanelRow &row = panel.content.rows[static_cast<size_t>(i)];
        const std::string &colour =
            row.heading ? HEADING_COLOUR
                        : (i == panel.content.selected ? CHOSEN_COLOUR : ROW_COLOUR);
        lines.push_back({&colour, rowText(row), row.heading ? -1 : i});
    }
    lines.insert(lines.end(), tail.begin(), tail.end());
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
        // A character's later UTF-8 bytes take no room of their own.
        if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;
        length += line[i] == '\t' ? TAB_WIDTHS : 1;
    }
    return length;
}

} // namespace

void showSettingsPanel(const PanelContent &content) {
    panel.content = content;
    panel.shown = true;
}

void hideSettingsPanel() { panel.shown = false; }

bool settingsPanelShown() { return panel.shown; }

void drawSettingsPanel() {
    if (!overlayFontReady()) return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const Layout layout = layoutFor(viewport[2], viewport[3]);
    const std::vector<Line> lines = panelLines(layout);
    int columns = PANEL_COLUMNS;
    for (const Line &line : lines)
        columns = std::max(columns, visibleLength(line.text));
    const int height = static_cast<int>(lines.size()) * layout.size;

    beginTextOverlay(viewport);
    drawTextPanel(layout.left - layout.padding, layout.top - height - layout.padding,
                  columns * layout.size + 2 * layout.padding, height + 2 * layout.padding);
    // As few prints as the buffer allows, each starting on a line of its own in its colour; a
    // colour is named again only where it changes, as every escape is text the print must hold.
    size_t first = 0;
    while (first < lines.size()) {
        std::string piece = *lines[first].colour + lines[first].text;
        size_t last = first + 1;
        for (; last < lines.size(); ++last) {
            const bool same = lines[last].colour == lines[last - 1].colour;
            const std::string next = (same ? "" : *lines[last].colour) + lines[last].text;
            if (piece.size() + 1 + next.size() > PRINT_PIECE) break;
            piece += "\n" + next;
        }
        setTextSize(layout.size);
        printText(layout.left, layout.top - static_cast<int>(first + 1) * layout.size, "%s",
                  piece.c_str());
        first = last;
    }
    endTextOverlay();
}

int settingsPanelRowAt(int x, int y, int width, int height) {
    const Layout layout = layoutFor(width, height);
    const int fromTop = y - layout.margin;
    if (fromTop < 0 || x < layout.left || x >= layout.left + PANEL_COLUMNS * layout.size) return -1;
    const std::vector<Line> lines = panelLines(layout);
    const size_t line = static_cast<size_t>(fromTop / layout.size);
    return line < lines.size() ? lines[line].row : -1;
}
