// --timedemo N: N frames along the fixed path, then one line of figures and exit status 0.
#include "app/timedemo.h"

#include "app/callbacks.h"
#include "app/devices_later.h"
#include "app/startup.h"
#include "app/window_status.h"
#include "frame/demo_path.h"
#include "frame/clock.h"
#include "nav/walk.h"

#include <GL/glut.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double PERCENTILE = 0.95;

// What the time demo remembers while it runs.
struct DemoState {
    int demoFrames;                        // frames the demo draws before it reports and ends
    int framesDrawn;                       // so far
    double demoStart;                      // clock time the first frame began
    std::vector<double> frameMilliseconds; // each frame's time
    bool tickNotDrawn;                     // a tick asked for a frame that GLUT has not drawn yet
};
DemoState demo = {0, 0, 0.0, {}, false};

// The frame's time includes the GL work it queued, so each frame is finished before the next.
void onTimeDemoDisplay() {
    demo.tickNotDrawn = false;
    followDemoPath(demo.framesDrawn, demo.demoFrames);
    const double start = programSeconds();
    if (demo.framesDrawn == 0) demo.demoStart = start;
    onDisplay();
    glFinish();
    const double end = programSeconds();
    demo.frameMilliseconds.push_back((end - start) * 1e3);
    if (++demo.framesDrawn < demo.demoFrames) return;
    printf("%s\n", timeDemoReport(end - demo.demoStart, demo.frameMilliseconds).c_str());
    fflush(stdout);
    exit(0);
}

// Each tick is followed by its frame. GLUT draws it before the next idle while the window can be
// seen; while it cannot (covered, minimised), GLUT draws nothing, so the demo draws the frame
// itself, and the figures are those of frames drawn.
void onTimeDemoIdle() {
    if (demo.tickNotDrawn) {
        onTimeDemoDisplay();
        return;
    }
    // The pads and the sound start after the first frame, as in any run.
    startDevicesIfDue();
    onAppIdle();
    demo.tickNotDrawn = true;
}

} // namespace

void startTimeDemo(int frames) {
    // The path is followed in ghost mode, whatever walk.start began in.
    leaveWalkMode(programSeconds());
    demo.demoFrames = frames;
    demo.framesDrawn = 0;
    demo.frameMilliseconds.clear();
    demo.frameMilliseconds.reserve(static_cast<size_t>(frames));
    glutDisplayFunc(onTimeDemoDisplay);
    stopWatchingWindowStatus();
    glutIdleFunc(onTimeDemoIdle);
}

std::string timeDemoReport(double totalSeconds, std::vector<double> frameMs) {
    std::sort(frameMs.begin(), frameMs.end());
    const size_t count = frameMs.size();
    const auto at = [&](size_t index) { return count ? frameMs[std::min(index, count - 1)] : 0.0; };
    // Nearest rank: the smallest time that at least 95 % of the frames do not exceed.
    const size_t p95 = static_cast<size_t>(std::ceil(PERCENTILE * static_cast<double>(count)));
    const double median =
        count % 2 ? at(count / 2) : (count ? (at(count / 2 - 1) + at(count / 2)) / 2.0 : 0.0);
    char line[256];
    snprintf(line, sizeof line,
             "%zu frames in %.2f s: %.1f fps (frame ms: min %.2f, median %.2f, p95 %.2f, max "
             "%.2f)",
             count, totalSeconds,
             totalSeconds > 0.0 ? static_cast<double>(count) / totalSeconds : 0.0, at(0), median,
             at(p95 > 0 ? p95 - 1 : 0), at(count - 1));
    return line;
}
