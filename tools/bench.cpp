// Benchmark: a frame against the cheapest frame this pipeline draws, start-up, and memory.
#include "app/callbacks.h"
#include "app/devices_later.h"
#include "app/gl_state.h"
#include "app/window.h"
#include "app/pad.h"
#include "app/settings.h"
#include "app/settings_effects.h"
#include "app/settings_menu.h"
#include "app/startup.h"
#include "frame/demo_path.h"
#include "frame/overlay.h"
#include "frame/tick.h"
#include "nav/bindings.h"
#include "nav/camera.h"
#include "frame/clock.h"
#include "nav/walk.h"
#include "scene/collision.h"
#include "scene/collision_world.h"
#include "scene/init.h"
#include "sound/sound.h"

#include <GL/freeglut.h>
#include <SDL2/SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

constexpr int RSS_FRAMES = 100;
constexpr int START_UP_RUNS = 5;
constexpr int WALK_STEPS = 20000;
constexpr double WALK_TICK = 1.0 / 60;
// Frames for one walk along the time demo's path; the frames measured walk it again and again.
constexpr int PATH_FRAMES = 500;
constexpr int PANEL_ROUNDS = 201;
constexpr int PAD_POLLS = 20000;
constexpr int SOUND_ROUNDS = 8;
constexpr int SOUND_ROUND_FRAMES = 100;
constexpr int QUALITY_ROUNDS = 8;
constexpr int QUALITY_ROUND_FRAMES = 50;
constexpr int SAMPLED_CHILD_RUNS = 3;
constexpr int SAMPLED_CHILD_FRAMES = 200;

struct Size {
    int width, height;
};
constexpr Size SIZES[] = {{640, 480}, {1280, 960}};

// A tick and a frame wherever the eye stands, the pads read first as the idle callback does
// (which starts them and the sound after the first frame).
void stillFrame() {
    startDevicesIfDue();
    pollPad();
    onIdle();
    onDisplay();
    glFinish();
}

void programFrame() {
    static int pathFrame = 0;
    followDemoPath(pathFrame, PATH_FRAMES);
    pathFrame = (pathFrame + 1) % PATH_FRAMES;
    stillFrame();
}

// The floor of the pipeline: the same buffers cleared and presented, nothing drawn.
void bareFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glutSwapBuffers();
    glFinish();
}

void resizeWindow(Size size) {
    glutReshapeWindow(size.width, size.height);
    for (int i = 0; i < 200 && glutGet(GLUT_WINDOW_WIDTH) != size.width; ++i)
        glutMainLoopEvent();
    onReshape(size.width, size.height);
}

long peakRssKib() {
    FILE *status = fopen("/proc/self/status", "r");
    char line[256];
    long kib = 0;
    while (status && fgets(line, sizeof line, status))
        if (sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
    if (status) fclose(status);
    return kib;
}

// A child run: start-up time to the end of the first frame, and peak memory after 100 frames.
// The program starts its pads and sound as main does, after the first frame, or with
// audio.enabled false (quiet).
int runChild(bool program, bool quiet, int argc, char **argv) {
    const Clock::time_point start = Clock::now();
    glutInit(&argc, argv);
    if (program) {
        startProgram();
        if (quiet) setSoundEnabled(false);
        startDevicesAfterFirstFrame();
    } else {
        openWindow();
    }
    void (*frame)() = program ? programFrame : bareFrame;
    frame();
    const double startUp = std::chrono::duration<double>(Clock::now() - start).count();
    for (int i = 1; i < RSS_FRAMES; ++i)
        frame();
    printf("%.6f %ld\n", startUp, peakRssKib());
    return 0;
}

double median(std::vector<double> times) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A child run: the program's window with display.antialias as given, then the median time of
// frames along the path at 640 x 480.
int runSampledChild(const char *antialias, int argc, char **argv) {
    glutInit(&argc, argv);
    std::string canonical, why;
    if (!checkSettingValue(SET_DISPLAY_ANTIALIAS, antialias, &canonical, &why)) return 1;
    setSettingText(SET_DISPLAY_ANTIALIAS, canonical);
    startProgram();
    for (int i = 0; i < 10; ++i)
        programFrame();
    std::vector<double> times;
    for (int i = 0; i < SAMPLED_CHILD_FRAMES; ++i) {
        const Clock::time_point start = Clock::now();
        programFrame();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    printf("%.6f\n", median(times));
    return 0;
}

// The frame along the path with antialiasing off against the default (four samples here): each
// a window of its own, so a child process each, in turns; the medians of the children's medians.
double measureAntialiasOffAgainstDefault(const char *self) {
    std::vector<double> byDefault, off;
    for (int run = 0; run < SAMPLED_CHILD_RUNS; ++run)
        for (const char *value : {"auto", "off"}) {
            const std::string command = std::string("'") + self + "' --child sampled " + value;
            FILE *child = popen(command.c_str(), "r");
            double ms = 0;
            if (child && fscanf(child, "%lf", &ms) == 1)
                (std::strcmp(value, "off") == 0 ? off : byDefault).push_back(ms);
            if (child) pclose(child);
        }
    const double defaultMs = median(byDefault), offMs = median(off);
    printf("frame at 640x480 along the path: default antialiasing %.3f ms, display.antialias=off "
           "%.3f ms (medians of %d runs of %d frames in turns)\n",
           defaultMs, offMs, SAMPLED_CHILD_RUNS, SAMPLED_CHILD_FRAMES);
    return defaultMs > 0 ? offMs / defaultMs : 0.0;
}

// Frames along the path with the reflection and with display.reflection off, in rounds of turns;
// the ratio of their medians.
double measureReflectionOffAgainstDefault() {
    resizeWindow(SIZES[0]);
    std::vector<double> on, off;
    for (int round = 0; round < QUALITY_ROUNDS; ++round)
        for (bool reflection : {true, false}) {
            setSettingText(SET_DISPLAY_REFLECTION, reflection ? "true" : "false");
            applySettingChange(SET_DISPLAY_REFLECTION);
            std::vector<double> &times = reflection ? on : off;
            for (int frame = 0; frame < QUALITY_ROUND_FRAMES; ++frame) {
                const Clock::time_point start = Clock::now();
                programFrame();
                times.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
        }
    setSettingText(SET_DISPLAY_REFLECTION, "true");
    applySettingChange(SET_DISPLAY_REFLECTION);
    const double onMs = median(on), offMs = median(off);
    printf("frame at 640x480 along the path: with the reflection %.3f ms, display.reflection=off "
           "%.3f ms (medians of %d in turns)\n",
           onMs, offMs, QUALITY_ROUNDS * QUALITY_ROUND_FRAMES);
    return onMs > 0 ? offMs / onMs : 0.0;
}

// The walker's world as the first g builds it: the building's table read, the rails added, the
// model made of them.
CollisionModel buildWalkerWorld() {
    std::vector<CollisionPolygon> polygons = buildingPolygons();
    addStairRails(polygons);
    return makeCollisionModel(polygons);
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A child run: the program started and one frame drawn, then the world built as the first g
// builds it (no GL call: the building comes from the table written at build time); then again,
// and the model alone from the polygons.
int runCollisionChild(int argc, char **argv) {
    glutInit(&argc, argv);
    openWindow();
    startProgram();
    programFrame();
    Clock::time_point start = Clock::now();
    buildWalkerWorld();
    const double cold = secondsSince(start);
    start = Clock::now();
    buildWalkerWorld();
    const double warm = secondsSince(start);
    std::vector<CollisionPolygon> polygons = buildingPolygons();
    addStairRails(polygons);
    start = Clock::now();
    const CollisionModel model = makeCollisionModel(polygons);
    const double plain = secondsSince(start);
    printf("%.6f %.6f %.6f %zu %d %d\n", cold, warm, plain, model.triangles.size(), model.columns,
           model.rows);
    return 0;
}

struct CollisionFigures {
    double cold, warm, model; // seconds, medians of the runs
    size_t triangles;
    int columns, rows;
};

CollisionFigures measureCollisionChild(const char *self) {
    std::vector<double> colds, warms, models;
    CollisionFigures figures = {0, 0, 0, 0, 0, 0};
    for (int run = 0; run < START_UP_RUNS; ++run) {
        const std::string command = std::string("'") + self + "' --child collision";
        FILE *child = popen(command.c_str(), "r");
        double cold = 0, warm = 0, model = 0;
        if (child && fscanf(child, "%lf %lf %lf %zu %d %d", &cold, &warm, &model,
                            &figures.triangles, &figures.columns, &figures.rows) == 6)
            colds.push_back(cold), warms.push_back(warm), models.push_back(model);
        if (child) pclose(child);
    }
    if (colds.empty()) return figures;
    for (std::vector<double> *times : {&colds, &warms, &models})
        std::sort(times->begin(), times->end());
    const size_t middle = colds.size() / 2;
    figures.cold = colds[middle], figures.warm = warms[middle], figures.model = models[middle];
    return figures;
}

// Walking timed by a clock of the benchmark's own, one tick of a 60 Hz frame per step.
double benchTime = 0;
double benchClock() { return benchTime; }

struct WalkCase {
    const char *name;
    Camera start;
    int keys[2]; // moving commands held, NO_COMMAND for none
};

// Circling round the dais, and pressed against it: sliding and pushing out every step.
const WalkCase WALK_CASES[] = {
    {"circling", {0, 1.5f, 8, 0, 0}, {CMD_FORWARD, CMD_TURN_LEFT}},
    {"against the dais", {0, 1.5f, 3.7f, 0, 0}, {CMD_FORWARD, NO_COMMAND}},
};

// Mean microseconds of one walk step, the slower of the cases.
double measureWalkStep() {
    useClock(benchClock);
    double slowest = 0;
    for (const WalkCase &c : WALK_CASES) {
        placeCamera(c.start);
        enterWalkMode(benchTime);
        for (int key : c.keys)
            if (key != NO_COMMAND) holdCommand(key, true, 0);
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < WALK_STEPS; ++i) {
            benchTime += WALK_TICK;
            placeCamera(stepWalk(takeInputFrame(), camera, benchTime).walker.eye);
        }
        const double us =
            std::chrono::duration<double, std::micro>(Clock::now() - start).count() / WALK_STEPS;
        printf("walk step %s: %.2f us\n", c.name, us);
        slowest = std::max(slowest, us);
        leaveWalkMode(benchTime);
    }
    useClock(nullptr);
    placeCamera({0, 1.5f, 8, 0, 0});
    return slowest;
}

// One idle's reading of the pads, in microseconds: none attached, then SDL's virtual game
// controller with its sticks held a little off centre, as a thumb rests.
double measurePadPoll(bool attached) {
    int index = -1;
    SDL_Joystick *joystick = nullptr;
    if (attached) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        index = SDL_JoystickAttachVirtualEx(&desc);
        joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        if (!joystick) return 0;
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 2000);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, -2000);
        pollPad();
    }
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < PAD_POLLS; ++i)
        pollPad();
    const double us =
        std::chrono::duration<double, std::micro>(Clock::now() - start).count() / PAD_POLLS;
    if (attached) {
        printf("pads open while measured: %d\n", padsOpen());
        SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(index);
        pollPad();
    }
    return us;
}

// A standing frame with F1's help, then one with the settings panel, in turns, so that a load
// that comes and goes on the machine falls on both alike; the ratio of their medians.
double measurePanelAgainstHelp() {
    resizeWindow(SIZES[0]);
    placeCamera({0, 1.5f, 8, 0, 0});
    std::vector<double> help, panel;
    const auto timed = [](std::vector<double> *times) {
        const Clock::time_point start = Clock::now();
        stillFrame();
        times->push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    };
    for (int round = 0; round < PANEL_ROUNDS; ++round) {
        toggleOverlay();
        timed(&help);
        toggleOverlay();
        openSettingsPanel();
        timed(&panel);
        closeSettingsPanel();
    }
    // The first of each read the font and warmed the caches.
    help.erase(help.begin());
    panel.erase(panel.begin());
    std::sort(help.begin(), help.end());
    std::sort(panel.begin(), panel.end());
    const double helpMs = help[help.size() / 2], panelMs = panel[panel.size() / 2];
    printf("standing frame at 640x480: with F1's help %.2f ms, with the settings panel %.2f ms "
           "(medians of %d in turns)\n",
           helpMs, panelMs, PANEL_ROUNDS - 1);
    return helpMs > 0 ? panelMs / helpMs : 0.0;
}

// Frames along the path with the sound on (a device open and mixing on its own thread, or
// looked for) and with audio.enabled false, in rounds of turns; the ratio of their medians.
double measureSoundAgainstQuiet() {
    resizeWindow(SIZES[0]);
    std::vector<double> on, off;
    bool playing = false;
    for (int round = 0; round < SOUND_ROUNDS; ++round)
        for (bool sound : {true, false}) {
            setSoundEnabled(sound);
            // The device opens or closes on its thread; the frames wait for it.
            for (int wait = 0; wait < 3000 && soundStatus() == SOUND_STARTING; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (sound) playing = soundStatus() == SOUND_PLAYING;
            std::vector<double> &times = sound ? on : off;
            for (int frame = 0; frame < SOUND_ROUND_FRAMES; ++frame) {
                const Clock::time_point start = Clock::now();
                programFrame();
                times.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
        }
    setSoundEnabled(true);
    std::sort(on.begin(), on.end());
    std::sort(off.begin(), off.end());
    const double onMs = on[on.size() / 2], offMs = off[off.size() / 2];
    printf("frame at 640x480 along the path: sound %s %.3f ms, audio.enabled=false %.3f ms "
           "(medians of %d in turns)\n",
           playing ? "playing" : "with no device", onMs, offMs, SOUND_ROUNDS * SOUND_ROUND_FRAMES);
    return offMs > 0 ? onMs / offMs : 0.0;
}

struct ChildFigures {
    double startUp; // seconds, median of the runs
    long rssKib;    // peak resident memory, largest of the runs
};

// The start-up children, in turns (the program, the bare window, the program with audio.enabled
// false, then again), so that a load coming and going on the machine falls on each alike.
constexpr const char *START_UP_KINDS[] = {"program", "bare", "program-quiet"};
constexpr int START_UP_KIND_COUNT = sizeof START_UP_KINDS / sizeof START_UP_KINDS[0];
constexpr int START_UP_ROUNDS = 11;

void measureChildren(const char *self, ChildFigures figures[START_UP_KIND_COUNT]) {
    std::vector<double> times[START_UP_KIND_COUNT];
    long rss[START_UP_KIND_COUNT] = {};
    for (int round = 0; round < START_UP_ROUNDS; ++round)
        for (int kind = 0; kind < START_UP_KIND_COUNT; ++kind) {
            const std::string command =
                std::string("'") + self + "' --child " + START_UP_KINDS[kind];
            FILE *child = popen(command.c_str(), "r");
            double seconds = 0;
            long kib = 0;
            if (child && fscanf(child, "%lf %ld", &seconds, &kib) == 2) {
                times[kind].push_back(seconds);
                rss[kind] = std::max(rss[kind], kib);
            }
            if (child) pclose(child);
        }
    for (int kind = 0; kind < START_UP_KIND_COUNT; ++kind)
        figures[kind] = {median(times[kind]), rss[kind]};
}

// Keeps the real time per iteration of each benchmark by name, for the ratios.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> realTime;
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration)
                realTime[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

std::string sizeName(Size size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

void registerFrameBenchmarks() {
    for (Size size : SIZES) {
        const auto measure = [size](benchmark::State &state, void (*frame)()) {
            resizeWindow(size);
            frame(); // warm
            for (auto _ : state)
                frame();
        };
        benchmark::RegisterBenchmark(("frame/" + sizeName(size)).c_str(), measure, programFrame)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("floor/" + sizeName(size)).c_str(), measure, bareFrame)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    // Walk mode against ghost mode, both standing at the start: the same picture, and in walk mode
    // every tick steps the walker by the real clock (ground and body checked, nothing moving).
    const auto standing = [](benchmark::State &state, bool walking) {
        resizeWindow(SIZES[0]);
        placeCamera({0, 1.5f, 8, 0, 0});
        if (walking) enterWalkMode(programSeconds());
        stillFrame();
        for (auto _ : state)
            stillFrame();
        if (walking) leaveWalkMode(programSeconds());
        placeCamera({0, 1.5f, 8, 0, 0});
    };
    for (bool walking : {false, true})
        benchmark::RegisterBenchmark(
            ((walking ? "walk-start/" : "ghost-start/") + sizeName(SIZES[0])).c_str(), standing,
            walking)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 3 && strcmp(argv[1], "--child") == 0 && strcmp(argv[2], "collision") == 0)
        return runCollisionChild(argc, argv);
    if (argc == 4 && strcmp(argv[1], "--child") == 0 && strcmp(argv[2], "sampled") == 0) {
        const char *value = argv[3];
        argc = 1;
        return runSampledChild(value, argc, argv);
    }
    if (argc == 3 && strcmp(argv[1], "--child") == 0)
        return runChild(strncmp(argv[2], "program", 7) == 0, strcmp(argv[2], "program-quiet") == 0,
                        argc, argv);

    ChildFigures children[START_UP_KIND_COUNT];
    measureChildren(argv[0], children);
    const ChildFigures &program = children[0], &bare = children[1], &quiet = children[2];
    const CollisionFigures collision = measureCollisionChild(argv[0]);
    const double antialiasOffRatio = measureAntialiasOffAgainstDefault(argv[0]);

    glutInit(&argc, argv);
    startProgram();
    startPad();
    startSoundOfHall();
    registerFrameBenchmarks();
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    for (Size size : SIZES) {
        const std::string name = sizeName(size);
        const double frame = reporter.realTime["frame/" + name];
        const double floor = reporter.realTime["floor/" + name];
        printf("%s: frame %.3f ms, floor %.3f ms, ratio %.2f\n", name.c_str(), frame, floor,
               floor > 0 ? frame / floor : 0.0);
    }
    printf("start-up: program %.1f ms, bare window %.1f ms (medians of %d in turns)\n",
           program.startUp * 1e3, bare.startUp * 1e3, START_UP_ROUNDS);
    printf("peak memory after %d frames: program %.1f MiB, bare window %.1f MiB\n", RSS_FRAMES,
           program.rssKib / 1024.0, bare.rssKib / 1024.0);

    const double frame640 = reporter.realTime["frame/640x480"];
    const double floor640 = reporter.realTime["floor/640x480"];
    printf("frame_floor_ratio_640x480 %.2f\n", floor640 > 0 ? frame640 / floor640 : 0.0);
    const double ghostStart = reporter.realTime["ghost-start/640x480"];
    const double walkStart = reporter.realTime["walk-start/640x480"];
    printf("walk_ghost_frame_ratio_640x480 %.3f\n", ghostStart > 0 ? walkStart / ghostStart : 0.0);
    printf("settings_panel_help_ratio_640x480 %.3f\n", measurePanelAgainstHelp());
    printf("collision_build_ms %.2f\n", collision.cold * 1e3);
    printf("collision_rebuild_ms %.2f\n", collision.warm * 1e3);
    printf("collision_model_ms %.2f\n", collision.model * 1e3);
    printf("collision_triangles %zu, grid %d x %d cells of %.0f unit\n", collision.triangles,
           collision.columns, collision.rows, static_cast<double>(COLLISION_CELL_SIZE));
    printf("walk_step_us %.2f\n", measureWalkStep());
    printf("pad_poll_no_pad_us %.3f\n", measurePadPoll(false));
    printf("pad_poll_us %.3f\n", measurePadPoll(true));
    printf("startup_ratio %.2f\n", bare.startUp > 0 ? program.startUp / bare.startUp : 0.0);
    printf("rss_over_bare_mib %.1f\n", (program.rssKib - bare.rssKib) / 1024.0);
    printf("sound_frame_ratio_640x480 %.3f\n", measureSoundAgainstQuiet());
    printf("reflection_off_frame_ratio_640x480 %.3f\n", measureReflectionOffAgainstDefault());
    printf("antialias_off_frame_ratio_640x480 %.3f\n", antialiasOffRatio);
    printf("sound_startup_ratio %.2f (program %.1f ms, audio.enabled=false %.1f ms)\n",
           quiet.startUp > 0 ? program.startUp / quiet.startUp : 0.0, program.startUp * 1e3,
           quiet.startUp * 1e3);
    return 0;
}
