// --view: each view puts the eye there (walk mode stands the walker as G does), a picture saved
// by F12 starts at the view it was taken from and shows the same picture, and a picture without a
// view is refused in one line.
#include "app/gl_state.h"
#include "frame/clock.h"
#include "app/window.h"
#include "app/options.h"
#include "frame/compose.h"
#include "frame/screenshot.h"
#include "nav/camera.h"
#include "nav/view.h"
#include "nav/walk.h"
#include "support/gl_test.h"
#include "support/program_frame.h"
#include "support/png_file.h"
#include "support/process.h"

#include <cstdio>
#include <fstream>

namespace {

// readOptions on a command line of the program's name and these words; its status.
int readCommandLine(const std::vector<std::string> &args) {
    std::vector<std::string> strings = {"super-vorandel"};
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(strings.size());
    return readOptions(&argc, argv.data());
}

// The start as main runs it: the options' view, then walk mode where asked.
void startAt(const char *view, bool walk) {
    placeCamera({0.0f, 1.5f, 8.0f, 0.0f, 0.0f});
    ASSERT_EQ(readCommandLine({"--view", view}), OPTIONS_RUN) << view;
    ASSERT_TRUE(options().hasView);
    placeCamera(options().view);
    if (walk) enterWalkMode(programSeconds());
}

struct ViewCase {
    const char *view;
    bool walk;
    Camera expected;
};

const ViewCase VIEWS[] = {
    {"0,1.5,8,0,0", false, {0.0f, 1.5f, 8.0f, 0.0f, 0.0f}},
    // A ghost keeps its height; a yaw below 0 is the same direction in [0, 360).
    {"-3.25,2.5,-10.75,-90,30", false, {-3.25f, 2.5f, -10.75f, 270.0f, 30.0f}},
    {"0.1,1.5,7.9,359.5,-89.5", false, {0.1f, 1.5f, 7.9f, 359.5f, -89.5f}},
    {"-360e-2,1.5,8,-360,90", false, {-3.6f, 1.5f, 8.0f, 0.0f, 90.0f}},
    // The building's far corners: the walls' outer faces, 12 high.
    {"-18,0,-20,10,0", false, {-18.0f, 0.0f, -20.0f, 10.0f, 0.0f}},
    {"18,12,40,10,0", false, {18.0f, 12.0f, 40.0f, 10.0f, 0.0f}},
    // Walking, the walker stands on the floor below the eye: the eye at 1.5.
    {"0,4,8,30,10", true, {0.0f, 1.5f, 8.0f, 30.0f, 10.0f}},
    // Over the left gallery, whose floor is 5.5 up: the eye 1.5 above it.
    {"-6,8,20,45,-10", true, {-6.0f, 7.0f, 20.0f, 45.0f, -10.0f}},
    // A place by its name, in any case; walking, the walker on the bridge's floor.
    {"dais", false, {0.0f, 1.5f, 6.5f, 0.0f, 12.0f}},
    {"Right-Wing", false, {15.0f, 1.5f, 2.0f, 90.0f, 0.0f}},
    {"bridge", true, {0.0f, 7.0f, 26.5f, 0.0f, -12.0f}},
};

// Refused views and what the one line says of them.
struct RefusedCase {
    const char *view;
    const char *says;
};

const RefusedCase REFUSED[] = {
    {"1,2,3,4", "'1,2,3,4' is not five numbers X,Y,Z,YAW,PITCH"},
    {"1,2,3,4,5,6", "is not five numbers"},
    {"0,1.5,8,0,", "is not five numbers"},
    {"0, 1.5,8,0,0", "is not five numbers"},
    {"0,1.5,8,0,0x", "is not five numbers"},
    {"0,nan,8,0,0", "its y is not a finite number"},
    {"0,1.5,inf,0,0", "its z is not a finite number"},
    {"18.01,1.5,8,0,0", "is outside the building (x -18 to 18, y 0 to 12, z -20 to 40)"},
    {"0,-0.5,8,0,0", "is outside the building"},
    {"0,1.5,40.5,0,0", "is outside the building"},
    {"0,1.5,8,361,0", "needs a yaw from -360 to 360 and a pitch from -90 to 90"},
    {"0,1.5,8,0,-90.5", "needs a yaw from -360 to 360 and a pitch from -90 to 90"},
    // Still one line, whatever the text holds.
    {"0,1.5,\n8,0,0\r", "'0,1.5,?8,0,0?' is not five numbers"},
    {"daiz", "'daiz' is neither a place (entrance, dais, "},
    {"left torch", "right-stairs) nor five numbers X,Y,Z,YAW,PITCH"},
};

class StartView : public SceneTest {
  protected:
    void TearDown() override {
        if (inWalkMode()) leaveWalkMode(programSeconds());
        readCommandLine({});
    }

    // The frame as the program draws it at the camera, saved by F12's path into `path`.
    static void saveFrame(const std::string &path) {
        prepareProgramFrame(WINDOW_WIDTH, WINDOW_HEIGHT);
        requestScreenshot(path.c_str());
        testing::internal::CaptureStdout();
        drawFrame();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "saved " + path + "\n");
    }
};

TEST_F(StartView, EachViewPutsTheEyeThere) {
    for (const ViewCase &c : VIEWS) {
        startAt(c.view, c.walk);
        EXPECT_EQ(inWalkMode(), c.walk) << c.view;
        EXPECT_FLOAT_EQ(camera.x, c.expected.x) << c.view;
        EXPECT_FLOAT_EQ(camera.y, c.expected.y) << c.view;
        EXPECT_FLOAT_EQ(camera.z, c.expected.z) << c.view;
        EXPECT_FLOAT_EQ(camera.yaw, c.expected.yaw) << c.view;
        EXPECT_FLOAT_EQ(camera.pitch, c.expected.pitch) << c.view;
        if (inWalkMode()) leaveWalkMode(programSeconds());
    }
}

TEST_F(StartView, ABadViewIsOneLineAndStatusTwo) {
    const std::string folder = makeTempDir();
    // A picture without a view, a text under a picture's name, a PNG cut short, none at all.
    const std::string plain = folder + "/plain.png", text = folder + "/text.png";
    const std::string cut = folder + "/cut.png", missing = folder + "/missing.png";
    const unsigned char pixels[2 * 2 * 3] = {};
    std::string error;
    ASSERT_TRUE(writePng(plain.c_str(), 2, 2, pixels, false, &error)) << error;
    std::ofstream(text) << "0,1.5,8,0,0\n";
    const Png full = readPng(plain);
    ASSERT_EQ(full.width, 2);
    std::ifstream whole(plain, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, 20);

    std::vector<RefusedCase> cases(std::begin(REFUSED), std::end(REFUSED));
    const std::string longText(5000, '7');
    // Cut short on its line: a number too long to be finite.
    cases.push_back({longText.c_str(), "777...': its x is not a finite number"});
    cases.push_back({plain.c_str(), "plain.png: no view in it (F12's pictures carry one)"});
    cases.push_back({text.c_str(), "text.png is not a PNG picture"});
    cases.push_back({cut.c_str(), "cut.png: "});
    cases.push_back({missing.c_str(), "cannot read "});
    for (const RefusedCase &c : cases) {
        testing::internal::CaptureStderr();
        const int status = readCommandLine({"--view", c.view});
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, EXIT_BAD_OPTION) << c.view;
        EXPECT_EQ(said.rfind("super-vorandel: option --view: ", 0), 0u) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << c.view << ": " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_LT(said.size(), 400u) << said;
    }
}

// The text of a view reads back to the very floats, over places and angles all through the
// building, and stays short where the numbers are.
TEST_F(StartView, AViewsTextReadsBackToTheSameFloats) {
    EXPECT_EQ(viewText({0.0f, 1.5f, 8.0f, 0.0f, 0.0f}), "0,1.5,8,0,0");
    EXPECT_EQ(viewText({-17.25f, 0.125f, 39.5f, 270.0f, -90.0f}), "-17.25,0.125,39.5,270,-90");
    EXPECT_EQ(roundedViewText({1.23456f, 1.5f, -0.0001f, 359.996f, 12.3449f}),
              "1.235,1.5,0,360,12.34");
    unsigned state = 12345u;
    const auto next = [&state](double low, double high) {
        state = state * 1664525u + 1013904223u; // a fixed sequence, the same every run
        return static_cast<float>(low + (high - low) * (state >> 8) / double(1u << 24));
    };
    for (int i = 0; i < 5000; ++i) {
        Camera eye = {next(-18, 18), next(0, 12), next(-20, 40), next(0, 360), next(-90, 90)};
        if (i % 7 == 0) eye.x = next(-1e-6, 1e-6); // tiny numbers too
        const std::string text = viewText(eye);
        Camera back{};
        std::string why;
        ASSERT_TRUE(readView(text.c_str(), &back, &why)) << text << ": " << why;
        ASSERT_TRUE(back.x == eye.x && back.y == eye.y && back.z == eye.z && back.yaw == eye.yaw &&
                    back.pitch == eye.pitch)
            << text;
        ASSERT_LE(text.size(), 60u) << text;
    }
}

// Reopened with --view, a picture taken anywhere (not at round numbers) puts the eye at exactly
// the same floats and draws exactly the same pixels.
TEST_F(StartView, AnF12PictureReopenedGivesTheSamePicture) {
    const std::string folder = makeTempDir();
    placeCamera({0.0f, 1.5f, 8.0f, 0.0f, 0.0f});
    turnCamera(33.3, -7.7);
    moveCamera(3.7f, HEADING_AHEAD);
    moveCamera(1.3f, HEADING_LEFT);
    const Camera taken = camera;
    saveFrame(folder + "/taken.png");

    placeCamera({0.0f, 1.5f, 8.0f, 0.0f, 0.0f});
    ASSERT_EQ(readCommandLine({"--view", folder + "/taken.png"}), OPTIONS_RUN);
    placeCamera(options().view);
    EXPECT_EQ(camera.x, taken.x);
    EXPECT_EQ(camera.y, taken.y);
    EXPECT_EQ(camera.z, taken.z);
    EXPECT_EQ(camera.yaw, taken.yaw);
    EXPECT_EQ(camera.pitch, taken.pitch);
    saveFrame(folder + "/again.png");

    const Png first = readPng(folder + "/taken.png"), again = readPng(folder + "/again.png");
    ASSERT_EQ(first.width, WINDOW_WIDTH);
    ASSERT_EQ(again.width, WINDOW_WIDTH);
    EXPECT_TRUE(first.rgb == again.rgb) << "the pictures differ";
    // The start view's picture is another: equal pictures above say something.
    placeCamera({0.0f, 1.5f, 8.0f, 0.0f, 0.0f});
    saveFrame(folder + "/start.png");
    EXPECT_FALSE(readPng(folder + "/start.png").rgb == first.rgb);
}

// A place's name gives the very picture its numbers give, written out here as F1 shows them.
TEST_F(StartView, APlacesPictureIsThePictureOfItsNumbers) {
    const struct {
        const char *name, *numbers;
    } PLACES_SHOWN[] = {{"left-torch", "-3,1.5,-8,58,3"},
                        {"bridge", "0,7,26.5,0,-12"},
                        {"right-stairs", "1,1.5,8.7,270,15"}};
    auto picture = [](const char *view) {
        startAt(view, false);
        return programFrame(WINDOW_WIDTH, WINDOW_HEIGHT);
    };
    const std::vector<unsigned char> start = picture("0,1.5,8,0,0");
    for (const auto &p : PLACES_SHOWN) {
        const std::vector<unsigned char> named = picture(p.name);
        EXPECT_EQ(named, picture(p.numbers)) << p.name;
        EXPECT_NE(named, start) << p.name << " is somewhere else";
    }
}

} // namespace
