// The captions through the program's own tick and frame: footsteps while walking, a torch's
// side worked out here at several headings, shown muted and at volume 0, drawn at the bottom
// left, and a frame without them left exactly as it was.
#include "app/gl_state.h"
#include "frame/clock.h"
#include "app/window.h"
#include "frame/captions.h"
#include "frame/compose.h"
#include "frame/tick.h"
#include "nav/camera.h"
#include "nav/keyboard.h"
#include "nav/walk.h"
#include "sound/sound.h"
#include "support/gl_test.h"
#include "support/program_frame.h"
#include "support/test_clock.h"

#include <GL/glut.h>
#include <algorithm>
#include <cmath>

namespace {

constexpr double TICK = 1.0 / 60;

bool has(const std::string &line) {
    const std::vector<std::string> &lines = captionLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class CaptionsShown : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        holdClock(300);
        // Sound wanted by nothing, so no device opens; the walk is still heard by sight.
        setSoundEnabled(false);
        startSoundOfTest();
        setCaptions(true);
    }
    void TearDown() override {
        onSpecialKeyUp(GLUT_KEY_UP, 0, 0);
        if (inWalkMode()) leaveWalkMode(programSeconds());
        if (soundMuted()) toggleSoundMute();
        setSoundVolume(70);
        setCaptions(false);
        releaseClock();
        placeCamera({0.0f, 1.5f, 8.0f, 0.0f, 0.0f});
    }
    // The hall's two fires, where the program's start-up puts them.
    static void startSoundOfTest() {
        SoundSources sources{2, {}};
        for (int t = 0; t < 2; ++t) {
            const TorchFlame f = torchFlame(t);
            sources.torches[t] = {f.x, f.y, f.z};
        }
        startSound(sources);
    }
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            advanceClock(TICK);
            onIdle();
        }
    }
    // The frame as the program draws it; the back buffer is read before the next one.
    static std::vector<unsigned char> frame() {
        return programFrame(WINDOW_WIDTH, WINDOW_HEIGHT);
    }
};

TEST_F(CaptionsShown, WalkingShowsFootstepsWhateverTheVolumeOrMute) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way == 0 ? "as it is" : way == 1 ? "muted" : "at volume 0");
        if (way == 1) toggleSoundMute();
        if (way == 2) {
            toggleSoundMute();
            setSoundVolume(0);
        }
        placeCamera({0.0f, 1.5f, 8.0f, 0.0f, 0.0f});
        enterWalkMode(programSeconds());
        ticks(5);
        EXPECT_FALSE(has("Footsteps")) << "standing";
        onSpecialKey(GLUT_KEY_UP, 0, 0);
        ticks(3);
        EXPECT_TRUE(has("Footsteps")) << "setting off";
        ticks(60);
        EXPECT_TRUE(has("Footsteps")) << "walking on";
        onSpecialKeyUp(GLUT_KEY_UP, 0, 0);
        ticks(90);
        EXPECT_FALSE(has("Footsteps")) << "a while after stopping";
        leaveWalkMode(programSeconds());
    }
}

TEST_F(CaptionsShown, ATorchSaysTheSideItIsOnAtEveryHeading) {
    // Near the left fire, at (-7.8, 2, -11.05): the test works out its side itself.
    const TorchFlame fire = torchFlame(1);
    ASSERT_LT(fire.x, 0.0f) << "the second torch is the left one";
    // 9.1 from it, and 17.4 from the right fire: too far to caption.
    const float x = -7.0f, z = -2.0f;
    for (float yaw : {0.0f, 35.0f, 80.0f, 120.0f, 180.0f, 210.0f, 265.0f, 300.0f, 340.0f}) {
        placeCamera({x, 1.5f, z, yaw, 0.0f});
        ticks(1);
        const double a = yaw * 3.14159265358979 / 180;
        const double dx = fire.x - x, dz = fire.z - z;
        const double ahead = -std::sin(a) * dx - std::cos(a) * dz;
        const double right = std::cos(a) * dx - std::sin(a) * dz;
        const double bearing = std::atan2(right, ahead) * 180 / 3.14159265358979;
        const char *side = std::fabs(bearing) <= 45    ? "ahead"
                           : std::fabs(bearing) >= 135 ? "behind"
                           : bearing > 0               ? "right"
                                                       : "left";
        EXPECT_TRUE(has(std::string("Torch crackling, ") + side))
            << "yaw " << yaw << ": " << testing::PrintToString(captionLines());
        EXPECT_EQ(std::count_if(captionLines().begin(), captionLines().end(),
                                [](const std::string &l) { return l.rfind("Torch", 0) == 0; }),
                  1);
    }
}

TEST_F(CaptionsShown, DrawnAtTheBottomLeftAndAFrameWithoutThemIsAsBefore) {
    // No tick between the frames: the exhibits and flames stay as they are.
    setCaptions(false);
    placeCamera({0.0f, 1.5f, 8.0f, 0.0f, 0.0f});
    const std::vector<unsigned char> before = frame();
    setCaptions(true);
    updateCaptions(heldClock());
    ASSERT_TRUE(has("Wind"));
    const std::vector<unsigned char> with = frame();
    expectRestingState();
    // Where they differ: all within the bottom-left corner.
    int minX = WINDOW_WIDTH, maxX = -1, minY = WINDOW_HEIGHT, maxY = -1;
    for (int y = 0; y < WINDOW_HEIGHT; ++y)
        for (int x = 0; x < WINDOW_WIDTH; ++x) {
            const size_t i = 4 * (static_cast<size_t>(y) * WINDOW_WIDTH + x);
            if (std::equal(&before[i], &before[i] + 3, &with[i])) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    ASSERT_GE(maxX, 0) << "the captions are drawn";
    EXPECT_LT(maxX, WINDOW_WIDTH / 2);
    EXPECT_LT(maxY, WINDOW_HEIGHT / 4);
    EXPECT_LE(minX, 10);
    EXPECT_LE(minY, 10);
    // Off again, with sounds heard meanwhile: the very frame from before.
    setCaptions(false);
    cueShot();
    updateCaptions(heldClock());
    EXPECT_EQ(frame(), before);
}

} // namespace
