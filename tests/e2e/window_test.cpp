// The program's window as the X server holds it, read back with xwininfo and xprop: its size and
// place with and without GLUT's -geometry, its class and its icon.
#include "support/process.h"
#include "support/x_probe.h"

#include <gtest/gtest.h>

#include <cstring>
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

} // namespace
