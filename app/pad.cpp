// A gamepad in the program: each reading's sticks to the walker and the camera, its buttons to
// the program's actions (and to the settings panel while it is open), and the pad.* settings.
#include "app/pad.h"

#include "app/full_screen.h"
#include "app/settings_menu.h"
#include "frame/overlay.h"
#include "nav/bindings.h"
#include "nav/camera.h"
#include "nav/keyboard.h"
#include "nav/mouse.h"
#include "nav/stick.h"
#include "nav/walk.h"

#include <GL/glut.h>
#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// A stalled program does not turn a long way at once.
constexpr double MOST_LOOK_TIME = 0.25;
// How long the question to quit waits for its answer.
constexpr double QUIT_QUESTION_SECONDS = 5.0;
constexpr unsigned char PANEL_CHANGE_KEY = ' ';
constexpr unsigned char PANEL_CLOSE_KEY = 27;

// The panel's own buttons while it is open, as its keys.
struct PanelButton {
    PadButton button;
    bool special;
    int key;
};
const PanelButton PANEL_BUTTONS[] = {
    {PAD_DPAD_UP, true, GLUT_KEY_UP},     {PAD_DPAD_DOWN, true, GLUT_KEY_DOWN},
    {PAD_DPAD_LEFT, true, GLUT_KEY_LEFT}, {PAD_DPAD_RIGHT, true, GLUT_KEY_RIGHT},
    {PAD_A, false, PANEL_CHANGE_KEY},     {PAD_B, false, PANEL_CLOSE_KEY},
};

bool enabled = true;
PadFeel feel = {0.15, 120, false};
unsigned buttonsDown = 0; // as last read
unsigned actionsDown = 0; // the pad actions those buttons did
double lastReading = -1;  // program clock at the last reading, -1 before the first
bool asking = false;      // the help asks whether to quit
double askedAt = 0;
bool helpWasShown = false; // before the question showed it
std::string question;

void stopAsking() {
    if (!asking) return;
    asking = false;
    setOverlayQuestion(nullptr);
    if (!helpWasShown && overlayShown()) toggleOverlay();
}

void askToQuit(double now) {
    if (asking) {
        // Quits as Esc does, giving the pointer back.
        releasePointer();
        std::exit(0);
    }
    asking = true;
    askedAt = now;
    helpWasShown = overlayShown();
    if (!helpWasShown) toggleOverlay();
    question = "Leave? Press " + padButtonsLabel(PAD_QUIT) + " again; any other button stays";
    setOverlayQuestion(question.c_str());
}

void doPadAction(int action, double now) {
    if (action != PAD_QUIT) stopAsking();
    switch (action) {
    case PAD_HELP: toggleOverlay(); break;
    case PAD_SETTINGS: toggleSettingsPanel(); break;
    // Both ways, as F11 does.
    case PAD_FULL_SCREEN: setFullScreen(!fullScreen()); break;
    case PAD_QUIT: askToQuit(now); break;
    // As their keys do, whichever keys are bound to them.
    case PAD_FIRE: pressAction(ACTION_FIRE, 0); break;
    case PAD_MODE: pressAction(ACTION_MODE, 0); break;
    default: break;
    }
}

// A moving action's buttons push the way a stick at full deflection would: 1, 0 or -1.
double push(unsigned actions, int positive, int negative) {
    return ((actions >> positive) & 1u) - double((actions >> negative) & 1u);
}

void usePanelButtons(unsigned pressed) {
    for (const PanelButton &b : PANEL_BUTTONS) {
        if (!(pressed & (1u << b.button)) || !settingsPanelOpen()) continue;
        if (b.special)
            onSettingsPanelSpecialKey(b.key);
        else
            onSettingsPanelKey(static_cast<unsigned char>(b.key));
    }
}

} // namespace

void setPadEnabled(bool on) {
    enabled = on;
    if (!on) usePadReading({}, lastReading < 0 ? 0 : lastReading);
}

bool padEnabled() { return enabled; }

void setPadDeadZone(double share) { feel.deadZone = share; }

void setPadLookSpeed(double degreesPerSecond) { feel.lookSpeed = degreesPerSecond; }

void setPadInvert(bool invert) { feel.invert = invert; }

void usePadReading(const PadReading &given, double now) {
    const PadReading reading = enabled ? given : PadReading{};
    const double dt = lastReading < 0 ? 0 : std::clamp(now - lastReading, 0.0, MOST_LOOK_TIME);
    lastReading = now;
    setOverlayPad(reading.pads > 0);
    if (asking && now - askedAt > QUIT_QUESTION_SECONDS) stopAsking();

    const unsigned pressedButtons = reading.buttons & ~buttonsDown;
    buttonsDown = reading.buttons;
    const unsigned down = padActionsDown(reading.buttons);
    const unsigned pressed = down & ~actionsDown;
    actionsDown = down;

    if (settingsPanelOpen()) {
        // The panel has the D-pad, A and B; nothing walks or looks behind it.
        setStickWalk(0, 0);
        if (pressed & (1u << PAD_SETTINGS)) {
            closeSettingsPanel();
            return;
        }
        usePanelButtons(pressedButtons);
        return;
    }
    // The D-pad's walk adds to the stick's, and both to the keys': each goes on until all are
    // up, and together they go no faster than one.
    const PadMotion motion = padMotion(reading, feel);
    setStickWalk(motion.forward + push(down, PAD_FORWARD, PAD_BACKWARD),
                 motion.left + push(down, PAD_STEP_LEFT, PAD_STEP_RIGHT));
    if (motion.turnLeft != 0 || motion.lookUp != 0)
        turnCamera(motion.turnLeft * dt, motion.lookUp * dt);
    for (int action = PAD_HELD_ACTION_COUNT; action < PAD_ACTION_COUNT; ++action)
        if (pressed & (1u << action)) doPadAction(action, now);
    // Any other button answers the question: stay.
    if (asking && (pressedButtons & ~padBindingButtons(PAD_QUIT))) stopAsking();
}
