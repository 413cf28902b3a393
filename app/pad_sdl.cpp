// SDL's game controllers: their subsystem started alone (freeglut keeps the window, its events
// and GL), the person's gamecontrollerdb.txt read line by line, and every open pad read once per
// idle call.
#include "app/pad.h"

#include "app/settings_file.h"
#include "frame/clock.h"
#include "frame/overlay.h"
#include "text/language.h"
#include "text/messages.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The file of mappings SDL reads beside the settings.
constexpr const char *MAPPING_FILE_NAME = "gamecontrollerdb.txt";
// A mapping line is a GUID, a name and some dozens of bindings: far below this.
constexpr size_t MOST_MAPPING_LINE = 4096;
constexpr double AXIS_FULL = 32767.0;

static_assert(int(SDL_CONTROLLER_BUTTON_MAX) == int(PAD_LEFT_TRIGGER),
              "SDL's buttons, then the triggers");

// What the pads' glue to SDL remembers.
struct PadGlue {
    bool wanted;                            // startPad was called
    bool tried;                             // SDL was asked to start
    bool running;                           // and started: its events are read
    std::vector<SDL_GameController *> pads; // the game controllers open, oldest first
    std::string unmappedNote; // the help's line about a joystick SDL has no mapping for
};
PadGlue glue = {false, false, false, {}, {}};

std::string mappingFilePath() {
    const std::string settings = settingsFilePath();
    const size_t slash = settings.rfind('/');
    return (slash == std::string::npos ? std::string(".") : settings.substr(0, slash)) + "/" +
           MAPPING_FILE_NAME;
}

// A line without its end, kept to MOST_MAPPING_LINE characters: a longer one is read to its end
// and said to be too long. False at the end of the file.
bool readLine(std::istream &in, std::string *line, bool *tooLong) {
    line->clear();
    *tooLong = false;
    bool any = false;
    for (char c; in.get(c);) {
        any = true;
        if (c == '\n') return true;
        if (line->size() < MOST_MAPPING_LINE)
            line->push_back(c);
        else
            *tooLong = true;
    }
    return any;
}

// SDL's reason quotes the line: what would steer a terminal is shown as '?'.
std::string printable(const char *text) {
    return maskControls(text && *text ? text : "SDL cannot read it");
}

// As SDL_GameControllerAddMappingsFromFile reads it, but a line SDL refuses is named, and the
// others still load. Lines for another platform are left out, as SDL leaves them.
void readMappingFile() {
    const std::string path = mappingFilePath();
    std::ifstream file(path);
    if (!file) return;
    std::string line;
    bool tooLong = false;
    for (int number = 1; readLine(file, &line, &tooLong); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t platform = line.find("platform:");
        if (platform != std::string::npos && line.compare(platform + 9, 6, "Linux,") != 0 &&
            line.compare(platform + 9, std::string::npos, "Linux") != 0)
            continue;
        std::string why;
        if (tooLong)
            why = _("it is too long");
        else if (SDL_GameControllerAddMapping(line.c_str()) < 0)
            why = printable(SDL_GetError());
        if (!why.empty())
            sayMessage(formatText(_("%s line %d is no pad mapping (%s); the line is ignored"),
                                  path.c_str(), number, why.c_str()));
    }
}

// Whatever SDL would say is not the program's to print.
void quiet(void *, int, SDL_LogPriority, const char *) {}

void startSdl() {
    glue.tried = true;
    SDL_LogSetOutputFunction(quiet, nullptr);
    // Ctrl-C and a kill end the program as they always have.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL has no window to be in the background of.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        sayMessage(_("cannot read gamepads"), SDL_GetError());
        return;
    }
    // The state is read as it stands at each poll: only the arrivals and departures queue.
    for (Uint32 type :
         {SDL_JOYAXISMOTION, SDL_JOYBALLMOTION, SDL_JOYHATMOTION, SDL_JOYBUTTONDOWN,
          SDL_JOYBUTTONUP, SDL_JOYBATTERYUPDATED, SDL_CONTROLLERAXISMOTION,
          SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, SDL_CONTROLLERTOUCHPADDOWN,
          SDL_CONTROLLERTOUCHPADMOTION, SDL_CONTROLLERTOUCHPADUP, SDL_CONTROLLERSENSORUPDATE})
        SDL_EventState(type, SDL_IGNORE);
    readMappingFile();
    glue.running = true;
}

void openPad(int deviceIndex) {
    SDL_GameController *pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    // A pad already open (an arrival reported twice) is opened again: keep one.
    if (std::find(glue.pads.begin(), glue.pads.end(), pad) != glue.pads.end()) {
        SDL_GameControllerClose(pad);
        return;
    }
    glue.pads.push_back(pad);
}

void closePad(SDL_JoystickID id) {
    for (size_t i = 0; i < glue.pads.size(); ++i)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(glue.pads[i])) == id) {
            SDL_GameControllerClose(glue.pads[i]);
            glue.pads.erase(glue.pads.begin() + static_cast<long>(i));
            return;
        }
}

// A joystick SDL knows no game controller mapping for is not read; the help names it and says
// where a mapping goes.
void noteUnmappedJoysticks() {
    std::string names;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_IsGameController(index)) continue;
        names += (names.empty() ? "" : ", ") + printable(SDL_JoystickNameForIndex(index));
    }
    glue.unmappedNote.clear();
    if (!names.empty()) {
        char note[512];
        snprintf(note, sizeof note, _("No mapping for %s: add one to %s"), names.c_str(),
                 mappingFilePath().c_str());
        glue.unmappedNote = note;
    }
    setOverlayPadNote(glue.unmappedNote.empty() ? nullptr : glue.unmappedNote.c_str());
}

void takeArrivalsAndDepartures() {
    SDL_Event events[16];
    int count;
    bool joysticksChanged = false;
    while ((count = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_JOYDEVICEADDED,
                                   SDL_CONTROLLERDEVICEREMOVED)) > 0)
        for (int i = 0; i < count; ++i)
            if (events[i].type == SDL_CONTROLLERDEVICEADDED)
                openPad(events[i].cdevice.which);
            else if (events[i].type == SDL_CONTROLLERDEVICEREMOVED)
                closePad(events[i].cdevice.which);
            else if (events[i].type == SDL_JOYDEVICEADDED || events[i].type == SDL_JOYDEVICEREMOVED)
                joysticksChanged = true;
    if (joysticksChanged) noteUnmappedJoysticks();
    // The joysticks' own arrivals and whatever else came: nothing the program reads.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

double axis(SDL_GameController *pad, SDL_GameControllerAxis which) {
    return std::max(-1.0, SDL_GameControllerGetAxis(pad, which) / AXIS_FULL);
}

// Each stick as the pad that pushes it furthest; the buttons of every pad.
void readPad(SDL_GameController *pad, PadReading *r) {
    const double lx = axis(pad, SDL_CONTROLLER_AXIS_LEFTX),
                 ly = -axis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    const double rx = axis(pad, SDL_CONTROLLER_AXIS_RIGHTX),
                 ry = -axis(pad, SDL_CONTROLLER_AXIS_RIGHTY);
    if (std::hypot(lx, ly) > std::hypot(r->leftX, r->leftY)) r->leftX = lx, r->leftY = ly;
    if (std::hypot(rx, ry) > std::hypot(r->rightX, r->rightY)) r->rightX = rx, r->rightY = ry;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(b)))
            r->buttons |= 1u << b;
    if (axis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > PAD_TRIGGER_PRESSED)
        r->buttons |= 1u << PAD_LEFT_TRIGGER;
    if (axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > PAD_TRIGGER_PRESSED)
        r->buttons |= 1u << PAD_RIGHT_TRIGGER;
}

} // namespace

void startPad() {
    glue.wanted = true;
    if (padEnabled() && !glue.tried) startSdl();
}

void pollPad() {
    if (!glue.wanted) return;
    // Turned off: whatever the pads held stops, and they are not read.
    if (!padEnabled()) {
        usePadReading({}, programSeconds());
        return;
    }
    // pad.enabled turned on after the start.
    if (!glue.tried) startSdl();
    if (!glue.running) return;
    SDL_GameControllerUpdate();
    takeArrivalsAndDepartures();
    PadReading reading = {static_cast<int>(glue.pads.size()), 0, 0, 0, 0, 0};
    for (SDL_GameController *pad : glue.pads)
        readPad(pad, &reading);
    usePadReading(reading, programSeconds());
}

int padsOpen() { return static_cast<int>(glue.pads.size()); }
