// The page's address keeps the view (#view=X,Y,Z,YAW,PITCH), so that a reload or a shared link
// starts there (web/load.js hands it to the program as --view). It is rounded as F1 shows it
// (millimetres, hundredths of a degree): short enough to read and share, and a move too small
// to see changes nothing in it.
#include "web/view_address.h"

#include "nav/camera.h"
#include "nav/view.h"
#include "web/page_calls.h"

#include <emscripten.h>
#include <string>

namespace {

// Often enough that a reload finds where one stood; seldom enough that the browser never
// throttles the address's replacements.
constexpr double LEAST_MS_BETWEEN = 250.0;

// What the view in the page's address remembers.
struct ViewAddress {
    std::string kept; // the view the address holds, or the start's while it holds none
    double keptAt;    // when it was put there, in the page's milliseconds
    bool started;     // the start's view is kept: from the next frame on the address follows
};
ViewAddress address = {{}, 0.0, false};

} // namespace

void keepViewInAddress() {
    const double now = emscripten_get_now();
    // The start's view needs no address: without one, or with its own, the walk starts there.
    if (!address.started) {
        address.started = true;
        address.kept = roundedViewText(camera);
        address.keptAt = now;
        return;
    }
    // The text is made only when it may go out, not every frame.
    if (now - address.keptAt < LEAST_MS_BETWEEN) return;
    const std::string view = roundedViewText(camera);
    if (view == address.kept) return;
    page_keepView(view.c_str());
    address.kept = view;
    address.keptAt = now;
}
