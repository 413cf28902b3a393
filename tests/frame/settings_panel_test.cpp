// The settings panel's lines as drawn: where the rows do not all fit, the title says how many
// more lie above and below the ones shown, and those and the shown ones add up to every row.
#include "frame/settings_panel.h"
#include "support/gl_test.h"
#include "support/panel_text.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

struct PanelCase {
    const char *name;
    int rows;     // "Row 0", "Row 1", ... with a heading every tenth
    int selected; // never a heading
    int width, height;
    bool cut; // fewer rows fit than there are
};

void PrintTo(const PanelCase &c, std::ostream *os) { *os << c.name; }

PanelContent content(const PanelCase &c) {
    PanelContent panel{{}, c.selected, "a hint", "/a/path/settings.ini", "", false};
    for (int i = 0; i < c.rows; ++i)
        panel.rows.push_back({"Row " + std::to_string(i), i % 10 == 0 ? "" : "1", i % 10 == 0});
    return panel;
}

// The count the title gives before the word, or 0 when it gives none.
int countBefore(const std::string &title, const char *word) {
    std::smatch found;
    if (!std::regex_search(title, found, std::regex(std::string("(\\d+) (more )?") + word)))
        return 0;
    return std::stoi(found[1]);
}

class PanelLines : public GlTest, public testing::WithParamInterface<PanelCase> {};

TEST_P(PanelLines, TheTitleCountsTheRowsAboveAndBelow) {
    const PanelCase &c = GetParam();
    showSettingsPanel(content(c));
    // Drawn in a viewport of the window's size, as the program draws it.
    glViewport(0, 0, c.width, c.height);
    std::vector<std::string> lines;
    for (const DrawnLine &line : drawnPanelLines())
        lines.push_back(line.text);
    glViewport(0, 0, 640, 480);
    ASSERT_FALSE(lines.empty());
    const std::string &title = lines[0];
    ASSERT_NE(title.find("Settings"), std::string::npos) << title;
    std::vector<int> shown;
    for (const std::string &line : lines) {
        std::smatch found;
        if (std::regex_search(line, found, std::regex("Row (\\d+)")))
            shown.push_back(std::stoi(found[1]));
    }
    ASSERT_FALSE(shown.empty());
    const int above = countBefore(title, "above");
    const int below = countBefore(title, "below");
    // The rows shown are one run, and the counts are what lies either side of it.
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], shown[i - 1] + 1);
    EXPECT_EQ(above, shown.front()) << title;
    EXPECT_EQ(below, c.rows - 1 - shown.back()) << title;
    EXPECT_EQ(above + static_cast<int>(shown.size()) + below, c.rows);
    EXPECT_EQ(above > 0 || below > 0, c.cut) << title;
    EXPECT_NE(std::find(shown.begin(), shown.end(), c.selected), shown.end()) << "the chosen row";
    hideSettingsPanel();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PanelLines,
    testing::Values(PanelCase{"AllFit", 12, 3, 640, 480, false},
                    PanelCase{"CutAtTheTopOnlyBelow", 60, 1, 640, 480, true},
                    PanelCase{"CutInTheMiddleBothWays", 60, 31, 640, 480, true},
                    PanelCase{"CutAtTheEndOnlyAbove", 60, 59, 640, 480, true},
                    PanelCase{"ShortWindowBothWays", 60, 25, 640, 300, true},
                    PanelCase{"TallWindowAllFit", 40, 39, 1280, 1600, false}),
    [](const testing::TestParamInfo<PanelCase> &info) { return std::string(info.param.name); });

} // namespace
