// The program's sound with no device to be had: it goes on silent, F1 says so, the mute key and
// the volume still answer. OpenAL Soft reads its drivers once a process, at its first call, and
// each suite runs in a process of its own: this one gives it no server and an ALSA with no card.
#include "frame/overlay.h"
#include "nav/bindings.h"
#include "nav/keyboard.h"
#include "sound/sound.h"
#include "support/process.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const char *const SOUND_LINE = "Sound\\c(255 255 255) ";

std::string soundLine() {
    const std::string text = overlayText(0.0);
    const size_t at = text.find(SOUND_LINE);
    if (at == std::string::npos) return "";
    const size_t from = at + std::string(SOUND_LINE).size();
    return text.substr(from, text.find('\n', from) - from);
}

TEST(SoundWithoutDevice, GoesOnSilentAndTheHelpSaysSo) {
    const std::string dir = makeTempDir();
    writeFile(dir + "/alsa.conf", "");
    setenv("ALSOFT_DRIVERS", "pulse,alsa", 1);
    setenv("PULSE_SERVER", ("unix:" + dir + "/no-server").c_str(), 1);
    setenv("ALSA_CONFIG_PATH", (dir + "/alsa.conf").c_str(), 1);

    EXPECT_EQ(soundLine(), "off") << "before the sound starts";
    startSound({2, {{7.8f, 2, -11.1f}, {-7.8f, 2, -11.05f}}});
    EXPECT_TRUE(eventually([] { return soundStatus() == SOUND_NO_DEVICE; }));
    EXPECT_EQ(soundLine(), "none (no sound device)");
    // Fed as the walk feeds it, with nothing to play on.
    feedSound({0, 1.5f, 8}, 0, 0, {true, 2.0, false, 0.0}, 0);
    cueShot();

    // The mute key as bound, pressed as the keyboard presses it.
    int slot = 0;
    const int mute = commandForKey(false, 'm', &slot);
    EXPECT_EQ(mute, CMD_MUTE);
    onKey('m', 0, 0);
    EXPECT_TRUE(soundMuted());
    onKey('m', 0, 0);
    EXPECT_FALSE(soundMuted());

    // With no device nothing takes the cues: those waiting past 0.15 s of the program's clock
    // are dropped at the next tick, the younger ones kept, whatever the wall clock did.
    SoundFrame frame{};
    takeSoundFrame(&frame);
    struct {
        double fedAt, nextTickAt;
        bool kept;
    } const CASES[] = {{10.0, 10.1, true}, {20.0, 20.2, false}, {30.0, 30.149, true}};
    for (const auto &c : CASES) {
        feedSound({0, 1.5f, 8}, 0, 0, {true, 2.0, false, 0.0}, c.fedAt);
        cueShot();
        feedSound({0, 1.5f, 8}, 0, 0, {true, 0.0, false, 0.0}, c.nextTickAt);
        ASSERT_TRUE(takeSoundFrame(&frame));
        EXPECT_EQ(frame.shot, c.kept) << c.fedAt;
        EXPECT_EQ(frame.cues.steps > 0, c.kept) << c.fedAt;
    }

    setSoundVolume(0);
    EXPECT_TRUE(eventually([] { return soundLine() == "off"; })) << "volume 0 wants no device";
    setSoundVolume(70);
    EXPECT_TRUE(eventually([] { return soundStatus() == SOUND_NO_DEVICE; })) << "looked for again";
    stopSound();
}

// The device's side looks again every few seconds and meets the same fault each time: the
// program says it once, and again only when the reason is another.
TEST(SoundFault, EachNewReasonIsTakenOnce) {
    EXPECT_EQ(takeSoundFault(), "") << "nothing yet";
    noteSoundFault("Out of Memory");
    EXPECT_EQ(takeSoundFault(), "Out of Memory");
    EXPECT_EQ(takeSoundFault(), "");
    noteSoundFault("Out of Memory");
    EXPECT_EQ(takeSoundFault(), "") << "the same reason again";
    noteSoundFault("Invalid Value");
    EXPECT_EQ(takeSoundFault(), "Invalid Value");
    noteSoundFault("Out of Memory");
    EXPECT_EQ(takeSoundFault(), "Out of Memory") << "an older reason back after another";
}

} // namespace
