// The command line: the program's own options, read before GLUT sees what is left.
#include "app/options.h"

#include "app/desktop_window.h"
#include "app/settings.h"
#include "app/settings_effects.h"
#include "app/settings_file.h"
#include "frame/screenshot.h"
#include "nav/commands.h"
#include "nav/places.h"
#include "nav/view.h"
#include "text/language.h"
#include "text/messages.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <string>

namespace {

// Filled by position, in the order of the fields in Options: a field added or moved there has to
// be added or moved here too. The five zeros are the view, which main uses only when hasView is
// true.
constexpr Options DEFAULT_OPTIONS = {
    nullptr, false, false, 0, false, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, false, false};
// Written by readOptions and handed out by reference through options().
Options parsed = DEFAULT_OPTIONS;

enum OptionKind {
    OPTION_HELP,
    OPTION_VERSION,
    OPTION_DATA,
    OPTION_FULL_SCREEN,
    OPTION_WALK,
    OPTION_TIME_DEMO,
    OPTION_SETTINGS,
    OPTION_SET,
    OPTION_VIEW
};
// The parser only asks whether this is VALUE_NONE; what the value holds is checked by the option's
// own case in readOptions.
enum ValueKind { VALUE_NONE, VALUE_FOLDER, VALUE_FRAME_COUNT, VALUE_TEXT };

// One row serves both the parser and the usage text, so an option added to the table is listed by
// --help, but it also needs its case in readOptions.
struct OptionEntry {
    const char *name;
    const char *shortName; // the one-letter spelling, or null
    OptionKind kind;
    ValueKind value;
    const char *valueName; // as the usage text shows it after a space, or empty
    const char *help;
};

// N_() only marks the texts for translation; printUsage translates them when it prints, once the
// language is known.
const OptionEntry OPTION_TABLE[] = {
    {"--help", "-h", OPTION_HELP, VALUE_NONE, "", N_("print this text and exit")},
    {"--version", nullptr, OPTION_VERSION, VALUE_NONE, "", N_("print the version and exit")},
    {"--data", nullptr, OPTION_DATA, VALUE_FOLDER, N_("DIR"), N_("read the pictures from DIR")},
    {"--fullscreen", nullptr, OPTION_FULL_SCREEN, VALUE_NONE, "", N_("start in full screen")},
    {"--walk", nullptr, OPTION_WALK, VALUE_NONE, "", N_("start in walk mode")},
    {"--timedemo", nullptr, OPTION_TIME_DEMO, VALUE_FRAME_COUNT, N_("N"),
     N_("draw N frames along a fixed path, print the frame rate and exit")},
    {"--settings", nullptr, OPTION_SETTINGS, VALUE_TEXT, N_("FILE"),
     N_("read and save the settings in FILE instead of the usual one")},
    {"--set", nullptr, OPTION_SET, VALUE_TEXT, N_("KEY=VALUE"),
     N_("use VALUE for the setting KEY (as view.field_of_view) in this run only; repeatable")},
    {"--view", nullptr, OPTION_VIEW, VALUE_TEXT, N_("VIEW"),
     N_("start the eye at a place (below), X,Y,Z,YAW,PITCH as F1 shows it, or F12's FILE.png")},
};

// GLUT reads these in glutInit; they stay in argv for it, with their value where they take one.
struct GlutOption {
    const char *name;
    // The argument after it is kept with it whatever it looks like: in "-display --walk", --walk
    // is the display's name.
    bool takesValue;
};

// An option GLUT knows but this list lacks never reaches glutInit: readOptions refuses it as
// unknown.
const GlutOption GLUT_OPTIONS[] = {
    {"-display", true}, {"-geometry", true}, {"-direct", false}, {"-indirect", false},
    {"-iconic", false}, {"-gldebug", false}, {"-sync", false},
};

// Every setting with its values and default, after the controls.
void printSettingsHelp() {
    printf(_("\nSettings (F2 in the window changes them), kept in\n  %s\n"),
           settingsFilePath().c_str());
    for (int id = 0; id < SETTING_COUNT; ++id) {
        const SettingInfo &info = settingInfo(id);
        const std::string name = settingName(id);
        const char *value = info.type == TYPE_KEYS ? _("the layout's") : info.defaultText;
        // The file's name, then the panel's.
        printf("  %-22s", name.c_str());
        printf(_("%s: %s; default %s\n"), settingLabel(id).c_str(), translate(info.help), value);
    }
}

// Expects the settings to be loaded and the language, keys and pad buttons applied, as the --help
// case does, since it prints what is in force.
void printUsage() {
    printf(_("Usage: %s [option...] [GLUT option...]\n"
             "A first-person walk through a stone hall.\n\nOptions:\n"),
           PROGRAM_NAME);
    for (const OptionEntry &entry : OPTION_TABLE) {
        const std::string valueName =
            *entry.valueName ? std::string(" ") + translate(entry.valueName) : "";
        // Fifteen columns just hold the longest English entries, "--settings FILE" and "--set
        // KEY=VALUE".
        const std::string left =
            entry.shortName ? formatted("%s, %s%s", entry.shortName, entry.name, valueName.c_str())
                            : formatted("%s%s", entry.name, valueName.c_str());
        // A space at least, however long a language's names.
        printf("  %s %s\n", padded(left, 15).c_str(), translate(entry.help));
    }
    // Printed through "%s", so that a percent sign in a translation is not taken for a conversion.
    printf("%s", _("GLUT's own X options (-display DISPLAY, -geometry WxH+X+Y, ...) work as "
                   "usual.\n\nControls:\n"));
    for (const ControlLine &line : controlLines(CONTROLS_KEYS)) // however long
        printf("  %s %s\n", padded(line.keys, 15).c_str(), line.words.c_str());
    printf("%s", _("\nGamepad controls:\n"));
    for (const ControlLine &line : controlLines(CONTROLS_PAD))
        printf("  %s %s\n", padded(line.keys, 15).c_str(), line.words.c_str());
    printf(_("\nPlaces (--view NAME, and #view=NAME in the page):\n%s\n"),
           numberedPlaceLines(76, "  ").c_str());
    printSettingsHelp();
}

// The refusal's words, then where to look.
int refuse(const std::string &words) {
    // The words may quote the command line, so they go in as an argument and not as the format.
    sayMessage(formatText(_("%s (see %s --help)"), words.c_str(), PROGRAM_NAME));
    return EXIT_BAD_OPTION;
}

// Takes a length because the name may be followed by "=value" in the same argument. Length and
// characters must both match, so "--set" does not find "--settings". Null when no entry has the
// name.
const OptionEntry *findOption(const char *name, size_t length) {
    const auto is = [&](const char *candidate) {
        return candidate && strlen(candidate) == length && strncmp(candidate, name, length) == 0;
    };
    for (const OptionEntry &entry : OPTION_TABLE)
        if (is(entry.name) || is(entry.shortName)) return &entry;
    return nullptr;
}

const GlutOption *findGlutOption(const char *name) {
    for (const GlutOption &entry : GLUT_OPTIONS)
        if (strcmp(entry.name, name) == 0) return &entry;
    return nullptr;
}

// A whole number from 1 to INT_MAX, nothing else in the text.
bool readFrameCount(const char *text, int *count) {
    // strtol would skip leading blanks and accept a sign; asking for a digit first refuses " 5",
    // "+5" and an empty text.
    if (*text < '0' || *text > '9') return false;
    char *end = nullptr;
    const long value = strtol(text, &end, 10);
    // "12x" stops at the x and "0" is below 1. A number too big for long comes back as LONG_MAX,
    // above INT_MAX where long is the wider type. On refusal count is left untouched.
    if (*end != '\0' || value < 1 || value > INT_MAX) return false;
    *count = static_cast<int>(value);
    return true;
}

// A view given as text, or the one an F12 picture carries (a value ending in .png).
bool readViewOption(const char *value, Camera *view, std::string *why) {
    const size_t length = strlen(value);
    // The length test comes first, as value + length - 4 would otherwise point before a short
    // text.
    if (length < 4 || strcasecmp(value + length - 4, SCREENSHOT_SUFFIX) != 0)
        return readView(value, view, why);
    std::string text;
    if (!readPngView(value, &text, why)) return false;
    // A failure here is the picture's text, not the command line's, so the reason is wrapped with
    // the file's name.
    if (readView(text.c_str(), view, why)) return true;
    *why = formatText(_("%s holds a bad view: %s"), value, why->c_str());
    return false;
}

} // namespace

// Compacts argv in place: kept is the next slot to fill and never passes i, so no unread argument
// is overwritten. "prog --walk -geometry 800x600 --data pics" leaves "prog -geometry 800x600" and
// argc 3. A refusal returns midway, with argc unchanged and argv perhaps partly moved.
int readOptions(int *argc, char **argv) {
    parsed = DEFAULT_OPTIONS;
    int kept = 1;
    for (int i = 1; i < *argc; ++i) {
        const char *arg = argv[i];
        if (const GlutOption *glut = findGlutOption(arg)) {
            argv[kept++] = argv[i];
            if (glut->takesValue) {
                if (i + 1 >= *argc) return refuse(formatText(_("option %s needs a value"), arg));
                argv[kept++] = argv[++i];
            }
            if (strcmp(arg, "-geometry") == 0) {
                // i was stepped above, so argv[i] is now the geometry's value. Given twice, the
                // last one decides both flags.
                const GlutGeometry given = glutGeometryGiven(argv[i]);
                parsed.geometrySize = given.size;
                parsed.geometryPlace = given.place;
            }
            continue;
        }
        // Split at the first '=' only: "--set=view.field_of_view=60" gives the name "--set" and
        // the value "view.field_of_view=60". With a single dash nothing is split, so "-h=x" is
        // unknown.
        const char *equals = strncmp(arg, "--", 2) == 0 ? strchr(arg, '=') : nullptr;
        const size_t nameLength = equals ? static_cast<size_t>(equals - arg) : strlen(arg);
        const OptionEntry *entry = findOption(arg, nameLength);
        if (!entry) return refuse(formatText(_("unknown option %s"), arg));
        const char *value = nullptr;
        if (entry->value == VALUE_NONE) {
            if (equals) return refuse(formatText(_("option %s takes no value"), entry->name));
        } else if (equals) {
            // May be empty, as in "--data=", hence the tests for an empty value below.
            value = equals + 1;
        } else if (i + 1 < *argc) {
            // Taken even if it starts with dashes: "--data --walk" names a folder "--walk".
            value = argv[++i];
        } else {
            return refuse(formatText(_("option %s needs a value"), entry->name));
        }
        switch (entry->kind) {
        case OPTION_HELP:
            // The keys and buttons in force, from the settings named so far.
            loadSettings();
            // After the load, and before printUsage, whose texts are translated as they are
            // printed. main loads the settings only once this function has returned OPTIONS_RUN,
            // too late for --help.
            applyLanguageSetting();
            applyKeySettings();
            applyPadButtonSettings();
            printUsage();
            return 0;
        // Like --help, returns at once: arguments after it are not even checked.
        case OPTION_VERSION: printf("%s %s\n", PROGRAM_NAME, VORANDEL_VERSION); return 0;
        case OPTION_DATA:
            if (*value == '\0')
                return refuse(formatText(_("option %s needs a folder"), entry->name));
            // Points into the argument's own text, which lasts as long as the program; moving
            // argv's slots does not move it.
            parsed.dataFolder = value;
            break;
        case OPTION_FULL_SCREEN: parsed.fullScreen = true; break;
        case OPTION_WALK: parsed.walk = true; break;
        case OPTION_TIME_DEMO:
            if (!readFrameCount(value, &parsed.timeDemoFrames))
                return refuse(
                    formatText(_("option %s needs a whole number of frames above 0, not '%s'"),
                               entry->name, value));
            break;
        case OPTION_SETTINGS:
            if (*value == '\0') return refuse(formatText(_("option %s needs a file"), entry->name));
            useSettingsFile(value);
            break;
        // The braces keep why to this case: a jump to a later label may not pass its
        // initialisation.
        case OPTION_SET: {
            std::string why;
            if (!addSettingOverride(value, &why))
                return refuse(formatText(_("option %s: %s"), entry->name, why.c_str()));
            break;
        }
        case OPTION_VIEW: {
            std::string why;
            if (!readViewOption(value, &parsed.view, &why))
                return refuse(formatText(_("option %s: %s"), entry->name, why.c_str()));
            // Set only after the view was read whole, as main moves the camera on this flag alone.
            parsed.hasView = true;
            break;
        }
        }
    }
    // glutInit gets an argv that ends in null, as main did. kept is at most the old argc, so the
    // slot exists.
    argv[kept] = nullptr;
    *argc = kept;
    return OPTIONS_RUN;
}

const Options &options() { return parsed; }
