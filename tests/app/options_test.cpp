// The command line: each option and each error, through the real program and through the
// parser, and GLUT's own options left for glutInit.
#include "app/options.h"
#include "support/process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What the real program does with a command line that stops before any window: it runs with
// no display at all, so a window it tried to open would fail the test.
struct RefusalCase {
    // Ends up as the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores, as GoogleTest demands.
    const char *name;
    // One element for each word of the command line: {"--timedemo", "ten"} is two words,
    // {"--timedemo=0"} is one.
    std::vector<std::string> args;
    // 0 for help and version, 2 for a refused command line. A value other than 0 also makes the
    // test demand an empty standard output.
    int exitCode;
    // A prefix, so the help text can grow after its usage line without a change here. An empty
    // prefix matches any output.
    const char *outputStart; // standard output begins with this
    const char *errors;      // standard error, exactly
};

// The words are read in order: with --walk --nope --help the run stops at --nope with code 2 and
// the help is not printed. A word after --timedemo is its value even with a dash in front, so -5
// is refused as a number, not as an unknown option. In the escape row each of the two control
// bytes, \x1b and \x7f, comes out as one question mark.
const RefusalCase REFUSALS[] = {
    {"Help", {"--help"}, 0, "Usage: super-vorandel [option...] [GLUT option...]\n", ""},
    {"ShortHelp", {"-h"}, 0, "Usage: super-vorandel [option...] [GLUT option...]\n", ""},
    {"HelpAfterOtherOptions", {"--fullscreen", "--help"}, 0, "Usage: super-vorandel", ""},
    {"Version", {"--version"}, 0, "super-vorandel 1.1.0\n", ""},
    {"UnknownLongOption",
     {"--bogus"},
     2,
     "",
     "super-vorandel: unknown option --bogus (see super-vorandel --help)\n"},
    {"UnknownShortOption",
     {"-x"},
     2,
     "",
     "super-vorandel: unknown option -x (see super-vorandel --help)\n"},
    // A terminal's escape in the word is shown, not obeyed.
    {"UnknownOptionWithATerminalEscape",
     {"--x\x1b[2J\x7f"},
     2,
     "",
     "super-vorandel: unknown option --x?[2J? (see super-vorandel --help)\n"},
    {"StrayWord",
     {"hall"},
     2,
     "",
     "super-vorandel: unknown option hall (see super-vorandel --help)\n"},
    {"DataWithoutFolder",
     {"--data"},
     2,
     "",
     "super-vorandel: option --data needs a value (see super-vorandel --help)\n"},
    {"DataEmptyFolder",
     {"--data="},
     2,
     "",
     "super-vorandel: option --data needs a folder (see super-vorandel --help)\n"},
    {"TimeDemoWithoutCount",
     {"--timedemo"},
     2,
     "",
     "super-vorandel: option --timedemo needs a value (see super-vorandel --help)\n"},
    {"TimeDemoWord",
     {"--timedemo", "ten"},
     2,
     "",
     "super-vorandel: option --timedemo needs a whole number of frames above 0, not 'ten' (see "
     "super-vorandel --help)\n"},
    {"TimeDemoZero",
     {"--timedemo=0"},
     2,
     "",
     "super-vorandel: option --timedemo needs a whole number of frames above 0, not '0' (see "
     "super-vorandel --help)\n"},
    {"TimeDemoNegative",
     {"--timedemo", "-5"},
     2,
     "",
     "super-vorandel: option --timedemo needs a whole number of frames above 0, not '-5' (see "
     "super-vorandel --help)\n"},
    {"TimeDemoTrailing",
     {"--timedemo", "12x"},
     2,
     "",
     "super-vorandel: option --timedemo needs a whole number of frames above 0, not '12x' (see "
     "super-vorandel --help)\n"},
    {"TimeDemoTooLarge",
     {"--timedemo", "99999999999"},
     2,
     "",
     "super-vorandel: option --timedemo needs a whole number of frames above 0, not "
     "'99999999999' (see super-vorandel --help)\n"},
    {"FlagWithValue",
     {"--fullscreen=yes"},
     2,
     "",
     "super-vorandel: option --fullscreen takes no value (see super-vorandel --help)\n"},
    {"GlutDisplayWithoutValue",
     {"-display"},
     2,
     "",
     "super-vorandel: option -display needs a value (see super-vorandel --help)\n"},
    {"FirstErrorWins",
     {"--walk", "--nope", "--help"},
     2,
     "",
     "super-vorandel: unknown option --nope (see super-vorandel --help)\n"},
    // --set and --settings refuse a bad value as any option does.
    {"SetOutOfRange",
     {"--set", "view.field_of_view=200"},
     2,
     "",
     "super-vorandel: option --set: view.field_of_view = 200 is out of range (30 to 100) (see "
     "super-vorandel --help)\n"},
    {"SetNoSuchSetting",
     {"--set=view.zoom=2"},
     2,
     "",
     "super-vorandel: option --set: there is no setting view.zoom (see super-vorandel --help)\n"},
    {"SetNoEquals",
     {"--set", "walk.start"},
     2,
     "",
     "super-vorandel: option --set: walk.start is not SECTION.KEY=VALUE (see super-vorandel "
     "--help)\n"},
    {"SetBadWord",
     {"--set", "animation.pace=fast"},
     2,
     "",
     "super-vorandel: option --set: animation.pace = fast is not one of frame, steady (see "
     "super-vorandel --help)\n"},
    {"SetNoValue",
     {"--set"},
     2,
     "",
     "super-vorandel: option --set needs a value (see super-vorandel --help)\n"},
    // A view's own checks are tabled in tests/app/view_test.cpp; here, that they stop the start.
    {"ViewNotFiveNumbers",
     {"--view", "0,1.5,8"},
     2,
     "",
     "super-vorandel: option --view: '0,1.5,8' is not five numbers X,Y,Z,YAW,PITCH (see "
     "super-vorandel --help)\n"},
    {"ViewOutsideTheBuilding",
     {"--view=0,1.5,60,0,0"},
     2,
     "",
     "super-vorandel: option --view: '0,1.5,60,0,0' is outside the building (x -18 to 18, y 0 to "
     "12, z -20 to 40) (see super-vorandel --help)\n"},
    {"SettingsEmptyFile",
     {"--settings="},
     2,
     "",
     "super-vorandel: option --settings needs a file (see super-vorandel --help)\n"},
};

class CommandLine : public testing::TestWithParam<RefusalCase> {};

// Each row starts the built program as a process of its own, so the exit code and both output
// streams are what a person at a shell would get.
TEST_P(CommandLine, AnswersWithoutADisplay) {
    const RefusalCase &c = GetParam();
    // env takes DISPLAY out of the child's environment and leaves the test's own alone. It then
    // becomes the program, so the exit code seen is the program's.
    std::vector<std::string> argv = {"/usr/bin/env", "-u", "DISPLAY", VORANDEL_PROGRAM};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const ProcessResult run = runProcess(argv, makeTempDir(), 30);
    EXPECT_EQ(run.exitCode, c.exitCode);
    // An output shorter than the prefix is cut to its own length by substr and compares unequal,
    // with no exception.
    EXPECT_EQ(run.output.substr(0, std::string(c.outputStart).size()), c.outputStart);
    // The prefix check cannot show this: the refusal rows have an empty outputStart, which would
    // match a half-printed help too.
    if (c.exitCode != 0) {
        EXPECT_EQ(run.output, "");
    }
    // The whole text is compared, so a second message after the first error fails the row.
    EXPECT_EQ(run.errors, c.errors);
}

// Makes one test of each row, so a new row in the table needs no other change.
INSTANTIATE_TEST_SUITE_P(EveryOptionAndError, CommandLine, testing::ValuesIn(REFUSALS),
                         [](const testing::TestParamInfo<RefusalCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(CommandLineHelp, ListsEveryOptionAndTheNewKeys) {
    const ProcessResult run = runProcess(
        {"/usr/bin/env", "-u", "DISPLAY", VORANDEL_PROGRAM, "--help"}, makeTempDir(), 30);
    // The space after each F key matters: "F1 " is not found in "F11 " or "F12 ", so each key
    // needs a line of its own.
    for (const char *expected :
         {"-h, --help", "--version", "--data DIR", "--fullscreen", "--walk", "--timedemo N",
          "-display", "-geometry", "F1 ", "F11 ", "F12 ", "Esc ", "Up / Down"})
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected;
}

// -h is --help spelt short: the same text, whatever comes before it.
TEST(CommandLineHelp, ShortHelpPrintsTheSameText) {
    const auto help = [](const std::vector<std::string> &args) {
        std::vector<std::string> argv = {"/usr/bin/env", "-u", "DISPLAY", VORANDEL_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        return runProcess(argv, makeTempDir(), 30);
    };
    const ProcessResult full = help({"--help"});
    // These two stop the test, since the full help is the measure for the runs below: two equally
    // broken outputs would otherwise compare equal.
    ASSERT_EQ(full.exitCode, 0);
    // The usage line alone is 51 characters, so more than 200 means that the list of options came
    // too.
    ASSERT_GT(full.output.size(), 200u) << full.output;
    // The vector type is spelt out because a range-for cannot deduce it from bare nested braces.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"-h"}, std::vector<std::string>{"--walk", "-h"}}) {
        const ProcessResult run = help(args);
        EXPECT_EQ(run.exitCode, 0) << args.back();
        EXPECT_EQ(run.output, full.output);
        EXPECT_EQ(run.errors, "");
    }
}

// GLUT takes -display out of the command line itself: with no DISPLAY in the environment the
// window still opens on the X server it names.
TEST(CommandLineGlut, DisplayOptionReachesGlut) {
    const char *display = std::getenv("DISPLAY");
    // Must stop here: a null pointer put into the list of strings below would be undefined
    // behaviour.
    ASSERT_NE(display, nullptr) << "the tests run on an X display";
    // The display goes in as an argument alone, so the window can open only if the parser hands
    // -display on. Asking for 2 frames lets the program end by itself.
    const ProcessResult run = runProcess(
        {"/usr/bin/env", "-u", "DISPLAY", VORANDEL_PROGRAM, "-display", display, "--timedemo", "2"},
        VORANDEL_SOURCE_DIR, 60);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // rfind from position 0 can match at the very start and nowhere else, so "12 frames in " would
    // fail.
    EXPECT_EQ(run.output.rfind("2 frames in ", 0), 0u) << run.output;
}

// The parser alone: what each accepted command line sets, and what it leaves for glutInit.
struct AcceptedCase {
    const char *name;
    std::vector<std::string> args;
    const char *dataFolder; // null: none given
    bool fullScreen;
    bool walk;
    // 0 when no time demo is asked for; it cannot be a given count, since --timedemo=0 is refused.
    int timeDemoFrames;
    // In their given order, with the value of an option such as -display kept behind it.
    std::vector<std::string> leftForGlut; // after the program's name
};

// -display takes the next word whatever it looks like: in the last row --walk is its value, so
// walk stays false and both words are left.
const AcceptedCase ACCEPTED[] = {
    {"Nothing", {}, nullptr, false, false, 0, {}},
    {"DataSeparate", {"--data", "/srv/pictures"}, "/srv/pictures", false, false, 0, {}},
    {"DataJoined", {"--data=pictures"}, "pictures", false, false, 0, {}},
    {"FullScreen", {"--fullscreen"}, nullptr, true, false, 0, {}},
    {"Walk", {"--walk"}, nullptr, false, true, 0, {}},
    {"TimeDemoSeparate", {"--timedemo", "300"}, nullptr, false, false, 300, {}},
    {"TimeDemoJoined", {"--timedemo=1"}, nullptr, false, false, 1, {}},
    {"GlutOptionsKept",
     {"-display", ":7", "--walk", "-geometry", "320x200+5+5", "-sync", "-iconic"},
     nullptr,
     false,
     true,
     0,
     {"-display", ":7", "-geometry", "320x200+5+5", "-sync", "-iconic"}},
    {"Everything",
     {"--fullscreen", "-direct", "--data", "d", "--timedemo", "5", "--walk", "-gldebug"},
     "d",
     true,
     true,
     5,
     {"-direct", "-gldebug"}},
    {"GlutValueLooksLikeOption",
     {"-display", "--walk"},
     nullptr,
     false,
     false,
     0,
     {"-display", "--walk"}},
};

class OptionParser : public testing::TestWithParam<AcceptedCase> {};

// Calls the parser in the test's own process. Rows may follow one another there, so fields set for
// one row must be back at their defaults for the next.
TEST_P(OptionParser, SetsTheFieldsAndLeavesGlutItsOwn) {
    const AcceptedCase &c = GetParam();
    // Owns the characters that argv points into. It must not grow once the pointers are taken,
    // since a reallocation would leave them dangling.
    std::vector<std::string> strings = {"super-vorandel"};
    strings.insert(strings.end(), c.args.begin(), c.args.end());
    std::vector<char *> argv;
    for (std::string &s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    // Counted from strings, so the closing null in argv is left out, as for main.
    int argc = static_cast<int>(strings.size());

    // Takes the program's own words out of argv and lowers argc to match. The checks below mean
    // nothing after a refusal, so a failure ends the test.
    ASSERT_EQ(readOptions(&argc, argv.data()), OPTIONS_RUN);
    if (c.dataFolder)
        EXPECT_STREQ(options().dataFolder, c.dataFolder);
    else
        EXPECT_EQ(options().dataFolder, nullptr);
    EXPECT_EQ(options().fullScreen, c.fullScreen);
    EXPECT_EQ(options().walk, c.walk);
    EXPECT_EQ(options().timeDemoFrames, c.timeDemoFrames);
    std::vector<std::string> left;
    // Uses the lowered argc: the GlutOptionsKept row goes in with 8 words, loses --walk and comes
    // out with 7, of which 6 follow the program's name.
    for (int i = 1; i < argc; ++i)
        left.push_back(argv[static_cast<size_t>(i)]);
    EXPECT_EQ(left, c.leftForGlut);
    EXPECT_STREQ(argv[0], "super-vorandel");
    // The list must still end in null at its new length: for --walk alone argc falls from 2 to 1,
    // and argv[1] must be null, not the old word.
    EXPECT_EQ(argv[static_cast<size_t>(argc)], nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryAcceptedForm, OptionParser, testing::ValuesIn(ACCEPTED),
                         [](const testing::TestParamInfo<AcceptedCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
