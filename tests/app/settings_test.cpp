// The settings file: lines read into values and one-line complaints, --set and --settings, the
// panel's steps, and the write-back that keeps the person's other lines.
#include "app/options.h"
#include "app/settings.h"
#include "app/settings_effects.h"
#include "app/settings_file.h"
#include "nav/bindings.h"
#include "support/process.h"
#include "support/settings_reset.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Feeds settings text to the loader and checks what comes back: the values by name, the exact
// words on standard error, and the file's bytes after a save. The settings are state shared by the
// whole process, so the in-process tests follow one order: reset, choose the file, add any
// overrides, load, then read, step or save. Steps change the value in memory and a separate save
// writes it out. Key names are checked against the bindings they produce. The save that must fail
// runs in a forked child, and the help and start-up checks run the built program with a config
// folder of their own.
struct Expected {
    const char *setting;
    const char *value;
};

// A file's text, what it leaves the settings at, and standard error (%s: the file's path).
struct FileCase {
    const char *name;
    const char *text;
    // Only the settings named here are checked after loading; with an empty list, as in
    // UnknownSection, the case rests on standard error alone.
    std::vector<Expected> values;
    // Compared whole, so order and line breaks count, and an empty text means the loader must stay
    // silent.
    const char *errors;
};

const FileCase FILE_CASES[] = {
    {"Good",
     "[view]\nfield_of_view = 60\n[mouse]\ninvert = false\nsensitivity=1.25\n",
     {{"view.field_of_view", "60"}, {"mouse.invert", "false"}, {"mouse.sensitivity", "1.25"}},
     ""},
    {"CommentsAndBlankLines",
     "; mine\n# also mine\n\n[animation]\n  pace = steady ; inline\n",
     {{"animation.pace", "steady"}, {"view.field_of_view", "45"}},
     ""},
    {"WordsInAnyCase",
     "[keys]\nlayout = QWERTY\nforward = up, W\n[display]\nvsync = Off\n",
     {{"keys.layout", "qwerty"}, {"keys.forward", "Up, W"}, {"display.vsync", "off"}},
     ""},
    {"EveryOtherSetting",
     "[motion]\nghost=smooth\n[view]\noverlay_text=20\n[walk]\nstair_rails=no\nstart=yes\n"
     "[display]\nfullscreen=on\n",
     {{"motion.ghost", "smooth"},
      {"view.overlay_text", "20"},
      {"walk.stair_rails", "false"},
      {"walk.start", "true"},
      {"display.fullscreen", "true"}},
     ""},
    {"OutOfRange",
     "[view]\nfield_of_view = 120\noverlay_text = 7\n",
     {{"view.field_of_view", "45"}, {"view.overlay_text", "auto"}},
     "super-vorandel: %s:2: view.field_of_view = 120 is out of range (30 to 100); keeping 45\n"
     "super-vorandel: %s:3: view.overlay_text = 7 is out of range (8 to 64); keeping auto\n"},
    {"NotANumber",
     "[mouse]\nsensitivity = fast\ninvert = false\n",
     {{"mouse.sensitivity", "0.5"}, {"mouse.invert", "false"}},
     "super-vorandel: %s:2: mouse.sensitivity = fast is not a number; keeping 0.5\n"},
    {"BadWords",
     "[display]\nvsync = maybe\n[walk]\nstart = perhaps\n",
     {{"display.vsync", "driver"}, {"walk.start", "false"}},
     "super-vorandel: %s:2: display.vsync = maybe is not one of driver, on, off; keeping driver\n"
     "super-vorandel: %s:4: walk.start = perhaps is neither true nor false; keeping false\n"},
    {"BadKeyName",
     "[keys]\nfire = Space, Banana\n",
     {{"keys.fire", ""}},
     "super-vorandel: %s:2: keys.fire = Space, Banana names no key: Banana; keeping the layout's "
     "keys\n"},
    {"UnknownKey",
     "[view]\ncolour = red\nfield_of_view = 50\n",
     {{"view.field_of_view", "50"}},
     "super-vorandel: %s:2: unknown setting view.colour, ignored\n"},
    {"UnknownSection",
     "[sound]\nvolume = 3\n",
     {},
     "super-vorandel: %s:2: unknown setting sound.volume, ignored\n"},
    {"OutsideAnySection",
     "field_of_view = 50\n",
     {{"view.field_of_view", "45"}},
     "super-vorandel: %s:1: unknown setting field_of_view, ignored\n"},
    {"NotASettingLine",
     "[view]\nfield_of_view 50\nfield_of_view = 55\n",
     {{"view.field_of_view", "55"}},
     "super-vorandel: %s:2: not a setting line (KEY = VALUE or [SECTION]), ignored\n"},
    {"Duplicate",
     "[view]\nfield_of_view = 50\n\nfield_of_view = 70\n",
     {{"view.field_of_view", "70"}},
     "super-vorandel: %s:4: view.field_of_view is set again (first on line 2); this line counts\n"},
    {"DuplicateAfterBadValue",
     "[view]\nfield_of_view = 50\nfield_of_view = 500\n",
     {{"view.field_of_view", "45"}},
     "super-vorandel: %s:3: view.field_of_view = 500 is out of range (30 to 100); keeping 45\n"
     "super-vorandel: %s:3: view.field_of_view is set again (first on line 2); this line counts\n"},
    {"Sound",
     "[audio]\nvolume = 35\nenabled = off\n[keys]\nmute = F\n",
     {{"audio.volume", "35"}, {"audio.enabled", "false"}, {"keys.mute", "F"}},
     ""},
    {"SoundOutOfRange",
     "[audio]\nvolume = 101\nenabled = loud\n",
     {{"audio.volume", "70"}, {"audio.enabled", "true"}},
     "super-vorandel: %s:2: audio.volume = 101 is out of range (0 to 100); keeping 70\n"
     "super-vorandel: %s:3: audio.enabled = loud is neither true nor false; keeping true\n"},
    {"Display",
     "[display]\nrender_scale = 0.3\nantialias = OFF\nreflection = off\n",
     {{"display.render_scale", "0.3"},
      {"display.antialias", "off"},
      {"display.reflection", "false"}},
     ""},
    {"DisplayAutoAndFour",
     "[display]\nrender_scale = Auto\nantialias = 4\nreflection = yes\n",
     {{"display.render_scale", "auto"}, {"display.antialias", "4"}, {"display.reflection", "true"}},
     ""},
    {"DisplayOutOfRange",
     "[display]\nrender_scale = 1.5\nrender_scale = 0.2\nrender_scale = half\nantialias = 8\n",
     {{"display.render_scale", "auto"}, {"display.antialias", "auto"}},
     "super-vorandel: %s:2: display.render_scale = 1.5 is out of range (0.25 to 1); keeping auto\n"
     "super-vorandel: %s:3: display.render_scale = 0.2 is out of range (0.25 to 1); keeping auto\n"
     "super-vorandel: %s:3: display.render_scale is set again (first on line 2); this line "
     "counts\n"
     "super-vorandel: %s:4: display.render_scale = half is neither auto nor a number; keeping "
     "auto\n"
     "super-vorandel: %s:4: display.render_scale is set again (first on line 3); this line "
     "counts\n"
     "super-vorandel: %s:5: display.antialias = 8 is not one of auto, off, 2, 4; keeping auto\n"},
    {"IndentedLineIsItsOwn",
     "[view]\nfield_of_view = 50\n   overlay_text = 16\n",
     {{"view.field_of_view", "50"}, {"view.overlay_text", "16"}},
     ""},
};

// Fills in every %s, since a case with several complaints names the path once in each; OutOfRange
// has two. The search starts again from the front after each replacement, so the path itself must
// not contain %s.
std::string withPath(std::string text, const std::string &path) {
    for (size_t at; (at = text.find("%s")) != std::string::npos;)
        text.replace(at, 2, path);
    return text;
}

// Reads the settings from the given file as the program does, and what it said.
std::string loadFrom(const std::string &path) {
    // The reset comes first, so a case starts from the defaults and not from what the test before
    // it loaded or overrode.
    resetSettings();
    useSettingsFile(path.c_str());
    // Capturing begins just before the load, so the returned text holds the loader's words only.
    // Googletest allows one capture of standard error at a time; this one has ended when the
    // function returns, and callers may start their own.
    testing::internal::CaptureStderr();
    loadSettings();
    return testing::internal::GetCapturedStderr();
}

// An unknown name is recorded as a failure and gives an empty text. The expectation is needed
// because an empty text is also a real value: keys.forward has it by default.
std::string valueOf(const char *setting) {
    const int id = findSetting(setting);
    EXPECT_GE(id, 0) << setting;
    return id >= 0 ? settingText(id) : "";
}

class SettingsFile : public testing::TestWithParam<FileCase> {};

// The load has to come before the values are read, because it is what puts the file's settings in
// place; its messages are compared on the way. A fresh folder for each case keeps one case's file
// from being read by another.
TEST_P(SettingsFile, GivesTheValuesAndOneLinePerProblem) {
    const FileCase &c = GetParam();
    const std::string path = makeTempDir() + "/settings.ini";
    writeFile(path, c.text);
    EXPECT_EQ(loadFrom(path), withPath(c.errors, path));
    for (const Expected &e : c.values)
        EXPECT_EQ(valueOf(e.setting), e.value) << e.setting;
}

INSTANTIATE_TEST_SUITE_P(Lines, SettingsFile, testing::ValuesIn(FILE_CASES),
                         [](const testing::TestParamInfo<FileCase> &info) {
                             // The name becomes part of the test's name, so within a table it must
                             // be unique, not empty, and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// Today's behaviour, whatever the settings file does not say.
const Expected DEFAULTS[] = {
    {"mouse.sensitivity", "0.5"},     {"mouse.invert", "true"},
    {"keys.layout", "program"},       {"keys.forward", ""},
    {"view.field_of_view", "45"},     {"view.overlay_text", "auto"},
    {"motion.ghost", "steps"},        {"animation.pace", "frame"},
    {"display.vsync", "driver"},      {"display.fullscreen", "false"},
    {"walk.stair_rails", "true"},     {"walk.start", "false"},
    {"display.render_scale", "auto"}, {"display.antialias", "auto"},
    {"display.reflection", "true"},
};

// Neither the file nor its folder "none" exists. That is an ordinary first start and not an error,
// unlike a path that exists but cannot be read.
TEST(SettingsFileMissing, SaysNothingAndKeepsEveryDefault) {
    EXPECT_EQ(loadFrom(makeTempDir() + "/none/settings.ini"), "");
    for (const Expected &e : DEFAULTS)
        EXPECT_EQ(valueOf(e.setting), e.value) << e.setting;
}

TEST(SettingsFileUnreadable, OneLineAndTheDefaults) {
    const std::string path = makeTempDir() + "/settings.ini";
    // A folder cannot be read as a file by any user, root included, whereas taking away read
    // permission would not stop root.
    std::filesystem::create_directory(path); // a folder where the file should be
    EXPECT_EQ(loadFrom(path), "super-vorandel: cannot read the settings " + path +
                                  " (Is a directory); using the defaults\n");
    for (const Expected &e : DEFAULTS)
        EXPECT_EQ(valueOf(e.setting), e.value) << e.setting;
}

struct PlaceCase {
    const char *name;
    const char *xdgConfigHome; // null: unset
    const char *home;
    const char *expected;
};

// An empty XDG_CONFIG_HOME counts as unset, so the third case falls back to .config under HOME
// just as the second does.
TEST(SettingsFilePlace, FollowsTheConfigFolderOrHome) {
    const PlaceCase CASES[] = {
        {"xdg", "/srv/conf", "/home/ann", "/srv/conf/super-vorandel/settings.ini"},
        {"unset", nullptr, "/home/ann", "/home/ann/.config/super-vorandel/settings.ini"},
        {"empty", "", "/home/bo", "/home/bo/.config/super-vorandel/settings.ini"},
    };
    // Copied into a string at once, because a later setenv may invalidate the pointer that getenv
    // returned.
    const std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
    for (const PlaceCase &c : CASES) {
        if (c.xdgConfigHome)
            setenv("XDG_CONFIG_HOME", c.xdgConfigHome, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        setenv("HOME", c.home, 1);
        // Reset for each case, so the path comes from the two variables set above and not from a
        // file chosen by an earlier test.
        resetSettings();
        EXPECT_EQ(settingsFilePath(), c.expected) << c.name;
    }
    setenv("HOME", savedHome.c_str(), 1);
}

// --settings and --set through the parser: the file read is the one given, and --set wins over
// it for this run.
TEST(SettingsOptions, SetOverridesTheGivenFileWithoutSavingIt) {
    // The file and the overrides overlap on purpose: field_of_view is in both and must come out as
    // 80, while overlay_text is only in the file and its 16 proves that the file was read. Both
    // spellings of --set are used, with the value as the next argument and after an equals sign.
    const std::string path = makeTempDir() + "/mine.ini";
    const std::string text = "[view]\nfield_of_view = 60\noverlay_text = 16\n";
    writeFile(path, text);
    resetSettings();
    std::vector<std::string> strings = {"super-vorandel",
                                        "--settings",
                                        path,
                                        "--set",
                                        "view.field_of_view=80",
                                        "--set=animation.pace=steady"};
    // These pointers lead into the strings' own buffers, so the list of strings must neither grow
    // nor go away while argv is in use.
    std::vector<char *> argv;
    for (std::string &s : strings)
        argv.push_back(s.data());
    // Like a real argv, the list ends in a null pointer that argc does not count: six strings make
    // argc 6 and seven entries.
    argv.push_back(nullptr);
    int argc = static_cast<int>(strings.size());
    ASSERT_EQ(readOptions(&argc, argv.data()), OPTIONS_RUN);
    // The parser takes out the options it has used, together with their values, which leaves only
    // the program's name.
    EXPECT_EQ(argc, 1);
    EXPECT_EQ(settingsFilePath(), path);
    // Parsing only notes the file and the overrides; the values are checked after this load, which
    // brings both together.
    loadSettings();
    EXPECT_EQ(valueOf("view.field_of_view"), "80");
    EXPECT_EQ(valueOf("animation.pace"), "steady");
    EXPECT_EQ(valueOf("view.overlay_text"), "16");
    EXPECT_EQ(readFile(path), text);
    // Drops the overrides, which would otherwise still be in force for later tests in this
    // process.
    resetSettings();
}

TEST(SettingsHelp, ListsTheOptionsF2AndEverySetting) {
    const std::string config = makeTempDir();
    // DISPLAY is removed, so the help has to be printed without a window system. The config folder
    // is a fresh one, which makes the settings path in the help text predictable.
    const ProcessResult run = runProcess(
        {"/usr/bin/env", "-u", "DISPLAY", "XDG_CONFIG_HOME=" + config, VORANDEL_PROGRAM, "--help"},
        makeTempDir(), 30);
    EXPECT_EQ(run.exitCode, 0);
    // Each text is looked for anywhere in the output, so order and extra lines do not matter, but
    // spacing does: setting names are padded to 22 columns, as in mouse.sensitivity with 17
    // letters and 5 spaces. Another column width would fail all of those entries.
    const std::vector<std::string> expectedTexts = {
        "--settings FILE", "--set KEY=VALUE", "F2 ", config + "/super-vorandel/settings.ini",
        // Each setting by the file's name and by the panel's.
        "mouse.sensitivity     Mouse sensitivity: ", "mouse.invert          Invert mouse: ",
        "keys.layout           Key layout: ", "keys.forward          Walk forward: ",
        "keys.look_up          Look up: ", "view.field_of_view    Field of view: ",
        "view.overlay_text     Help text size: ", "motion.ghost          Ghost motion: ",
        "animation.pace        Animation pace: ", "display.vsync         Wait for refresh: ",
        "display.fullscreen    Full screen: ", "walk.stair_rails      Stair rails: ",
        "walk.start            Start walking: ", "motion.reduced        Reduced motion: ",
        "display.render_scale  Render scale: ", "display.antialias     Antialiasing: ",
        "display.reflection    Reflection: "};
    for (const std::string &expected : expectedTexts)
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected;
}

// Left and Right in the panel: words and flags cycle, numbers step and stop at their ends.
struct StepCase {
    const char *setting;
    const char *from;
    int direction;
    const char *to;
    // What stepSetting must return: false when the value stays as it was, at the end of a range or
    // for a keys setting, which has no steps.
    bool changed;
};

// For numbers that may be auto, auto sits below the smallest one: overlay_text goes from auto up
// to 8, from 8 back to auto, and no lower. Antialias is a list of words instead, so auto wraps
// round to 4. A field of view between steps lands on a multiple of 5 (72.5 down gives 70), while a
// render scale of 0.3 goes up by 0.25 to 0.55.
TEST(SettingSteps, CycleWordsAndStepNumbersWithinRange) {
    const StepCase CASES[] = {
        {"view.field_of_view", "45", 1, "50", true},
        {"view.field_of_view", "100", 1, "100", false},
        {"view.field_of_view", "30", -1, "30", false},
        {"view.field_of_view", "72.5", -1, "70", true},
        {"mouse.sensitivity", "0.5", 1, "0.55", true},
        {"mouse.sensitivity", "0.05", -1, "0.05", false},
        {"mouse.sensitivity", "2.95", 1, "3", true},
        {"view.overlay_text", "auto", 1, "8", true},
        {"view.overlay_text", "8", -1, "auto", true},
        {"view.overlay_text", "auto", -1, "auto", false},
        {"view.overlay_text", "64", 1, "64", false},
        {"animation.pace", "frame", 1, "steady", true},
        {"animation.pace", "steady", 1, "frame", true},
        {"display.vsync", "driver", -1, "off", true},
        {"keys.layout", "azerty", 1, "program", true},
        {"mouse.invert", "true", -1, "false", true},
        {"walk.start", "false", 1, "true", true},
        {"keys.forward", "", 1, "", false},
        {"audio.volume", "70", 1, "75", true},
        {"audio.volume", "100", 1, "100", false},
        {"audio.volume", "5", -1, "0", true},
        {"audio.enabled", "true", 1, "false", true},
        {"display.render_scale", "auto", 1, "0.25", true},
        {"display.render_scale", "0.25", -1, "auto", true},
        {"display.render_scale", "auto", -1, "auto", false},
        {"display.render_scale", "0.5", 1, "0.75", true},
        {"display.render_scale", "0.75", 1, "1", true},
        {"display.render_scale", "1", 1, "1", false},
        {"display.render_scale", "0.3", 1, "0.55", true},
        {"display.antialias", "auto", 1, "off", true},
        {"display.antialias", "4", 1, "auto", true},
        {"display.antialias", "auto", -1, "4", true},
        {"display.reflection", "true", 1, "false", true},
    };
    for (const StepCase &c : CASES) {
        resetSettings();
        // The file does not exist, so the starting value can only come from the override added
        // next.
        useSettingsFile((makeTempDir() + "/absent.ini").c_str());
        std::string error;
        ASSERT_TRUE(addSettingOverride((std::string(c.setting) + "=" + c.from).c_str(), &error))
            << error;
        loadSettings();
        // The step has to run before the value is read. The two checks are separate, so a step
        // that moves the value but reports no change still fails.
        EXPECT_EQ(stepSetting(findSetting(c.setting), c.direction), c.changed) << c.setting;
        EXPECT_EQ(valueOf(c.setting), c.to) << c.setting << " from " << c.from;
    }
    resetSettings();
}

// The file before, the field of view one step up, the file after.
struct SaveCase {
    const char *name;
    const char *before; // null: no file, and no folder either
    const char *saved;  // the field of view one step up
    const char *after;
};

// Where the file gives no field of view the default 45 steps up to 50; ReplacesTheLine starts at
// 50 and ends at 55. A replaced line loses its inline comment, while comments on lines of their
// own stay. A new line goes right after the last setting of its section, before the blank line and
// comment that lead to the next. A new section gets a blank line before it, except in an empty
// file.
const SaveCase SAVE_CASES[] = {
    {"ReplacesTheLine",
     "; my settings\n[view]\nfield_of_view = 50 ; wide\n\n[mouse]\ninvert = false\n", "55",
     "; my settings\n[view]\nfield_of_view = 55\n\n[mouse]\ninvert = false\n"},
    {"JoinsItsSection", "[view]\noverlay_text = 20\n\n# walking\n[walk]\nstart = true\n", "50",
     "[view]\noverlay_text = 20\nfield_of_view = 50\n\n# walking\n[walk]\nstart = true\n"},
    {"AddsItsSection", "# nothing yet\n", "50", "# nothing yet\n\n[view]\nfield_of_view = 50\n"},
    {"NoNewlineAtTheEnd", "[mouse]\ninvert = false", "50",
     "[mouse]\ninvert = false\n\n[view]\n"
     "field_of_view = 50\n"},
    {"MakesFolderAndFile", nullptr, "50", "[view]\nfield_of_view = 50\n"},
};

class SettingsSave : public testing::TestWithParam<SaveCase> {};

TEST_P(SettingsSave, WritesTheLineAndKeepsTheRest) {
    const SaveCase &c = GetParam();
    const std::string folder = makeTempDir() + "/config/super-vorandel";
    const std::string path = folder + "/settings.ini";
    // With no text the folder is not made either, so the save has to create both.
    if (c.before) {
        std::filesystem::create_directories(folder);
        writeFile(path, c.before);
    }
    EXPECT_EQ(loadFrom(path), "");
    const int id = findSetting("view.field_of_view");
    ASSERT_TRUE(stepSetting(id, 1));
    testing::internal::CaptureStderr();
    // An empty text is the sign of success; on failure the message comes back here.
    EXPECT_EQ(saveSetting(id), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(readFile(path), c.after);
    // The temporary file is gone: renamed into place.
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
    // Read again, the file gives what was saved, without a word.
    EXPECT_EQ(loadFrom(path), "");
    EXPECT_EQ(valueOf("view.field_of_view"), c.saved);
    resetSettings();
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsSave, testing::ValuesIn(SAVE_CASES),
                         [](const testing::TestParamInfo<SaveCase> &info) {
                             return std::string(info.param.name);
                         });

// A folder the program may not write in: the old file stays whole, one line on standard error,
// and the same words come back for the panel. Run as another user when the tests run as root,
// since root writes in any folder.
TEST(SettingsSaveFailure, LeavesTheOldFileWhole) {
    const std::string root = makeTempDir();
    const std::string folder = root + "/super-vorandel";
    const std::string path = folder + "/settings.ini";
    const std::string before = "# keep me\n[view]\nfield_of_view = 60\n";
    std::filesystem::create_directories(folder);
    writeFile(path, before);
    const uid_t nobody = 65534;
    // Only root can give files away and change user. The open mode on the outer folder lets the
    // other user pass through it, and as owner of the inner folder that user is bound by its owner
    // bits.
    if (geteuid() == 0) {
        ASSERT_EQ(chmod(root.c_str(), 0755), 0);
        ASSERT_EQ(chown(folder.c_str(), nobody, nobody), 0);
        ASSERT_EQ(chown(path.c_str(), nobody, nobody), 0);
    }
    // This takes write permission from the folder, not from the file. It therefore stops a new
    // file from being created or renamed into place there, which is how the save works.
    chmod(folder.c_str(), 0555);
    const std::string report = root + "/report";
    // Giving up root cannot be undone, so it happens in a child and the test process keeps its
    // rights.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Opened before the change of user, because afterwards the child could not create a file
        // in root's folder. Failed steps in the child end it with codes of their own, 3, 4 or 5,
        // since its test results would not reach the parent.
        FILE *errors = freopen(report.c_str(), "w", stderr);
        if (!errors) _exit(4);
        // The group goes first: once the user has changed, the process may no longer change its
        // group.
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(3);
        resetSettings();
        useSettingsFile(path.c_str());
        loadSettings();
        const int id = findSetting("view.field_of_view");
        if (!stepSetting(id, 1)) _exit(5);
        const std::string message = saveSetting(id);
        // The save has already printed its own line; this adds the returned text under another
        // prefix, so the report shows both and the parent can compare them.
        fprintf(stderr, "returned: %s\n", message.c_str());
        // _exit does not flush open streams, so the report is closed by hand. _exit is used so
        // that the child does not go on into the remaining tests or run the parent's exit
        // handlers.
        fclose(errors);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The exit code only means something if the child ended normally, so that is asserted first.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFile(path), before);
    const std::string message = "cannot save the settings to " + path + ": Permission denied";
    EXPECT_EQ(readFile(report), "super-vorandel: " + message + "\nreturned: " + message + "\n");
    // Write permission is needed again before anything in the folder can be deleted.
    chmod(folder.c_str(), 0755);
}

// Every key name a keys setting accepts binds that key, and every name it refuses binds nothing:
// the settings and the bindings read one list of names.
struct NamedKeyCase {
    std::string name;
    // GLUT reports special keys through a separate callback with codes that overlap the
    // characters: GLUT_KEY_LEFT is 100, and so is 'd'. The number alone does not tell which key
    // was meant.
    bool special;
    int key; // as GLUT reports it
};

// The mixed spellings are deliberate: down, LEFT and pagedown show that case does not matter in a
// key's name.
const std::vector<NamedKeyCase> NAMED_KEY_CASES = {
    {"Up", true, GLUT_KEY_UP},
    {"down", true, GLUT_KEY_DOWN},
    {"LEFT", true, GLUT_KEY_LEFT},
    {"Right", true, GLUT_KEY_RIGHT},
    {"Home", true, GLUT_KEY_HOME},
    {"End", true, GLUT_KEY_END},
    {"PageUp", true, GLUT_KEY_PAGE_UP},
    {"pagedown", true, GLUT_KEY_PAGE_DOWN},
    {"Insert", true, GLUT_KEY_INSERT},
    {"Space", false, ' '},
    {"Tab", false, '\t'},
    {"Enter", false, '\r'},
    {"Backspace", false, '\b'},
    {"Delete", false, 127},
};

class KeyNames : public testing::Test {
  protected:
    // The tests change the bindings directly, so resetting the settings is not enough; applying
    // them again puts the default keys back for the next test.
    void TearDown() override {
        resetSettings();
        applyKeySettings();
    }
};

TEST_F(KeyNames, EveryAcceptedNameBindsItsKey) {
    // The 14 named keys are joined by the 93 characters from '!' to '~' without the comma. The
    // space lies outside that range and is covered by its name.
    std::vector<NamedKeyCase> cases = NAMED_KEY_CASES;
    // Every visible character but the separator stands for itself.
    for (int c = '!'; c <= '~'; ++c)
        if (c != ',') cases.push_back({std::string(1, static_cast<char>(c)), false, c});
    // Fire alone is bound, so a key found is fire's.
    for (int command = 0; command < COMMAND_COUNT; ++command) {
        // Commands without a keys setting are skipped. For the others an empty list is valid and
        // leaves the command without keys.
        if (!(commandInfo(command).flags & CMD_KEYS_SETTING)) continue;
        ASSERT_TRUE(bindCommandKeys(command, ""));
    }
    const int fire = findSetting("keys.fire");
    for (const NamedKeyCase &c : cases) {
        std::string canonical, why;
        ASSERT_TRUE(checkSettingValue(fire, c.name, &canonical, &why)) << c.name << ": " << why;
        // The spelling handed back by the check is bound, not the one typed, so the form the
        // settings keep is shown to be one the bindings understand.
        ASSERT_TRUE(bindCommandKeys(CMD_FIRE, canonical)) << canonical;
        EXPECT_EQ(commandForKey(c.special, c.key), CMD_FIRE) << c.name;
    }
}

TEST_F(KeyNames, EveryRefusedNameBindsNothing) {
    const int fire = findSetting("keys.fire");
    // The refusals differ: unknown words, an empty name after, around or between commas, two
    // characters that are no name, and nine keys that are each valid but too many together.
    for (const char *names : {"Banana", "F13", "Up, ", ",", "ab", "Up, , w", "a,b,c,d,e,f,g,h,i"}) {
        std::string canonical, why;
        EXPECT_FALSE(checkSettingValue(fire, names, &canonical, &why)) << names;
        EXPECT_FALSE(bindCommandKeys(CMD_FIRE, names)) << names;
    }
    // Fire is on 'n' by default, so finding it there shows that the refused lists did not clear
    // the old binding first.
    EXPECT_EQ(commandForKey(false, 'n'), CMD_FIRE) << "the binding is unchanged";
}

} // namespace

namespace {

// The real program started as a person would: with no settings file it says nothing new and
// runs as before; with a spoiled one it names each problem once and still runs.
struct ProgramStart {
    const char *name;
    const char *file; // null: no file at all
    const char *errors;
};

const ProgramStart PROGRAM_STARTS[] = {
    {"NoFile", nullptr, ""},
    {"GoodFile", "[view]\nfield_of_view = 60\n[animation]\npace = steady\n", ""},
    {"SpoiledFile", "[view]\nfield_of_view = 10\n[walk]\nfly = yes\n",
     "super-vorandel: %s:2: view.field_of_view = 10 is out of range (30 to 100); keeping 45\n"
     "super-vorandel: %s:4: unknown setting walk.fly, ignored\n"},
};

class ProgramWithSettings : public testing::TestWithParam<ProgramStart> {};

// The program runs with its config folder set to a fresh one, so the settings of whoever runs the
// tests play no part.
TEST_P(ProgramWithSettings, StartsAndSaysOnlyWhatIsWrong) {
    const ProgramStart &c = GetParam();
    const std::string config = makeTempDir();
    const std::string path = config + "/super-vorandel/settings.ini";
    if (c.file) {
        std::filesystem::create_directories(config + "/super-vorandel");
        writeFile(path, c.file);
    }
    const ProcessResult run = runProcess(
        {"/usr/bin/env", "XDG_CONFIG_HOME=" + config, VORANDEL_PROGRAM, "--timedemo", "2"},
        VORANDEL_SOURCE_DIR, 60);
    EXPECT_EQ(run.exitCode, 0);
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the output begins with these words; the timing after them varies.
    EXPECT_EQ(run.output.rfind("2 frames in ", 0), 0u) << run.output;
    EXPECT_EQ(run.errors, withPath(c.errors, path));
    // Reading never writes: no file appears, and a given one is left as it was.
    if (c.file)
        EXPECT_EQ(readFile(path), c.file);
    else
        EXPECT_FALSE(std::filesystem::exists(config + "/super-vorandel"));
}

INSTANTIATE_TEST_SUITE_P(Files, ProgramWithSettings, testing::ValuesIn(PROGRAM_STARTS),
                         [](const testing::TestParamInfo<ProgramStart> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
