// Long run of the real callbacks with mixed input: counters stay in range, GL raises no error,
// every shot ends, and resident memory stops growing once the run has warmed up.
#include "app/callbacks.h"
#include "app/gl_state.h"
#include "app/window.h"
#include "app/menu.h"
#include "frame/tick.h"
#include "nav/camera.h"
#include "nav/keyboard.h"
#include "nav/mouse.h"
#include "nav/walk.h"
#include "nav/shot.h"
#include "scene/init.h"
#include "support/gl_test.h"
#include "support/x_probe.h"

#include <GL/freeglut.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <random>

// Under AddressSanitizer or valgrind freed blocks are held back on purpose (quarantine, free
// list) and not trimmed, so resident memory says nothing about what the program holds.
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#endif
#if defined(__SANITIZE_ADDRESS__)
constexpr bool UNDER_ADDRESS_SANITIZER = true;
#else
constexpr bool UNDER_ADDRESS_SANITIZER = false;
#endif

namespace {

// Lengths for CI; the long run sets SOAK_TICKS=1000000 SOAK_FRAMES=100000 or more.
constexpr long DEFAULT_TICKS = 15000;
constexpr long DEFAULT_FRAMES = 1500;
constexpr unsigned SEED = 20240611;
constexpr int INPUT_ONE_TICK_IN = 3; // on average one input event every three ticks
constexpr long RSS_MARGIN_KIB = 2048;
// Long-run behaviour, not pixels: a small window keeps the frames cheap.
constexpr int SOAK_WIDTH = 160;
constexpr int SOAK_HEIGHT = 120;
constexpr int SHOT_TICKS = 11;

using Rng = std::mt19937;

long lengthFromEnvironment(const char *name, long fallback) {
    const char *text = std::getenv(name);
    const long value = text ? std::atol(text) : 0;
    return value > 0 ? value : fallback;
}

long residentKiB() {
    long kib = -1;
    char line[256];
    if (FILE *status = std::fopen("/proc/self/status", "r")) {
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1) break;
        std::fclose(status);
    }
    return kib;
}

struct Resident {
    long asFound; // VmRSS as it stands, KiB
    long held;    // VmRSS once the allocator has given back the pages of freed blocks, KiB
};

// The GL driver frees and allocates again every frame; the pages of freed blocks stay resident
// in the allocator's cache, scattered, until trimmed. What is still held after a trim is what a
// leak would make grow.
Resident residentMemory() {
    const long asFound = residentKiB();
    malloc_trim(0);
    return {asFound, residentKiB()};
}

int between(Rng &rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

template <typename T, size_t N> T pick(Rng &rng, const T (&values)[N]) {
    return values[between(rng, 0, static_cast<int>(N) - 1)];
}

// Positions reach past the window: a held button keeps reporting outside it.
int anyX(Rng &rng) { return between(rng, -100, WINDOW_WIDTH + 100); }
int anyY(Rng &rng) { return between(rng, -100, WINDOW_HEIGHT + 100); }

constexpr unsigned char KEY_ESCAPE = 27;
const unsigned char BOUND_KEYS[] = {'a', 'A', 'q', 'Q', 'w', 'W', 'x', 'X', 'i', 'I', 'n'};
const int ARROW_KEYS[] = {GLUT_KEY_LEFT, GLUT_KEY_UP, GLUT_KEY_RIGHT, GLUT_KEY_DOWN};
const int BUTTONS[] = {GLUT_LEFT_BUTTON, GLUT_MIDDLE_BUTTON, GLUT_RIGHT_BUTTON};
const int BUTTON_STATES[] = {GLUT_DOWN, GLUT_UP};
// Full screen and quit would end the run; every other command is fair.
const int MENU_COMMANDS[] = {MENU_WHITE_LIGHT, MENU_WIREFRAME, MENU_FILLED};

unsigned char anyKeyButEscape(Rng &rng) {
    const int key = between(rng, 0, 254);
    return static_cast<unsigned char>(key >= KEY_ESCAPE ? key + 1 : key);
}

// Any special key but the help's, the panel's, full screen's and the screenshot's: they leave the
// walk for the window (F12 would write files here), as Escape leaves the program.
int anySpecialKeyButTheWindows(Rng &rng) {
    for (;;) {
        const int key = between(rng, -10, 300);
        if (key != GLUT_KEY_F1 && key != GLUT_KEY_F2 && key != GLUT_KEY_F11 && key != GLUT_KEY_F12)
            return key;
    }
}

struct InputKind {
    const char *name;
    void (*send)(Rng &rng);
};

const InputKind INPUT_KINDS[] = {
    {"bound key", [](Rng &rng) { onKey(pick(rng, BOUND_KEYS), anyX(rng), anyY(rng)); }},
    {"any key", [](Rng &rng) { onKey(anyKeyButEscape(rng), anyX(rng), anyY(rng)); }},
    {"arrow key", [](Rng &rng) { onSpecialKey(pick(rng, ARROW_KEYS), anyX(rng), anyY(rng)); }},
    {"any special key",
     [](Rng &rng) { onSpecialKey(anySpecialKeyButTheWindows(rng), anyX(rng), anyY(rng)); }},
    {"mouse button",
     [](Rng &rng) {
         onMouseButton(pick(rng, BUTTONS), pick(rng, BUTTON_STATES), anyX(rng), anyY(rng));
     }},
    {"mouse move", [](Rng &rng) { onMouseMove(anyX(rng), anyY(rng)); }},
    {"mouse move to the centre", [](Rng &) { onMouseMove(pointerCentreX(), pointerCentreY()); }},
    {"menu command", [](Rng &rng) { onMenu(pick(rng, MENU_COMMANDS)); }},
};
constexpr int INPUT_KIND_COUNT = sizeof INPUT_KINDS / sizeof INPUT_KINDS[0];

struct Range {
    const char *name;
    double (*value)();
    double low, high;
    bool highIncluded;
};

const Range RANGES[] = {
    {"exhibitAngle", [] { return double(exhibitAngle); }, 0, 350, true},
    {"flameFrame", [] { return double(flameFrame); }, 0, 7, true},
    {"cloudOffset1", [] { return double(cloudOffset1); }, 0, 1, false},
    {"cloudOffset2", [] { return double(cloudOffset2); }, 0, 1, false},
    {"camera.pitch", [] { return double(camera.pitch); }, -90, 90, true},
    {"camera.yaw", [] { return double(camera.yaw); }, 0, 360, false},
    // The ghost camera stays between the floor's eye height and the galleries' (7), where a place
    // key or the tour takes it; g switches to walk mode, where the eye rides on the feet, between
    // the floor and the galleries' floors (5.5).
    {"camera.y", [] { return inWalkMode() ? 1.5 : double(camera.y); }, 1.5, 7.0, true},
    {"camera.y walking", [] { return inWalkMode() ? double(camera.y) : 1.5; }, 1.5, 7.0, true},
};

testing::AssertionResult stateInRange(GLint stackDepth) {
    for (const Range &range : RANGES) {
        const double v = range.value();
        // Written so that NaN fails too.
        if (!(v >= range.low && (range.highIncluded ? v <= range.high : v < range.high)))
            return testing::AssertionFailure() << range.name << " = " << v;
    }
    if (exhibitAngle % 10 != 0) return testing::AssertionFailure() << "exhibitAngle not whole";
    if (!std::isfinite(camera.x) || !std::isfinite(camera.z))
        return testing::AssertionFailure() << "camera at " << camera.x << ", " << camera.z;
    if (getInteger(GL_MODELVIEW_STACK_DEPTH) != stackDepth)
        return testing::AssertionFailure() << "modelview stack depth changed";
    return testing::AssertionSuccess();
}

class Soak : public SceneTest {
  protected:
    // Warps and cursor changes stay on an X server of this test's own.
    bool ownDisplay() const override { return true; }

    void SetUp() override {
        SceneTest::SetUp();
        // As the program starts: the capture centre comes from the full-size window.
        initGlState(WINDOW_WIDTH, WINDOW_HEIGHT);
        glutReshapeWindow(SOAK_WIDTH, SOAK_HEIGHT);
        for (int i = 0; i < 200 && glutGet(GLUT_WINDOW_WIDTH) != SOAK_WIDTH; ++i)
            glutMainLoopEvent();
        ASSERT_EQ(glutGet(GLUT_WINDOW_WIDTH), SOAK_WIDTH);
        onReshape(SOAK_WIDTH, SOAK_HEIGHT);
    }
};

TEST_F(Soak, TicksFramesAndInputKeepEveryCounterInRangeAndMemoryFlat) {
    const long frames = lengthFromEnvironment("SOAK_FRAMES", DEFAULT_FRAMES);
    const long ticks = std::max(lengthFromEnvironment("SOAK_TICKS", DEFAULT_TICKS), frames);
    const long warmUpFrames = std::max(1L, frames / 10);
    const GLint stackDepth = getInteger(GL_MODELVIEW_STACK_DEPTH);
    const auto start = std::chrono::steady_clock::now();
    Rng rng(SEED);
    long sent[INPUT_KIND_COUNT] = {};
    long ticksRun = 0, shotsFired = 0;
    Resident afterWarmUp = {-1, -1};
    int shotAge = -1; // ticks since the shot in flight was fired; -1 while none is

    for (long frame = 0; frame < frames; ++frame) {
        const long lastTick = ticks * (frame + 1) / frames;
        for (; ticksRun < lastTick; ++ticksRun) {
            if (between(rng, 1, INPUT_ONE_TICK_IN) == 1) {
                const int kind = between(rng, 0, INPUT_KIND_COUNT - 1);
                INPUT_KINDS[kind].send(rng);
                ++sent[kind];
            }
            if (shotAge < 0 && shotInFlight) shotAge = 0, ++shotsFired;
            onIdle();
            ASSERT_TRUE(stateInRange(stackDepth)) << "after tick " << ticksRun + 1;
            if (shotAge < 0) continue;
            ++shotAge;
            ASSERT_TRUE(shotInFlight ? shotAge < SHOT_TICKS : shotAge == SHOT_TICKS)
                << "shot fired " << shotAge << " ticks ago, tick " << ticksRun + 1;
            if (!shotInFlight) shotAge = -1;
        }
        onDisplay();
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "frame " << frame + 1;
        ASSERT_EQ(getInteger(GL_MODELVIEW_STACK_DEPTH), stackDepth) << "frame " << frame + 1;
        // The X events the warps and cursor changes bring back are read, as the main loop does.
        glutMainLoopEvent();
        if (frame + 1 == warmUpFrames) afterWarmUp = residentMemory();
    }

    const Resident atEnd = residentMemory();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: %ld frames, %ld ticks, %ld shots, %.1f s\n", frames, ticksRun, shotsFired,
                seconds);
    std::printf("soak: VmRSS held after %ld warm-up frames %ld KiB, at the end %ld KiB "
                "(before trimming %ld and %ld KiB)\n",
                warmUpFrames, afterWarmUp.held, atEnd.held, afterWarmUp.asFound, atEnd.asFound);
    for (int kind = 0; kind < INPUT_KIND_COUNT; ++kind) {
        std::printf("soak: %ld x %s\n", sent[kind], INPUT_KINDS[kind].name);
        EXPECT_GT(sent[kind], 0) << INPUT_KINDS[kind].name;
    }
    RecordProperty("frames", std::to_string(frames));
    RecordProperty("ticks", std::to_string(ticksRun));
    RecordProperty("rss_after_warm_up_kib", std::to_string(afterWarmUp.held));
    RecordProperty("rss_at_end_kib", std::to_string(atEnd.held));
    EXPECT_GT(shotsFired, 0);
    if (UNDER_ADDRESS_SANITIZER || RUNNING_ON_VALGRIND) {
        std::printf("soak: resident memory not compared, freed blocks are held back here\n");
        return;
    }
    ASSERT_GT(afterWarmUp.held, 0);
    EXPECT_LE(atEnd.held, afterWarmUp.held + RSS_MARGIN_KIB);
}

} // namespace
