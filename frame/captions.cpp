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

// What the captions remember.
struct CaptionsState {
    bool shown;                     // captions are on (sound.captions)
    CaptionMemory memory;           // when each sound a caption names was last heard
    std::vector<std::string> lines; // the lines shown in the frame being drawn
    std::vector<std::string> said;  // the lines the live region has said
};
CaptionsState captions = {false, freshCaptionMemory(), {}, {}};

} // namespace

void setCaptions(bool on) {
    captions.shown = on;
    captions.memory = freshCaptionMemory();
    captions.lines.clear();
    captions.said.clear();
}

bool captionsShown() { return captions.shown; }

void updateCaptions(double now) {
    // Taken whether shown or not, so that turning them on shows nothing from before.
    const HeardSounds heard = takeHeardSounds();
    if (!captions.shown) return;
    const CaptionTurn turn = stepCaptions(captions.memory, {camera.x, camera.y, camera.z},
                                          camera.yaw, soundSources(), heard, now);
    captions.memory = turn.memory;
    captions.lines = turn.lines;
}

const std::vector<std::string> &captionLines() { return captions.lines; }

std::string newCaptionWords() {
    std::string words;
    for (const std::string &line : captions.lines)
        if (std::find(captions.said.begin(), captions.said.end(), line) == captions.said.end())
            words += (words.empty() ? "" : " ") + translate(line) + ".";
    captions.said = captions.lines;
    return words;
}

void drawCaptions() {
    if (captions.lines.empty() || !overlayFontReady()) return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int size = overlayTextSize(viewport[2], viewport[3]);
    const int margin = CAPTION_MARGIN * size / BASE_TEXT_SIZE;
    const int padding = CAPTION_PADDING * size / BASE_TEXT_SIZE;
    int widest = 0;
    std::string text;
    for (const std::string &line : captions.lines) {
        const std::string shown = translate(line);
        widest = std::max(widest, characterCount(shown));
        text += (text.empty() ? "" : "\n") + shown;
    }
    const int height = static_cast<int>(captions.lines.size()) * size;
    beginTextOverlay(viewport);
    drawTextPanel(margin - padding, margin - padding, widest * size + 2 * padding,
                  height + 2 * padding);
    setTextSize(size);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    printText(margin, margin + height - size, "%s", text.c_str());
    endTextOverlay();
}
