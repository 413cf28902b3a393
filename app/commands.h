// Runs the program's commands (nav/commands.h): one handler per command, and the one runner
// that every way in hands its commands to: keys, mouse, menu, pad and touch.
#pragma once

#include "nav/commands.h"

// Hands the runner to nav/commands, once, when the callbacks are registered.
void startCommands();
// A command as its device gives it: a moving command is held where held keys move the eye and
// stepped once otherwise; any other runs on its press. Releases only end holds.
void runAppCommand(const CommandEvent &event);
// Runs a command's press from a device without keys or a pointer (the pad, touch buttons).
void pressCommand(int command);
