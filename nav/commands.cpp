// The program's commands: the one runner every device below app/ hands its commands to.
#include "nav/commands.h"

#include "nav/bindings.h"
#include "nav/pad.h"

#include <cctype>

namespace {

// Who runs the commands.
struct Commands {
    CommandRunner runner; // app/commands.cpp's, once the callbacks are registered
};
Commands commands = {nullptr};

constexpr const char *UNBOUND = N_("(none)");

bool shownWithKeys(const CommandInfo &info) {
    return (info.flags & CMD_KEYS_SETTING) || info.keysShown || info.keys[LAYOUT_PROGRAM][0];
}

bool shownWithButtons(const CommandInfo &info) {
    return info.buttons != nullptr || info.buttonsShown != nullptr;
}

std::string firstWord(const std::string &text) { return text.substr(0, text.find(' ')); }

} // namespace

void setCommandRunner(CommandRunner given) { commands.runner = given; }

void runCommand(const CommandEvent &event) {
    if (commands.runner && event.command >= 0 && event.command < COMMAND_COUNT) commands.runner(event);
}

std::string pairedText(const std::string &first, const std::string &second) {
    const std::string word = firstWord(first);
    if (word.size() < first.size() && word.size() < second.size() && firstWord(second) == word)
        return first + " / " + second.substr(word.size() + 1);
    return first + " / " + second;
}

std::vector<ControlLine> controlLines(ControlDevice device) {
    std::vector<ControlLine> lines;
    const auto shown = device == CONTROLS_KEYS ? shownWithKeys : shownWithButtons;
    const auto label = [device](int command) {
        std::string text =
            device == CONTROLS_KEYS ? commandKeysLabel(command) : padButtonsLabel(command);
        return text.empty() ? std::string(translate(UNBOUND)) : text;
    };
    for (int command = 0; command < COMMAND_COUNT; ++command) {
        const CommandInfo &info = COMMANDS[command];
        if (!shown(info)) continue;
        ControlLine line = {label(command), translate(info.words),
                            info.hint ? translate(info.hint) : nullptr};
        const bool pair = (info.flags & CMD_SHARES_LINE) && command + 1 < COMMAND_COUNT &&
                          shown(COMMANDS[command + 1]);
        if (pair) {
            const std::string second = label(command + 1);
            // Keys read as they are bound ("PageUp Space / Q"); a pad's words share their first
            // ("D-pad up / down").
            line.keys = device == CONTROLS_KEYS ? line.keys + " / " + second
                                                : pairedText(line.keys, second);
            line.words = pairedText(line.words, translate(COMMANDS[command + 1].words));
            ++command;
        }
        // A series ("go to place 1" to "go to place 9") as one line from its first to its last.
        int last = command;
        while (last + 1 < COMMAND_COUNT && (COMMANDS[last + 1].flags & CMD_IN_SERIES))
            ++last;
        if (last > command) {
            const std::string lastWords = translate(COMMANDS[last].words);
            line.keys += " ... " + label(last);
            line.words += " ... " + lastWords.substr(lastWords.rfind(' ') + 1);
            command = last;
        }
        lines.push_back(line);
    }
    return lines;
}

std::string commandLabel(int command) {
    const CommandInfo &info = COMMANDS[command];
    if (info.label) return translate(info.label);
    return withCapital(translate(info.words));
}
