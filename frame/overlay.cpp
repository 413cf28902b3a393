// The help and figures drawn over the frame on F1: controls, mode, frame rate, eye position.
#include "frame/overlay.h"

#include "assets/textures.h"
#include "frame/clock.h"
#include "nav/camera.h"
#include "nav/commands.h"
#include "nav/places.h"
#include "nav/view.h"
#include "nav/walk.h"
#include "sound/sound.h"
#include "text/font.h"
#include "text/language.h"
#include "text/markup.h"
#include "text/messages.h"

#include <GL/gl.h>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int OVERLAY_MARGIN = 10; // pixels from the window's top-left corner, at size 12
constexpr int OVERLAY_PADDING = 8; // pixels of panel around the text, at size 12
// The text's size in a window of 640 x 480 or smaller; larger windows scale it up.
constexpr int OVERLAY_TEXT_SIZE = 12;
constexpr int BASE_WIDTH = 640;
constexpr int BASE_HEIGHT = 480;
constexpr int CONTROL_KEYS_WIDTH = 14; // glyphs of the keys column
constexpr int OVERLAY_COLUMNS = 47;    // widest line, in glyphs
constexpr float PANEL_COLOUR[4] = {0.0f, 0.0f, 0.0f, 0.6f};
// The help's colours: a figure's name, its value, the controls.
constexpr const char *NAME_COLOUR = "\\c(255 215 110)";
constexpr const char *VALUE_COLOUR = "\\c(255 255 255)";
constexpr const char *CONTROLS_COLOUR = "\\c(200 205 220)";

enum FontState { FONT_NOT_LOADED, FONT_LOADED, FONT_FAILED };

// What the overlay remembers between frames.
struct OverlayState {
    FrameTimes programFrames; // the program's own frames
    const char *notice;       // a line below the controls, or none
    const char *question;     // a question shown first, or none
    const char *padNote;      // a line about the pads, or none
    bool padConnected;        // a pad is there: its controls are listed
    FontState fontState;      // the overlay's font, loaded at its first showing
    bool shown;               // F1 has it up
    int chosenTextSize;       // 0: grows with the window
};
OverlayState overlay = {{}, nullptr, nullptr, nullptr, false, FONT_NOT_LOADED, false, 0};

int countLines(const std::string &text) {
    int lines = 1;
    for (char c : text)
        if (c == '\n') ++lines;
    return lines;
}

// The font picture is read once, on the first frame the overlay shows; the upload's pixel
// storage and texture binding are put back so the scene's state stays as it was.
bool fontReady() {
    if (overlay.fontState == FONT_NOT_LOADED) {
        const std::string path = std::string(dataFolder()) + "/" + FONT_FILE_NAME;
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPushAttrib(GL_TEXTURE_BIT);
        const int loaded = loadFont(path.c_str());
        glPopAttrib();
        glPopClientAttrib();
        overlay.fontState = loaded == 1 ? FONT_LOADED : FONT_FAILED;
        if (overlay.fontState == FONT_FAILED)
            sayMessage(formatText(_("cannot read the font %s, so there is no help on screen"),
                                  path.c_str()));
    }
    return overlay.fontState == FONT_LOADED;
}

// The words in lines of at most `columns` glyphs, broken at spaces where it can be (a long
// path where it cannot).
std::vector<std::string> wrappedLines(const std::string &words, size_t columns) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (words.size() - start > columns) {
        size_t end = words.rfind(' ', start + columns);
        if (end == std::string::npos || end <= start) end = start + columns;
        lines.push_back(words.substr(start, end - start));
        start = words[end] == ' ' ? end + 1 : end;
    }
    lines.push_back(words.substr(start));
    return lines;
}

const char *currentModeName() { return inWalkMode() ? C_("mode", "walk") : C_("mode", "ghost"); }

const char *soundStateName() {
    switch (soundStatus()) {
    case SOUND_OFF: return C_("sound", "off");
    case SOUND_STARTING: return C_("sound", "waiting");
    case SOUND_PLAYING: return soundMuted() ? C_("sound", "muted") : C_("sound", "on");
    case SOUND_NO_DEVICE: return C_("sound", "none (no sound device)");
    }
    return C_("sound", "off");
}

} // namespace

void setOverlayTextSize(int pixels) { overlay.chosenTextSize = pixels; }

int overlayTextSize(int width, int height) {
    if (overlay.chosenTextSize > 0) return overlay.chosenTextSize;
    // Whole multiples of the glyph squares' size stay as sharp as the font picture is.
    const int scale = std::min(width / BASE_WIDTH, height / BASE_HEIGHT);
    return OVERLAY_TEXT_SIZE * std::max(1, scale);
}

bool overlayFontReady() { return fontReady(); }

void drawTextPanel(int x, int y, int width, int height) {
    glDisable(GL_TEXTURE_2D);
    glColor4fv(PANEL_COLOUR);
    glRecti(x, y, x + width, y + height);
}

void beginTextOverlay(const GLint *viewport) {
    // Everything the overlay changes is put back as a whole, whatever state the frame left.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    pushPixelProjection(viewport);
    // Lines in wireframe mode, and dimmed or hidden by lighting and depth otherwise.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void endTextOverlay() {
    popPixelProjection();
    glPopAttrib();
}

void toggleOverlay() { overlay.shown = !overlay.shown; }

bool overlayShown() { return overlay.shown; }

void noteFrameTime(FrameTimes &ring, double seconds) {
    ring.times[ring.next] = seconds;
    ring.next = (ring.next + 1) % FRAME_TIMES_KEPT;
    if (ring.count < FRAME_TIMES_KEPT) ++ring.count;
}

double framesPerSecond(const FrameTimes &ring, double now) {
    // Walks back from the newest frame while it lies inside the window.
    int inWindow = 0;
    double newest = 0.0, oldest = 0.0;
    for (int k = 1; k <= ring.count; ++k) {
        const double t = ring.times[(ring.next - k + FRAME_TIMES_KEPT) % FRAME_TIMES_KEPT];
        if (t <= now - FRAME_RATE_WINDOW) break;
        if (inWindow == 0) newest = t;
        oldest = t;
        ++inWindow;
    }
    if (inWindow < 2 || newest <= oldest) return 0.0;
    return (inWindow - 1) / (newest - oldest);
}

void noteFrameTime(double seconds) { noteFrameTime(overlay.programFrames, seconds); }

double shownFrameRate() { return framesPerSecond(overlay.programFrames, programSeconds()); }

void setOverlayNotice(const char *line) { overlay.notice = line; }

void setOverlayPad(bool connected) { overlay.padConnected = connected; }

void setOverlayQuestion(const char *line) { overlay.question = line; }

void setOverlayPadNote(const char *line) { overlay.padNote = line; }

std::string overlayText(double fps) {
    char figures[256];
    char rate[32];
    if (fps > 0.0)
        snprintf(rate, sizeof rate, "%.1f fps", fps);
    else
        snprintf(rate, sizeof rate, "-- fps");
    snprintf(figures, sizeof figures, "%s%s%s %s   %s%s%s %s\n%s%s%s x %.2f  y %.2f  z %.2f",
             NAME_COLOUR, _("Mode"), VALUE_COLOUR, currentModeName(), NAME_COLOUR, _("Frame rate"),
             VALUE_COLOUR, rate, NAME_COLOUR, _("Eye"), VALUE_COLOUR, static_cast<double>(camera.x),
             static_cast<double>(camera.y), static_cast<double>(camera.z));
    std::string text = "\\b+Super Vorandel " VORANDEL_VERSION "\\b-\n";
    if (overlay.question) text += std::string("\\c(255 170 120)") + overlay.question + "\n";
    text += figures;
    // The view as --view takes it, to copy.
    text +=
        std::string("\n") + NAME_COLOUR + _("View") + VALUE_COLOUR + " " + roundedViewText(camera);
    text += std::string("\n") + NAME_COLOUR + C_("help", "Sound") + VALUE_COLOUR + " " +
            soundStateName();
    text += std::string("\n") + CONTROLS_COLOUR;
    const auto addLines = [&text](ControlDevice device) {
        for (const ControlLine &line : controlLines(device)) {
            // A space at least, however many keys are bound.
            text += "\n" + padded(line.keys, CONTROL_KEYS_WIDTH - 1) + " " + line.words;
        }
    };
    addLines(CONTROLS_KEYS);
    if (overlay.padConnected) {
        text += std::string("\n") + NAME_COLOUR + _("Gamepad") + CONTROLS_COLOUR;
        addLines(CONTROLS_PAD);
    }
    if (overlay.padNote) text += std::string("\n\\c(255 170 120)") + overlay.padNote;
    if (overlay.notice) text += std::string("\n\\c(255 170 120)") + translate(overlay.notice);
    // The last line the program said, in the same words as on the console.
    if (!lastMessage().empty()) {
        text += "\n\\c(255 170 120)";
        for (const std::string &line : wrappedLines(lastMessage(), OVERLAY_COLUMNS))
            text += line + "\n";
        text.pop_back();
    }
    return text;
}

std::string overlayPlacesText() {
    return std::string(NAME_COLOUR) + _("Places") + CONTROLS_COLOUR + "\n" +
           numberedPlaceLines(OVERLAY_COLUMNS, "");
}

void drawOverlay() {
    if (!fontReady()) return;
    const std::string text = overlayText(framesPerSecond(overlay.programFrames, programSeconds()));
    const std::string places = overlayPlacesText();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int size = overlayTextSize(viewport[2], viewport[3]);
    // Margin and padding grow with the text, so the panel keeps its look.
    const int margin = OVERLAY_MARGIN * size / OVERLAY_TEXT_SIZE;
    const int padding = OVERLAY_PADDING * size / OVERLAY_TEXT_SIZE;
    const int height = (countLines(text) + countLines(places)) * size;
    const int top = viewport[3] - margin;
    const int left = margin;

    beginTextOverlay(viewport);
    drawTextPanel(left - padding, top - height - padding, OVERLAY_COLUMNS * size + 2 * padding,
                  height + 2 * padding);
    // One print holds only so much: the text and the places go in pieces of whole lines. Each
    // print ends by resetting the style, its size among it.
    int line = 0;
    for (const std::string &piece : overlayPieces(text + "\n" + places)) {
        setTextSize(size);
        printText(left, top - size - line * size, "%s", piece.c_str());
        line += countLines(piece);
    }
    endTextOverlay();
}

std::vector<std::string> overlayPieces(const std::string &text) {
    // Room for the colour that starts a piece.
    constexpr size_t MOST = TEXT_BUFFER_SIZE - 1 - 32;
    std::vector<std::string> pieces;
    std::string piece, colour;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string lineText =
            text.substr(start, std::min(end - start, MOST - colour.size()));
        if (!piece.empty() && piece.size() + 1 + lineText.size() > MOST) {
            pieces.push_back(piece);
            piece = colour;
        } else if (!piece.empty()) {
            piece += "\n";
        }
        piece += lineText;
        // The colour in force at the end of the line: the last colour escape in it.
        const size_t escape = lineText.rfind("\\c(");
        if (escape != std::string::npos) {
            const size_t close = lineText.find(')', escape);
            if (close != std::string::npos) colour = lineText.substr(escape, close - escape + 1);
        }
        start = end + 1;
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}
