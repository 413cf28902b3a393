// Runs the program's commands (nav/commands.h): one handler per command, and the one runner
// that every way in hands its commands to: keys, mouse, menu, pad and touch.
#include "app/commands.h"

#include "app/full_screen.h"
#include "app/menu.h"
#include "app/settings_menu.h"
#include "frame/clock.h"
#include "frame/overlay.h"
#include "frame/screenshot.h"
#include "nav/input.h"
#include "nav/keyboard.h"
#include "nav/mouse.h"
#include "nav/shot.h"
#include "nav/stick.h"
#include "nav/tour.h"
#include "nav/walk.h"
#include "sound/sound.h"

#include <GL/glut.h>
#include <cstdlib>
#include <iterator>

namespace {

using Handler = void (*)(const CommandEvent &event);

void step(const CommandEvent &e) { stepByCommand(e.command); }

// F1 and F2 never overlap: the help closes the panel, the panel hides the help.
void help(const CommandEvent &) {
    if (settingsPanelOpen()) closeSettingsPanel();
    toggleOverlay();
}

void settings(const CommandEvent &) {
    if (!settingsPanelOpen() && overlayShown()) toggleOverlay();
    toggleSettingsPanel();
}

// Quits as Escape does, giving the pointer back.
void quit(const CommandEvent &) {
    releasePointer();
    std::exit(0);
}

void autowalk(const CommandEvent &) { setAutowalk(!autowalking(), programSeconds()); }

void place(const CommandEvent &e) { goToPlace(e.command - CMD_PLACE_1, programSeconds()); }

struct CommandHandler {
    Command id;
    Handler run; // null: the row is shown but runs nothing (the mouse, the sticks, GLUT's menu)
};

constexpr CommandHandler HANDLERS[] = {
    {CMD_FORWARD, step},
    {CMD_BACK, step},
    {CMD_TURN_LEFT, step},
    {CMD_TURN_RIGHT, step},
    {CMD_STEP_LEFT, step},
    {CMD_STEP_RIGHT, step},
    {CMD_LOOK_UP, step},
    {CMD_LOOK_DOWN, step},
    {CMD_LOOK_AROUND, nullptr},
    {CMD_STICK_WALK, nullptr},
    {CMD_CAPTURE, [](const CommandEvent &e) { switchPointerCapture(e.x, e.y); }},
    {CMD_INVERT_MOUSE, [](const CommandEvent &) { setMouseInvert(!invertMouseY); }},
    // Nothing draws the shot: it only announces itself, and cannot be fired again in flight.
    {CMD_FIRE, [](const CommandEvent &) { fireShot(); }},
    {CMD_MODE, [](const CommandEvent &) { toggleWalkMode(programSeconds()); }},
    {CMD_MUTE, [](const CommandEvent &) { toggleSoundMute(); }},
    {CMD_AUTOWALK, autowalk},
    {CMD_PLACE_1, place},
    {CMD_PLACE_2, place},
    {CMD_PLACE_3, place},
    {CMD_PLACE_4, place},
    {CMD_PLACE_5, place},
    {CMD_PLACE_6, place},
    {CMD_PLACE_7, place},
    {CMD_PLACE_8, place},
    {CMD_PLACE_9, place},
    {CMD_NEXT_PLACE, [](const CommandEvent &) { goToNextPlace(programSeconds()); }},
    {CMD_TOUR, [](const CommandEvent &) { toggleTour(programSeconds()); }},
    {CMD_HELP, help},
    {CMD_SETTINGS, settings},
    // Both ways, from whatever put the window where it is.
    {CMD_FULL_SCREEN, [](const CommandEvent &) { setFullScreen(!fullScreen()); }},
    {CMD_SCREENSHOT, [](const CommandEvent &) { requestScreenshot(); }},
    {CMD_MENU, nullptr},
    {CMD_QUIT, quit},
    {CMD_WHITE_LIGHT, [](const CommandEvent &) { switchWhiteLight(); }},
    // One way only: chosen again, it changes nothing.
    {CMD_FULL_SCREEN_ON, [](const CommandEvent &) { setFullScreen(true); }},
    // Only front faces: the mirror pass draws back faces, so the reflection stays filled.
    {CMD_WIREFRAME, [](const CommandEvent &) { glPolygonMode(GL_FRONT, GL_LINE); }},
    {CMD_FILLED, [](const CommandEvent &) { glPolygonMode(GL_FRONT, GL_FILL); }},
    // Quits at once, without giving the pointer back.
    {CMD_QUIT_AT_ONCE, [](const CommandEvent &) { std::exit(0); }},
};
static_assert(std::size(HANDLERS) == COMMAND_COUNT, "a handler row for every command");

constexpr bool handlersInOrder() {
    for (int row = 0; row < COMMAND_COUNT; ++row)
        if (HANDLERS[row].id != row) return false;
    return true;
}
static_assert(handlersInOrder(), "row c of HANDLERS runs command c");

bool walks(int command) {
    return command == CMD_FORWARD || command == CMD_BACK || command == CMD_STEP_LEFT ||
           command == CMD_STEP_RIGHT;
}

// The runner is in place before anything can press a key.
[[maybe_unused]] const bool RUNNER_SET = (setCommandRunner(runAppCommand), true);

} // namespace

void startCommands() { setCommandRunner(runAppCommand); }

void runAppCommand(const CommandEvent &e) {
    // Any press but the tour's own ends a tour where it is.
    if (e.down && e.command != CMD_TOUR && tourRunning()) stopTour();
    // A walking key of the keyboard's own takes over from auto-walk.
    if (e.down && walks(e.command) && e.slot < STICK_SLOT && autowalking())
        setAutowalk(false, programSeconds());
    // Where held keys move the eye, the clock moves it while they are down.
    if (movesByHeldKeys() && holdCommand(e.command, e.down, e.slot)) return;
    if (!e.down) return;
    const Handler run = HANDLERS[e.command].run;
    if (run) run(e);
}

void pressCommand(int command) { runCommand({command, true, 0, 0, 0}); }
