// The captions of the sounds drawn in a corner of the view, in the help's font and size, and
// the words the page's live region says of them.
#include "frame/captions.h"

#include "frame/overlay.h"
#include "nav/camera.h"
#include "sound/captions.h"
#include "sound/sound.h"
#include "text/language.h"
#include "text/markup.h"

#include <GL/gl.h>
#include <algorithm>

namespace {

// At size 12, as the help's panel; both grow with the text.
constexpr int CAPTION_MARGIN = 10;
constexpr int CAPTION_PADDING = 6;
constexpr int BASE_TEXT_SIZE = 12;

bool shown = false;
CaptionMemory memory = freshCaptionMemory();
std::vector<std::string> lines;
std::vector<std::string> said; // the lines the live region has said

} // namespace

void setCaptions(bool on) {
    shown = on;
    memory = freshCaptionMemory();
    lines.clear();
    said.clear();
}

bool captionsShown() { return shown; }

void updateCaptions(double now) {
    // Taken whether shown or not, so that turning them on shows nothing from before.
    const HeardSounds heard = takeHeardSounds();
    if (!shown) return;
    const CaptionTurn turn = stepCaptions(memory, {camera.x, camera.y, camera.z}, camera.yaw,
                                          soundSources(), heard, now);
    memory = turn.memory;
    lines = turn.lines;
}

const std::vector<std::string> &captionLines() { return lines; }

std::string newCaptionWords() {
    std::string words;
    for (const std::string &line : lines)
        if (std::find(said.begin(), said.end(), line) == said.end())
            words += (words.empty() ? "" : " ") + translate(line) + ".";
    said = lines;
    return words;
}

void drawCaptions() {
    if (lines.empty() || !overlayFontReady()) return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int size = overlayTextSize(viewport[2], viewport[3]);
    const int margin = CAPTION_MARGIN * size / BASE_TEXT_SIZE;
    const int padding = CAPTION_PADDING * size / BASE_TEXT_SIZE;
    int widest = 0;
    std::string text;
    for (const std::string &line : lines) {
        const std::string shown = translate(line);
        widest = std::max(widest, characterCount(shown));
        text += (text.empty() ? "" : "\n") + shown;
    }
    const int height = static_cast<int>(lines.size()) * size;
    beginTextOverlay(viewport);
    drawTextPanel(margin - padding, margin - padding, widest * size + 2 * padding,
                  height + 2 * padding);
    setTextSize(size);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    printText(margin, margin + height - size, "%s", text.c_str());
    endTextOverlay();
}
