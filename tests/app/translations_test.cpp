// Every translated text fits where its English goes, in the font's glyphs, and only in glyphs
// the font has; a language whose catalogue is not built yet is skipped, and says so.
#include "app/settings.h"
#include "frame/overlay.h"
#include "frame/settings_panel.h"
#include "nav/commands.h"
#include "text/language.h"
#include "text/markup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The font is a grid of equal cells: a glyph is the text's size wide, whatever the letter.
// At 640 x 480 the text is 12 pixels.
constexpr int SIZE = 12;
constexpr int PANEL_WIDTH = PANEL_COLUMNS * SIZE;       // the settings panel's text
constexpr int LABEL_WIDTH = PANEL_LABEL_COLUMNS * SIZE; // a row's name
constexpr int VALUE_WIDTH = (PANEL_COLUMNS - PANEL_LABEL_COLUMNS - 2) * SIZE; // after "name: "
constexpr int HELP_WIDTH = 47 * SIZE;                                         // F1's panel
constexpr int HELP_KEYS_COLUMNS = 14;                                         // F1's keys column
constexpr int WINDOW_WIDTH = 640;

// The text as the font draws it: its width in pixels, and whether every glyph is one of the
// font's 256 (Latin-1: after fontBytesFromUtf8 no UTF-8 lead is left).
int drawnWidth(const std::string &text) {
    std::vector<char> bytes(text.begin(), text.end());
    bytes.push_back('\0');
    fontBytesFromUtf8(bytes.data());
    return static_cast<int>(strlen(bytes.data())) * SIZE;
}

bool inTheFont(const std::string &text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) continue;
        if ((c != 0xC2 && c != 0xC3) || i + 1 >= text.size()) return false;
        ++i;
    }
    return true;
}

std::string visible(const std::string &line) {
    std::string text;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == 'c' || line[i + 1] == 'a')) {
            i = line.find(')', i);
            continue;
        }
        if (line[i] == '\\' && i + 2 < line.size() && (line[i + 1] == 'b' || line[i + 1] == 'i')) {
            i += 2;
            continue;
        }
        text += line[i];
    }
    return text;
}

bool catalogueBuilt(const char *code) {
    struct stat info;
    const std::string mo =
        std::string(VORANDEL_BINARY_DIR) + "/locale/" + code + "/LC_MESSAGES/super-vorandel.mo";
    return stat(mo.c_str(), &info) == 0;
}

class Translations : public ::testing::TestWithParam<Language> {
  protected:
    void SetUp() override {
        if (!catalogueBuilt(languageCode(GetParam())))
            GTEST_SKIP() << "no catalogue for " << languageCode(GetParam()) << " yet (po/"
                         << languageCode(GetParam()) << ".po)";
        setLocaleFolder(std::string(VORANDEL_BINARY_DIR) + "/locale");
        chooseLanguage(GetParam());
    }
    void TearDown() override { chooseLanguage(LANGUAGE_EN); }
};

void expectFits(const std::string &text, int width, const char *place) {
    EXPECT_TRUE(inTheFont(text)) << place << ": a letter the font lacks in \"" << text << "\"";
    EXPECT_LE(drawnWidth(text), width) << place << ": \"" << text << "\"";
}

TEST_P(Translations, TheSettingsPanelRows) {
    // The catalogue is in use: a text every language translates differs from the English.
    ASSERT_STRNE(C_("panel", "Settings"), "Settings");
    for (int id = 0; id < SETTING_COUNT; ++id) {
        const SettingInfo &info = settingInfo(id);
        expectFits(settingLabel(id) + ":", LABEL_WIDTH + SIZE, "a row's name");
        expectFits(translate(info.hint), PANEL_WIDTH, "a row's hint");
        if (info.type == TYPE_CHOICE)
            for (int c = 0; info.choiceLabels[c]; ++c)
                expectFits(translateIn("choice", info.choiceLabels[c]), VALUE_WIDTH, "a choice");
    }
    for (int h = 0; h < settingHeadingCount(); ++h)
        expectFits(settingHeading(h), PANEL_WIDTH, "a heading");
    for (const char *value : {C_("value", "on"), C_("value", "off"), C_("value", "none"),
                              C_("value", "Auto"), _("(a key?)")})
        expectFits(value, VALUE_WIDTH, "a value");
    for (const char *line :
         {_("Arrows choose, change; Esc closes"), _("That key cannot be bound; press another")})
        expectFits(line, PANEL_WIDTH, "the panel's own line");
    // The title with the most rows above and below that 640 x 480 shows.
    expectFits(std::string(C_("panel", "Settings")) + "   " +
                   formatted(_("%d more above, %d below"), 99, 99),
               PANEL_WIDTH, "the title");
}

TEST_P(Translations, TheHelpLines) {
    // The keys column, a space, the words, as F1 lays them out: within the panel, or where
    // the English line runs past it already (a pad's longest), no longer than the English.
    const auto lineOf = [](const ControlLine &line) {
        return padded(line.keys, HELP_KEYS_COLUMNS - 1) + " " + line.words;
    };
    for (ControlDevice device : {CONTROLS_KEYS, CONTROLS_PAD}) {
        const std::vector<ControlLine> lines = controlLines(device);
        chooseLanguage(LANGUAGE_EN);
        const std::vector<ControlLine> english = controlLines(device);
        chooseLanguage(GetParam());
        ASSERT_EQ(lines.size(), english.size());
        for (size_t n = 0; n < lines.size(); ++n)
            expectFits(lineOf(lines[n]), std::max(HELP_WIDTH, drawnWidth(lineOf(english[n]))),
                       "a control's line");
    }
    std::string text = overlayText(60.0) + "\n" + overlayPlacesText();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        expectFits(visible(text.substr(start, end - start)), HELP_WIDTH, "F1's line");
        start = end + 1;
    }
    for (const char *line : {_("Focus changes unseen: a held key may stick"),
                             _("Press %s again to leave; any other button stays")})
        expectFits(line, HELP_WIDTH, "F1's notice");
}

TEST_P(Translations, TheCaptions) {
    // The captions' panel takes the bottom left corner: half the window at most.
    for (const char *line :
         {N_("Torch crackling, ahead"), N_("Torch crackling, left"), N_("Torch crackling, behind"),
          N_("Torch crackling, right"), N_("Wind"), N_("Footsteps"), N_("A heavy landing"),
          N_("A landing"), N_("Shot")})
        expectFits(translate(line), WINDOW_WIDTH / 2, "a caption");
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, Translations,
                         ::testing::Values(LANGUAGE_FR, LANGUAGE_DE, LANGUAGE_ES),
                         [](const ::testing::TestParamInfo<Language> &info) {
                             return std::string(languageCode(info.param));
                         });

} // namespace
