// The program's window as the X server holds it, read back with xwininfo and xprop: its size and
// place with and without GLUT's -geometry, its class and its icon.
#include "support/process.h"
#include "support/x_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <cstring>
#include <png.h>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <vector>

namespace {

// The window of the program started with these arguments, once it shows; killed at the end.
class ProgramWindow : public testing::Test {
  protected:
    void start(const std::vector<std::string> &arguments) {
        usePrivateDisplay();
        std::vector<std::string> argv = {VORANDEL_PROGRAM};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        program = spawnProcess(argv, VORANDEL_SOURCE_DIR, makeTempDir() + "/stdout");
        window = programWindow();
        ASSERT_FALSE(window.empty()) << "no window";
    }
    void TearDown() override {
        if (program > 0) waitProcess(program, 0.0);
    }
    // One number of xwininfo's report, as "Width:".
    int info(const std::string &report, const char *field) const {
        const size_t at = report.find(field);
        EXPECT_NE(at, std::string::npos) << field;
        return at == std::string::npos ? -1 : std::stoi(report.substr(at + strlen(field)));
    }
    std::string xprop(const std::string &arguments) const {
        return shell("xprop -id " + window + " " + arguments);
    }

    pid_t program = 0;
    std::string window;
};

struct GeometryCase {
    const char *name;
    const char *geometry; // nullptr: no -geometry
    int width, height, x, y;
};

void PrintTo(const GeometryCase &c, std::ostream *os) { *os << c.name; }

class Geometry : public ProgramWindow, public testing::WithParamInterface<GeometryCase> {};

// On a bare server nothing moves the window: its inside is where it was asked for.
TEST_P(Geometry, SizeAndPlaceAsAsked) {
    const GeometryCase &c = GetParam();
    start(c.geometry ? std::vector<std::string>{"-geometry", c.geometry}
                     : std::vector<std::string>{});
    const std::string report = shell("xwininfo -id " + window);
    EXPECT_EQ(info(report, "Width:"), c.width) << report;
    EXPECT_EQ(info(report, "Height:"), c.height);
    EXPECT_EQ(info(report, "Absolute upper-left X:"), c.x);
    EXPECT_EQ(info(report, "Absolute upper-left Y:"), c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Options, Geometry,
    testing::Values(GeometryCase{"None", nullptr, 640, 480, 0, 0},
                    GeometryCase{"SizeAndPlace", "800x600+300+200", 800, 600, 300, 200},
                    GeometryCase{"OddSizeAndPlace", "321x233+17+45", 321, 233, 17, 45},
                    // The part not given stays the program's own.
                    GeometryCase{"PlaceOnly", "+120+90", 640, 480, 120, 90},
                    GeometryCase{"SizeOnly", "700x500", 700, 500, 0, 0}),
    [](const testing::TestParamInfo<GeometryCase> &info) { return std::string(info.param.name); });

// The class a dock matches the window against the desktop entry with.
TEST_F(ProgramWindow, ClassIsTheProgramsAndTheDesktopEntrysOne) {
    start({});
    EXPECT_EQ(xprop("WM_CLASS"), "WM_CLASS(STRING) = \"super-vorandel\", \"Super-vorandel\"\n");
    const std::string entry =
        readFile(std::string(VORANDEL_SOURCE_DIR) + "/data/super-vorandel.desktop");
    EXPECT_NE(entry.find("\nStartupWMClass=Super-vorandel\n"), std::string::npos) << entry;
}

// The committed icon of that size as _NET_WM_ICON holds it: width, height, ARGB pixels.
std::vector<unsigned long> committedIcon(int size) {
    const std::string path = std::string(VORANDEL_SOURCE_DIR) + "/docs/icons/super-vorandel-" +
                             std::to_string(size) + ".png";
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    std::vector<unsigned long> icon = {image.width, image.height};
    for (size_t p = 0; p + 2 < rgb.size(); p += 3)
        icon.push_back(0xff000000ul | static_cast<unsigned long>(rgb[p]) << 16 |
                       static_cast<unsigned long>(rgb[p + 1]) << 8 | rgb[p + 2]);
    return icon;
}

// The window carries the program's own icons at 16, 32 and 48 pixels, opaque, pixel for pixel.
TEST_F(ProgramWindow, IconsAreTheProgramsOwn) {
    start({});
    std::string text = xprop("-notype -f _NET_WM_ICON 32c _NET_WM_ICON");
    ASSERT_EQ(text.rfind("_NET_WM_ICON = ", 0), 0u) << text;
    std::replace(text.begin(), text.end(), ',', ' ');
    std::istringstream numbers(text.substr(strlen("_NET_WM_ICON = ")));
    std::vector<unsigned long> shown;
    for (unsigned long n; numbers >> n;)
        shown.push_back(n);
    std::vector<unsigned long> expected;
    for (const int size : {16, 32, 48}) {
        const std::vector<unsigned long> icon = committedIcon(size);
        ASSERT_EQ(icon.size(), 2u + static_cast<size_t>(size) * size) << size;
        expected.insert(expected.end(), icon.begin(), icon.end());
    }
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_TRUE(shown == expected);
}

// Processor seconds the program has used so far, from /proc.
double processorSeconds(pid_t pid) {
    std::istringstream stat(readFile("/proc/" + std::to_string(pid) + "/stat"));
    std::string field;
    double ticks = 0.0;
    // utime and stime are the 14th and 15th fields; the name (2nd) has no spaces here.
    for (int i = 1; i <= 15 && stat >> field; ++i)
        if (i >= 14) ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The share of one core the program uses over a second. A rate needs an interval: this is a
// measure over a fixed time, not a wait for a condition.
double coreShare(pid_t pid) {
    const double before = processorSeconds(pid);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return (processorSeconds(pid) - before) / seconds;
}

// Drawing flat out takes a whole core (here 1.0 before the fix and after it while shown); an
// idle that waits for its timer takes almost none (under 0.02 here).
constexpr double WAITING_SHARE = 0.3;

// Hidden (as a window manager hides a minimised window), the program waits; shown again, it
// draws again.
TEST_F(ProgramWindow, HiddenItWaitsAndShownItDrawsAgain) {
    start({});
    shell("xdotool windowunmap --sync " + window);
    EXPECT_LT(coreShare(program), WAITING_SHARE);
    shell("xdotool windowmap --sync " + window);
    startCountingRepaints(std::stoul(window));
    double repaints = 0.0;
    EXPECT_TRUE(eventually([&] {
        repaints += repaintsCounted(640, 480);
        return repaints >= 3.0;
    })) << "no frames after it was shown";
}

// Covered whole by another window (a second program, on top at the same place), it waits.
TEST_F(ProgramWindow, CoveredItWaits) {
    start({});
    const pid_t cover =
        spawnProcess({VORANDEL_PROGRAM}, VORANDEL_SOURCE_DIR, makeTempDir() + "/stdout");
    EXPECT_TRUE(eventually([] {
        return shell("xdotool search --onlyvisible --name '^Super Vorandel$' | wc -l") == "2\n";
    }));
    EXPECT_LT(coreShare(program), WAITING_SHARE);
    waitProcess(cover, 0.0);
}

// A time demo hidden half-way draws and times every frame it counts, and ends.
TEST_F(ProgramWindow, TimeDemoHiddenHalfWayEndsWithItsFrames) {
    const std::string output = makeTempDir() + "/stdout";
    usePrivateDisplay();
    program = spawnProcess({VORANDEL_PROGRAM, "--timedemo", "200"}, VORANDEL_SOURCE_DIR, output);
    window = programWindow();
    ASSERT_FALSE(window.empty());
    shell("xdotool windowunmap --sync " + window);
    // It was still running once hidden: the rest of its frames were drawn unseen.
    EXPECT_EQ(waitpid(program, nullptr, WNOHANG), 0) << "it ended before it was hidden";
    const ProcessResult result = waitProcess(program, 30.0);
    program = 0;
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(readFile(output).rfind("200 frames in ", 0), 0u) << readFile(output);
}

} // namespace
