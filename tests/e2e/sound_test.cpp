// The real program's sound, written by OpenAL Soft's wave output into a file: standing in walk
// mode only the torches and the air are heard; holding Up adds footsteps over them, the first
// as the walker sets off; M then silences all of it while the walk goes on.
#include "support/process.h"
#include "support/x_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr int RATE = 44100;
constexpr int FRAME_BYTES = 4; // 16-bit stereo
// Enough of each phase to hold a few strides (two a second while walking).
constexpr double STANDING_SECONDS = 1.5;
constexpr double WALKING_SECONDS = 2.0;
constexpr double MUTED_SECONDS = 1.0; // walking on, muted
// The data before the first stride and what the device writes ahead of the key.
constexpr double SETTLE_SECONDS = 0.3;
constexpr double FIRST_STEP_SECONDS = 0.25;

long fileSize(const std::string &path) {
    struct stat s;
    return stat(path.c_str(), &s) == 0 ? static_cast<long>(s.st_size) : 0;
}

// Samples of the data chunk, interleaved; empty when the file is not a whole 16-bit WAV.
std::vector<int16_t> wavSamples(const std::string &bytes) {
    const size_t data = bytes.find("data");
    if (bytes.compare(0, 4, "RIFF") != 0 || data == std::string::npos) return {};
    uint32_t size = 0;
    std::memcpy(&size, bytes.data() + data + 4, 4);
    if (data + 8 + size > bytes.size()) return {};
    std::vector<int16_t> samples(size / 2);
    std::memcpy(samples.data(), bytes.data() + data + 8, samples.size() * 2);
    return samples;
}

// The loudest sample between two times.
int peakBetween(const std::vector<int16_t> &s, double from, double to) {
    const size_t first = static_cast<size_t>(from * RATE) * 2;
    const size_t last = std::min(s.size(), static_cast<size_t>(to * RATE) * 2);
    int most = 0;
    for (size_t i = first; i < last; ++i)
        most = std::max(most, std::abs(static_cast<int>(s[i])));
    return most;
}

TEST(SoundOutput, FootstepsRiseOverTheTorchesAndTheAirWhileUpIsHeld) {
    usePrivateDisplay();
    const std::string dir = makeTempDir();
    const std::string wav = dir + "/sound.wav";
    writeFile(dir + "/alsoft.conf", "[general]\ndrivers = wave\nchannels = stereo\n"
                                    "sample-type = int16\nfrequency = 44100\n[wave]\nfile = " +
                                        wav + "\n");
    // This test's program alone writes a file in place of the null output of every other test.
    unsetenv("ALSOFT_DRIVERS");
    setenv("ALSOFT_CONF", (dir + "/alsoft.conf").c_str(), 1);
    shell("xdotool mousemove 900 700");
    const pid_t program =
        spawnProcess({VORANDEL_PROGRAM, "--walk"}, VORANDEL_SOURCE_DIR, dir + "/stdout");
    const std::string window = programWindow();
    ASSERT_FALSE(window.empty()) << "no window";
    shell("xdotool windowfocus --sync " + window);
    // The file grows as the device plays: its length is the clock of what it holds.
    auto written = [&] { return static_cast<double>(fileSize(wav)) / (RATE * FRAME_BYTES); };
    ASSERT_TRUE(eventually([&] { return written() > STANDING_SECONDS; })) << "no sound written";
    const double keyDown = written();
    shell("xdotool keydown Up");
    ASSERT_TRUE(eventually([&] { return written() > keyDown + WALKING_SECONDS; }));
    // M mutes: the device goes on writing, silence, the walker still walking.
    shell("xdotool key m");
    const double mutedAt = written();
    ASSERT_TRUE(eventually([&] { return written() > mutedAt + MUTED_SECONDS; }));
    shell("xdotool keyup Up key Escape");
    const ProcessResult result = waitProcess(program, 10.0);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(readFile(dir + "/stdout"), "");
    EXPECT_EQ(readFile(dir + "/stdout.stderr"), "");

    const std::vector<int16_t> samples = wavSamples(readFile(wav));
    ASSERT_FALSE(samples.empty()) << "the file was not finished";
    const int standing = peakBetween(samples, SETTLE_SECONDS, STANDING_SECONDS);
    const int walking = peakBetween(samples, keyDown + SETTLE_SECONDS, keyDown + WALKING_SECONDS);
    EXPECT_GT(standing, 0) << "the torches and the air are heard";
    EXPECT_GT(walking, 3 * standing) << "footsteps stand out: " << walking << " over " << standing;
    // Muted, walking on: nothing but the output's own dither, a step or two of 32768.
    const int muted = peakBetween(samples, mutedAt + SETTLE_SECONDS, mutedAt + MUTED_SECONDS);
    EXPECT_LE(muted, 2) << "muted, walking on, over the torches' " << standing;
    // The first foot comes down as the walker sets off: within a quarter of a second of the key
    // going down, the device's own lead and the key's way to the program included.
    size_t first = static_cast<size_t>(keyDown * RATE) * 2;
    while (first < samples.size() && std::abs(static_cast<int>(samples[first])) <= 2 * standing)
        ++first;
    const double heard = static_cast<double>(first / 2) / RATE - keyDown;
    EXPECT_LE(heard, FIRST_STEP_SECONDS) << "the first footstep " << heard << " s after the key";
    RecordProperty("first_footstep_ms", static_cast<int>(heard * 1000));
}

// A device that opens but cannot give the program its voices: OpenAL Soft's wave output held to
// two sources, fewer than the torches, the wind and the steps need. The program says so on its
// one line with OpenAL's own reason, and walks on silent.
TEST(SoundOutput, ADeviceThatCannotPlaySaysOpenAlsReason) {
    usePrivateDisplay();
    const std::string dir = makeTempDir();
    writeFile(dir + "/alsoft.conf",
              "[general]\ndrivers = wave\nsources = 2\n[wave]\nfile = " + dir + "/sound.wav\n");
    unsetenv("ALSOFT_DRIVERS");
    setenv("ALSOFT_CONF", (dir + "/alsoft.conf").c_str(), 1);
    const pid_t program = spawnProcess({VORANDEL_PROGRAM}, VORANDEL_SOURCE_DIR, dir + "/stdout");
    const std::string window = programWindow();
    ASSERT_FALSE(window.empty()) << "no window";
    const std::string line = "super-vorandel: cannot start the sound: Out of Memory\n";
    EXPECT_TRUE(eventually([&] { return readFile(dir + "/stdout.stderr") == line; }))
        << readFile(dir + "/stdout.stderr");
    shell("xdotool windowfocus --sync " + window + " key Escape");
    const ProcessResult result = waitProcess(program, 10.0);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(readFile(dir + "/stdout"), "");
}

} // namespace
