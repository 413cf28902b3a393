// A gamepad in the program: each reading's sticks to the walker's input and its buttons to the
// program's commands (and to the settings panel while it is open), and the pad.* settings.
#include "app/pad.h"

#include "app/commands.h"
#include "app/focus.h"
#include "app/settings_menu.h"
#include "frame/overlay.h"
#include "nav/input.h"
#include "nav/stick.h"
#include "nav/tour.h"
#include "text/language.h"

#include <GL/glut.h>
#include <cstdio>
#include <string>

namespace {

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

using CommandSet = unsigned long long;

// Everything the pads' glue remembers between readings.
struct PadGlue {
    unsigned buttonsDown;    // as last read, the focus's or not
    CommandSet commandsDown; // the commands those buttons did
    bool asking;             // the help asks whether to quit
    double askedAt;          // when it asked
    bool helpWasShown;       // before the question showed it
    std::string question;
};
PadGlue glue = {0, 0, false, 0, false, ""};

bool has(CommandSet set, int command) { return (set >> command) & 1ull; }

void stopAsking() {
    if (!glue.asking) return;
    glue.asking = false;
    setOverlayQuestion(nullptr);
    if (!glue.helpWasShown && overlayShown()) toggleOverlay();
}

void askToQuit(double now) {
    if (glue.asking) {
        pressCommand(CMD_QUIT);
        return;
    }
    glue.asking = true;
    glue.askedAt = now;
    glue.helpWasShown = overlayShown();
    if (settingsPanelOpen()) closeSettingsPanel();
    if (!glue.helpWasShown) toggleOverlay();
    char question[160];
    // TRANSLATORS: a pad's button ("B"); F1's panel is 47 characters wide.
    snprintf(question, sizeof question, _("Press %s again to leave; any other button stays"),
             padButtonsLabel(CMD_QUIT).c_str());
    glue.question = question;
    setOverlayQuestion(glue.question.c_str());
}

// A moving command's buttons push the way a stick at full deflection would: 1, 0 or -1.
double push(CommandSet commands, int positive, int negative) {
    return double(has(commands, positive)) - double(has(commands, negative));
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

void stopMoving(double now) {
    setStickWalk(0, 0, now);
    holdTurnRates(0, 0);
}

} // namespace

void usePadReading(const PadReading &given, double now) {
    const PadReading reading = padEnabled() ? given : PadReading{};
    setOverlayPad(reading.pads > 0);
    if (glue.asking && now - glue.askedAt > QUIT_QUESTION_SECONDS) stopAsking();

    const unsigned pressedButtons = reading.buttons & ~glue.buttonsDown;
    glue.buttonsDown = reading.buttons;
    const CommandSet down = padCommandsDown(reading.buttons);
    const CommandSet pressed = down & ~glue.commandsDown;
    glue.commandsDown = down;

    // Another window has the keyboard: the pad is not the program's either. What is held now
    // counts as already down, so coming back replays nothing.
    if (!windowHasFocus()) {
        stopMoving(now);
        return;
    }
    if (settingsPanelOpen()) {
        // The panel has the D-pad, A and B; nothing walks or looks behind it.
        stopMoving(now);
        if (has(pressed, CMD_SETTINGS)) {
            closeSettingsPanel();
            return;
        }
        usePanelButtons(pressedButtons);
        return;
    }
    // The D-pad's walk adds to the stick's, and both to the keys': each goes on until all are
    // up, and together they go no faster than one. A walking button takes over from auto-walk.
    const PadMotion motion = padMotion(reading, padFeel());
    const double dpadForward = push(down, CMD_FORWARD, CMD_BACK);
    const double dpadLeft = push(down, CMD_STEP_LEFT, CMD_STEP_RIGHT);
    const bool moving = dpadForward != 0 || dpadLeft != 0;
    if (moving && autowalking()) setAutowalk(false, now);
    // A stick or a walking button ends a tour where it is, as a key does.
    if (tourRunning() && (moving || motion.forward != 0 || motion.left != 0 ||
                          motion.turnLeft != 0 || motion.lookUp != 0))
        stopTour();
    setStickWalk(motion.forward + dpadForward, motion.left + dpadLeft, now);
    holdTurnRates(motion.turnLeft, motion.lookUp);
    for (int command = HELD_COMMAND_COUNT; command < COMMAND_COUNT; ++command) {
        if (!has(pressed, command)) continue;
        if (command != CMD_QUIT) stopAsking();
        if (command == CMD_QUIT)
            askToQuit(now);
        else
            pressCommand(command);
    }
    // Any other button answers the question: stay.
    if (glue.asking && (pressedButtons & ~padBindingButtons(CMD_QUIT))) stopAsking();
}
