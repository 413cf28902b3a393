// The commands' table as help lists it: pairs on one line, keys and buttons as bound, words said
// once, and every row's settings found again from their ids.
#include "app/settings.h"
#include "nav/bindings.h"
#include "nav/commands.h"
#include "nav/pad.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(PairedText, SaysASharedFirstWordOnce) {
    struct {
        const char *first, *second, *line;
    } const CASES[] = {
        {"walk forward", "walk back", "walk forward / back"},
        {"D-pad up", "D-pad down", "D-pad up / down"},
        {"Up", "Down", "Up / Down"},
        {"look up", "look", "look up / look"}, // nothing is left of the second once shared
        {"turn left", "step right", "turn left / step right"},
        {"walk", "walk", "walk / walk"},
    };
    for (const auto &c : CASES)
        EXPECT_EQ(pairedText(c.first, c.second), c.line) << c.first << " + " << c.second;
}

const ControlLine *lineFor(const std::vector<ControlLine> &lines, const std::string &words) {
    for (const ControlLine &line : lines)
        if (line.words == words) return &line;
    return nullptr;
}

TEST(ControlLines, KeysAndButtonsAsBoundEachCommandOnce) {
    ASSERT_TRUE(bindCommandKeys(CMD_FORWARD, "PageUp, Space"));
    ASSERT_TRUE(bindCommandKeys(CMD_AUTOWALK, "u"));
    ASSERT_TRUE(bindPadButtons(CMD_STEP_RIGHT, "x, leftshoulder"));
    const std::vector<ControlLine> keys = controlLines(CONTROLS_KEYS);
    const std::vector<ControlLine> pad = controlLines(CONTROLS_PAD);
    struct {
        const std::vector<ControlLine> *lines;
        const char *words, *shown;
    } const CASES[] = {
        {&keys, "walk forward / back", "PageUp Space / Down"},
        {&keys, "turn left / right", "Left / Right"},
        {&keys, "step left / right", "W / X"},
        {&keys, "look up / down", "A / Q"},
        {&keys, "look around", "Mouse"},
        {&keys, "walk on until stopped", "U"},
        {&keys, "go to place 1 ... 9", "1 ... 9"},
        {&keys, "guided tour on / off", "T"},
        {&pad, "go to the next place", "Right shoulder"},
        {&keys, "show / hide this help", "F1"},
        {&keys, "quit", "Esc"},
        {&pad, "walk forward / back", "D-pad up / down"},
        {&pad, "step left / right", "D-pad left / X or left shoulder"},
        {&pad, "fire a shot (told on the console)", "A or right trigger"},
        {&pad, "look around", "Right stick"},
        {&pad, "walk, step aside", "Left stick"},
        {&pad, "quit", "B"},
    };
    for (const auto &c : CASES) {
        const ControlLine *line = lineFor(*c.lines, c.words);
        ASSERT_NE(line, nullptr) << c.words;
        EXPECT_EQ(line->keys, c.shown) << c.words;
    }
    // A command's words are on one line of each list at most, and the menu's entries on none.
    for (const std::vector<ControlLine> *lines : {&keys, &pad})
        for (const char *words : {"walk forward", "fire a shot", "ghost / walk mode", "quit"}) {
            int found = 0;
            for (const ControlLine &line : *lines)
                if (line.words.find(words) == 0) ++found;
            EXPECT_LE(found, 1) << words;
        }
    EXPECT_EQ(lineFor(keys, "wireframe"), nullptr);
    EXPECT_EQ(lineFor(pad, "turn left / right"), nullptr) << "the pad turns by its stick";
    ASSERT_TRUE(bindCommandKeys(CMD_AUTOWALK, ""));
    EXPECT_EQ(lineFor(controlLines(CONTROLS_KEYS), "walk on until stopped")->keys, "(none)");
    ASSERT_TRUE(bindCommandKeys(CMD_FORWARD, "Up"));
    ASSERT_TRUE(bindPadButtons(CMD_STEP_RIGHT, "dpright"));
}

// The fixed keys are no setting's: a file cannot take F1 from the help or Escape from quitting.
TEST(ControlLines, FixedKeysStayWithTheirCommands) {
    EXPECT_FALSE(bindCommandKeys(CMD_HELP, "h"));
    EXPECT_FALSE(bindCommandKeys(CMD_QUIT, "q"));
    EXPECT_EQ(commandForKey(true, 1 /* GLUT_KEY_F1 */), CMD_HELP);
    EXPECT_EQ(commandForKey(false, 27), CMD_QUIT);
    KeyList list;
    std::string why;
    EXPECT_FALSE(parseKeyList("F1", &list, &why));
    EXPECT_EQ(why, "names no key: F1");
}

// Each keys.NAME and pad.NAME setting finds its command and back, for every command that has
// one, and the names are the command's.
TEST(CommandSettings, EachSettingFindsItsCommandAndBack) {
    int keys = 0, pads = 0;
    for (int command = 0; command < COMMAND_COUNT; ++command) {
        const CommandInfo &info = commandInfo(command);
        const int key = keySettingOf(command), pad = padSettingOf(command);
        EXPECT_EQ(key >= 0, (info.flags & CMD_KEYS_SETTING) != 0) << info.words;
        EXPECT_EQ(pad >= 0, (info.flags & CMD_PAD_SETTING) != 0) << info.words;
        if (key >= 0) {
            ++keys;
            EXPECT_EQ(commandOfKeySetting(key), command);
            EXPECT_EQ(settingName(key), std::string("keys.") + info.name);
        }
        if (pad >= 0) {
            ++pads;
            EXPECT_EQ(commandOfPadSetting(pad), command);
            EXPECT_EQ(settingName(pad), std::string("pad.") + info.name);
        }
    }
    // Forward to mute, autowalk, nine places, the next place and the tour; forward, back, the
    // steps, fire, mode, autowalk, the next place, the tour, help, settings, full screen, quit.
    EXPECT_EQ(keys, 24);
    EXPECT_EQ(pads, 13);
    EXPECT_EQ(findSetting("keys.autowalk"), keySettingOf(CMD_AUTOWALK));
    EXPECT_EQ(findSetting("pad.autowalk"), padSettingOf(CMD_AUTOWALK));
    EXPECT_EQ(findSetting("keys.help"), -1) << "F1 is fixed";
    EXPECT_EQ(settingLabel(padSettingOf(CMD_FIRE)), "Fire");
    EXPECT_EQ(settingLabel(keySettingOf(CMD_FORWARD)), "Walk forward");
}

} // namespace
