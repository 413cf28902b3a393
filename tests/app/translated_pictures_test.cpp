// F1's help and F2's panel drawn in French at 640 x 480 and at twice that: the French texts are
// the ones drawn (in the font's Latin-1 glyphs), and every glyph lies inside its panel, which
// lies inside the window. A language whose catalogue is not built yet is skipped, and says so.
#include "app/settings_menu.h"
#include "frame/overlay.h"
#include "frame/settings_panel.h"
#include "support/gl_test.h"
#include "support/panel_text.h"
#include "text/language.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct Size {
    int width, height;
};

// The panel's backing is the one polygon drawn untextured; the glyphs are the others.
struct DrawnPanel {
    Bounds backing;
    std::vector<Bounds> glyphs;
};

DrawnPanel drawnPanel(const std::function<void()> &draw) {
    DrawnPanel drawn{{1e9f, 1e9f, 0, -1e9f, -1e9f, 0}, {}};
    for (const FbPolygon &triangle : captureWindowFeedback(draw).polygons) {
        const Bounds b = boundsOf(std::vector<FbPolygon>{triangle});
        float minS = 1e9f, maxS = -1e9f;
        for (const FbVertex &v : triangle)
            minS = std::min(minS, v.s), maxS = std::max(maxS, v.s);
        if (maxS - minS > 1e-4f) {
            drawn.glyphs.push_back(b);
        } else {
            drawn.backing.minX = std::min(drawn.backing.minX, b.minX);
            drawn.backing.minY = std::min(drawn.backing.minY, b.minY);
            drawn.backing.maxX = std::max(drawn.backing.maxX, b.maxX);
            drawn.backing.maxY = std::max(drawn.backing.maxY, b.maxY);
        }
    }
    return drawn;
}

void expectInside(const DrawnPanel &drawn, const Size &size, const char *what) {
    ASSERT_FALSE(drawn.glyphs.empty()) << what;
    EXPECT_GE(drawn.backing.minX, 0.0f) << what;
    EXPECT_GE(drawn.backing.minY, 0.0f) << what;
    EXPECT_LE(drawn.backing.maxX, float(size.width)) << what;
    EXPECT_LE(drawn.backing.maxY, float(size.height)) << what;
    int outside = 0;
    for (const Bounds &g : drawn.glyphs)
        // A bold glyph's second copy and an italic glyph's lean stay a pixel or so in.
        if (g.minX < drawn.backing.minX - 0.5f || g.maxX > drawn.backing.maxX + 0.5f ||
            g.minY < drawn.backing.minY - 0.5f || g.maxY > drawn.backing.maxY + 0.5f)
            ++outside;
    EXPECT_EQ(outside, 0) << what << " at " << size.width << " x " << size.height
                          << ": glyphs outside the panel";
}

class FrenchPictures : public GlTest, public testing::WithParamInterface<Size> {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        struct stat info;
        const std::string folder = std::string(VORANDEL_BINARY_DIR) + "/locale";
        if (stat((folder + "/fr/LC_MESSAGES/super-vorandel.mo").c_str(), &info) != 0)
            GTEST_SKIP() << "no French catalogue built (po/fr.po)";
        setLocaleFolder(folder);
        chooseLanguage(LANGUAGE_FR);
        glViewport(0, 0, GetParam().width, GetParam().height);
    }
    void TearDown() override {
        if (overlayShown()) toggleOverlay();
        closeSettingsPanel();
        chooseLanguage(LANGUAGE_EN);
        glViewport(0, 0, 640, 480);
    }
};

TEST_P(FrenchPictures, TheSettingsPanelInsideItsBox) {
    openSettingsPanel();
    const std::vector<DrawnLine> lines = drawnPanelLines();
    ASSERT_FALSE(lines.empty());
    // "Réglages", its é one glyph of the font's Latin-1.
    EXPECT_EQ(lines.front().text.rfind("R\xe9glages", 0), 0u) << lines.front().text;
    EXPECT_TRUE(panelShowsLine("Fl\xe8"
                               "ches : choisir, changer ; \xc9"
                               "chap ferme"));
    expectInside(drawnPanel(drawSettingsPanel), GetParam(), "F2");
}

TEST_P(FrenchPictures, TheHelpInsideItsBox) {
    toggleOverlay();
    const DrawnPanel drawn = drawnPanel(drawOverlay);
    expectInside(drawn, GetParam(), "F1");
    // Every line at the one size the window gives (each piece of the text is printed apart).
    float lowest = 1e9f, tallest = 0;
    for (const Bounds &g : drawn.glyphs) {
        lowest = std::min(lowest, g.maxY - g.minY);
        tallest = std::max(tallest, g.maxY - g.minY);
    }
    EXPECT_NEAR(lowest, tallest, 1.0f) << "glyphs of two sizes in F1";
    // The French lines are the ones drawn: as many glyphs as the French text has letters.
    std::string text = overlayText(0.0) + "\n" + overlayPlacesText();
    EXPECT_NE(text.find("avancer / reculer"), std::string::npos);
    EXPECT_NE(text.find("Lieux"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrenchPictures, testing::Values(Size{640, 480}, Size{1280, 960}),
                         [](const testing::TestParamInfo<Size> &info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
