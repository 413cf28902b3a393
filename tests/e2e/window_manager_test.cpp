// The real program in a window manager's frame (openbox, started here), moved away from the
// screen's corner: the pop-up menu, held and released on each entry or clicked open and then
// clicked on it, does that entry.
#include "support/process.h"
#include "support/x_probe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/types.h>

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
// Well away from the corner, at no round number: the frame's and the window's offsets both show.
constexpr int MOVED_X = 301;
constexpr int MOVED_Y = 220;
constexpr int SCREEN_WIDTH = 1280; // the private server's screen
constexpr int SCREEN_HEIGHT = 1024;
constexpr int ENTRY_COUNT = 5;

enum Entry { LIGHT, FULL_SCREEN, WIREFRAME, FILLED, QUIT };

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

// Where a window's inside is on the screen and how large, from xwininfo.
Box insideOf(const std::string &window) {
    const std::string info = shell("xwininfo -id " + window);
    Box box;
    const auto field = [&](const char *name) {
        const size_t at = info.find(name);
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + std::string(name).size()));
    };
    box.x = field("Absolute upper-left X:");
    box.y = field("Absolute upper-left Y:");
    box.width = field("Width:");
    box.height = field("Height:");
    return box;
}

pid_t windowManager = 0;

// openbox on the private server, once per test process, ready once it names itself on the root.
void startWindowManager() {
    if (windowManager > 0) return;
    windowManager = spawnProcess({"/usr/bin/openbox"}, "/", makeTempDir() + "/openbox");
    ASSERT_TRUE(eventually([] {
        return shell("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
    })) << "openbox did not start";
}

class UnderWindowManager : public testing::Test {
  protected:
    void SetUp() override {
        usePrivateDisplay();
        ASSERT_NO_FATAL_FAILURE(startWindowManager());
        outputPath = makeTempDir() + "/stdout";
        program = spawnProcess({VORANDEL_PROGRAM}, VORANDEL_SOURCE_DIR, outputPath);
        window = programWindow();
        ASSERT_FALSE(window.empty()) << "no window";
        // Moved before openbox has framed it, openbox would place it anew.
        ASSERT_TRUE(eventually([&] {
            return shell("xprop -id " + window + " _NET_FRAME_EXTENTS").find(" = ") !=
                   std::string::npos;
        })) << "not framed";
        shell("xdotool windowmove --sync " + window + " " + std::to_string(MOVED_X) + " " +
              std::to_string(MOVED_Y));
        // The frame puts the inside lower and to the right of where the frame was moved.
        ASSERT_TRUE(eventually([&] {
            inside = insideOf(window);
            return inside.x >= MOVED_X && inside.y > MOVED_Y;
        })) << "not moved";
        shell("xdotool windowfocus --sync " + window);
        // Captured at start-up, the pointer stayed where it was while the window moved; taken to
        // the window's centre, it turns nothing.
        pointInside(WIDTH / 2, HEIGHT / 2);
        ASSERT_TRUE(eventually([&] { return pointerAt(centre()); })) << "no capture";
        ASSERT_TRUE(eventually([&] { return brightness(shown()) > 20.0; })) << "no frame";
    }

    void TearDown() override {
        if (program > 0) waitProcess(program, 0.0);
    }

    struct Point {
        int x, y;
    };
    Point centre() const { return {inside.x + WIDTH / 2, inside.y + HEIGHT / 2}; }
    static bool pointerAt(Point p) {
        const PointerPosition at = queryPointer();
        return at.x == p.x && at.y == p.y;
    }
    void pointInside(int x, int y) const {
        shell("xdotool mousemove " + std::to_string(inside.x + x) + " " +
              std::to_string(inside.y + y));
    }

    std::vector<unsigned char> shown() const {
        return grabScreen(inside.x, inside.y, WIDTH, HEIGHT);
    }
    static double brightness(const std::vector<unsigned char> &rgb) {
        double sum = 0.0;
        for (unsigned char v : rgb)
            sum += v;
        return rgb.empty() ? 0.0 : sum / static_cast<double>(rgb.size());
    }

    // The menu once it shows, where it shows.
    static Box shownMenu() {
        std::string menu;
        EXPECT_TRUE(eventually([&] {
            menu = shell("xdotool search --onlyvisible --name '^freeglut menu$' | head -1");
            return !menu.empty();
        })) << "no menu";
        if (menu.empty()) return {};
        menu.pop_back();
        Box box;
        const std::string geometry = shell("xdotool getwindowgeometry " + menu);
        EXPECT_EQ(std::sscanf(geometry.c_str(),
                              "Window %*s Position: %d,%d (screen: %*d) Geometry: %dx%d", &box.x,
                              &box.y, &box.width, &box.height),
                  4)
            << geometry;
        return box;
    }
    static bool menuShown() {
        return !shell("xdotool search --onlyvisible --name '^freeglut menu$'").empty();
    }
    // The middle of an entry: the entries share the menu's height below and above its border.
    static std::string overEntry(const Box &menu, Entry entry) {
        const int y = menu.y + (menu.height * (2 * entry + 1)) / (2 * ENTRY_COUNT);
        return std::to_string(menu.x + menu.width / 2) + " " + std::to_string(y);
    }

    // Pressed at the centre, held over the entry, released there.
    void dragTo(Entry entry) const {
        shell("xdotool mousedown 3");
        const Box menu = shownMenu();
        shell("xdotool mousemove " + overEntry(menu, entry) + " mouseup 3");
    }
    // Clicked at the centre (the menu stays up), then clicked on the entry.
    void clickTo(Entry entry) const {
        shell("xdotool click 3");
        const Box menu = shownMenu();
        // The release at the menu's corner chose nothing: the menu is still up.
        EXPECT_TRUE(menuShown());
        shell("xdotool mousemove " + overEntry(menu, entry) + " click 3");
    }
    void choose(Entry entry, bool byDrag) const {
        if (byDrag)
            dragTo(entry);
        else
            clickTo(entry);
        EXPECT_TRUE(eventually([] { return !menuShown(); })) << "the menu stayed up";
    }

    // The light goes off and on again. Unlit, the start view keeps its sky, flames and the
    // emission of its surfaces: it darkens by a quarter (0.26 of full white to 0.19).
    void lightOffAndOn(bool byDrag) const {
        const double lit = brightness(shown());
        choose(LIGHT, byDrag);
        EXPECT_TRUE(eventually([&] { return brightness(shown()) < lit * 0.85; }))
            << "light still on: " << brightness(shown()) << " of " << lit;
        pointInside(WIDTH / 2, HEIGHT / 2);
        choose(LIGHT, byDrag);
        EXPECT_TRUE(eventually([&] { return brightness(shown()) > lit * 0.95; }))
            << "light still off: " << brightness(shown()) << " of " << lit;
    }

    // Wireframe changes much of the picture; filled brings back all but the animation.
    void wireframeAndFilled(bool byDrag) const {
        const std::vector<unsigned char> filled = shown();
        choose(WIREFRAME, byDrag);
        EXPECT_TRUE(eventually([&] { return changedShare(filled, shown()) > 0.3; }))
            << "not wireframe: " << changedShare(filled, shown());
        pointInside(WIDTH / 2, HEIGHT / 2);
        choose(FILLED, byDrag);
        EXPECT_TRUE(eventually([&] { return changedShare(filled, shown()) < 0.1; }))
            << "not filled: " << changedShare(filled, shown());
    }

    void fullScreen(bool byDrag) const {
        choose(FULL_SCREEN, byDrag);
        EXPECT_TRUE(eventually([&] {
            const Box now = insideOf(window);
            return now.width == SCREEN_WIDTH && now.height == SCREEN_HEIGHT;
        })) << "not full screen";
    }

    void quit(bool byDrag) {
        choose(QUIT, byDrag);
        const ProcessResult result = waitProcess(program, 10.0);
        program = 0;
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(readFile(outputPath), "");
    }

    std::string outputPath;
    pid_t program = 0;
    std::string window;
    Box inside;
};

TEST_F(UnderWindowManager, DragAndReleaseOnTheLightSwitchesItOffAndOn) { lightOffAndOn(true); }
TEST_F(UnderWindowManager, ClickThenClickOnTheLightSwitchesItOffAndOn) { lightOffAndOn(false); }

TEST_F(UnderWindowManager, DragAndReleaseOnWireframeThenFilled) { wireframeAndFilled(true); }
TEST_F(UnderWindowManager, ClickThenClickOnWireframeThenFilled) { wireframeAndFilled(false); }

TEST_F(UnderWindowManager, DragAndReleaseOnFullScreen) { fullScreen(true); }
TEST_F(UnderWindowManager, ClickThenClickOnFullScreen) { fullScreen(false); }

TEST_F(UnderWindowManager, DragAndReleaseOnQuitEndsWithStatusZero) { quit(true); }
TEST_F(UnderWindowManager, ClickThenClickOnQuitEndsWithStatusZero) { quit(false); }

// While the menu is up, mouse look lets the pointer be: it stays where it is taken.
TEST_F(UnderWindowManager, TheMenuLeavesThePointerWhereItIsTaken) {
    shell("xdotool mousedown 3");
    const Box menu = shownMenu();
    // Over the program's window, beside the menu, and then over the menu.
    const Point beside = {menu.x - 40, menu.y + 10};
    shell("xdotool mousemove " + std::to_string(beside.x) + " " + std::to_string(beside.y));
    EXPECT_TRUE(eventually([&] { return pointerAt(beside); }));
    shell("xdotool mousemove " + overEntry(menu, WIREFRAME));
    const Point over = {menu.x + menu.width / 2, menu.y + (menu.height * 5) / 10};
    EXPECT_TRUE(eventually([&] { return pointerAt(over); }));
    // A round trip through the program: its frames go on, and the pointer has not moved.
    const std::vector<unsigned char> before = shown();
    EXPECT_TRUE(eventually([&] { return changedShare(before, shown()) > 0.0; }));
    EXPECT_TRUE(pointerAt(over));
    shell("xdotool mouseup 3");
}

} // namespace
