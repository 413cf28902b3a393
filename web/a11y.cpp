// The walk's changes of mode said through the page's live region, and whether Tab is the
// program's or moves the page's focus between its controls.
#include "web/a11y.h"

#include "frame/captions.h"
#include "frame/overlay.h"
#include "frame/settings_panel.h"
#include "nav/bindings.h"
#include "nav/walk.h"
#include "text/language.h"
#include "web/page_calls.h"

#include <emscripten.h>
#include <string>

namespace {

struct Mode {
    bool (*on)();
    const char *saidOn;
    const char *saidOff;
};

const Mode MODES[] = {
    {inWalkMode, N_("Walk mode: the building is solid."),
     N_("Ghost mode: the eye passes through everything.")},
    {overlayShown, N_("Help shown: the controls, the mode and the eye's position. F1 hides it."),
     N_("Help hidden.")},
    {settingsPanelShown,
     N_("Settings panel open: Up and Down choose a setting, Left and Right change it, Escape "
        "closes it."),
     N_("Settings panel closed.")},
};
constexpr int MODE_COUNT = sizeof(MODES) / sizeof(MODES[0]);

// What the page's accessibility glue remembers.
struct PageA11y {
    bool noted;             // wasOn holds the modes: a change is said from the next call on
    bool wasOn[MODE_COUNT]; // each mode as last told to the page
};
PageA11y a11y = {false, {}};

} // namespace

void announceModeChanges() {
    std::string said;
    for (int i = 0; i < MODE_COUNT; ++i) {
        const bool on = MODES[i].on();
        if (a11y.noted && on != a11y.wasOn[i])
            said += std::string(said.empty() ? "" : " ") +
                    translate(on ? MODES[i].saidOn : MODES[i].saidOff);
        a11y.wasOn[i] = on;
    }
    a11y.noted = true;
    // Each caption as it comes, for those who read the live region rather than the picture.
    if (captionsShown()) {
        const std::string captions = newCaptionWords();
        if (!captions.empty()) said += (said.empty() ? "" : " ") + captions;
    }
    if (!said.empty()) page_announce(said.c_str());
}

extern "C" {

// Tab moves the page's focus unless a key binding or the open settings panel wants it.
EMSCRIPTEN_KEEPALIVE int web_keepsTab() {
    return settingsPanelShown() || commandForKey(false, '\t') != NO_COMMAND;
}

} // extern "C"
