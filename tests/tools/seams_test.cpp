// The desktop build's check of the platform seams (seams.cmake), run on a small tree of its own:
// a header's platform function without a body in any file the header names stops the build.
#include "support/process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// The list of bodies wraps onto a second comment line and second's parameters onto another, so the
// check has to read both across line breaks. The NoEndLine case cuts this text at "// End", so
// that marker must stay in the last line.
const std::string HEADER = "// A seam.\n"
                           "#pragma once\n\n"
                           "// Platform bodies: app/thing.cpp (desktop), app/thing_windows.cpp "
                           "(Windows),\n"
                           "// web/thing_page.cpp (page).\n"
                           "// Said first.\n"
                           "void first(int times);\n"
                           "bool second(const char *why,\n"
                           "            int length);\n"
                           "// End of platform bodies.\n";
// One text serves as all three bodies. Its parameters have no names, unlike the header's, so a
// body can't be found by looking for the declaration's exact text.
const std::string BOTH = "#include \"app/thing.h\"\n\n"
                         "void first(int) {}\n"
                         "bool second(const char *,\n"
                         "            int) {\n"
                         "    return true;\n"
                         "}\n";

// Each case is written as its difference from a tree that passes, so a failure comes from that
// difference alone.
struct SeamCase {
    const char *name;
    std::map<std::string, std::string> files; // over the well-formed tree; "" leaves one out
    bool passes;
    const char *says; // in the error when it fails
};

// The expected words are single-spaced, as the test compares them after joining the message's
// lines. Some are only the start of a message.
const SeamCase CASES[] = {
    {"WellFormed", {}, true, ""},
    {"PageBodyLacksOne",
     {{"web/thing_page.cpp", "void first(int) {}\n"}},
     false,
     "web/thing_page.cpp: no body for second, a platform function of app/thing.h"},
    {"DesktopBodyLacksOne",
     {{"app/thing.cpp", "bool second(const char *, int) { return false; }\n"}},
     false,
     "app/thing.cpp: no body for first, a platform function of app/thing.h"},
    {"WindowsBodyLacksOne",
     {{"app/thing_windows.cpp", "void first(int) {}\n"}},
     false,
     "app/thing_windows.cpp: no body for second"},
    // Declared again, or only called, is no body.
    {"PageBodyOnlyDeclaresIt",
     {{"web/thing_page.cpp", "void first(int) {}\nbool second(const char *, int);\n"
                             "void later() {\n    second(\"\", 0);\n}\n"}},
     false,
     "web/thing_page.cpp: no body for second"},
    {"PageBodyMissing",
     {{"web/thing_page.cpp", ""}},
     false,
     "app/thing.h: its platform body web/thing_page.cpp is missing"},
    {"NoEndLine",
     {{"app/thing.h", HEADER.substr(0, HEADER.find("// End"))}},
     false,
     "app/thing.h: its platform bodies have no line"},
    {"NoPageBodyNamed",
     {{"app/thing.h", "// Platform bodies: app/thing.cpp (desktop).\nvoid first(int times);\n"
                      "// End of platform bodies.\n"}},
     false,
     "app/thing.h: its platform bodies name no desktop or no page body"},
    // web/NAME_page.cpp takes NAME.cpp's place: a page body of another name would leave the
    // desktop's in the page.
    {"PageBodyNamedForAnotherFile",
     {{"app/thing.h", "// Platform bodies: app/thing.cpp (desktop), web/other_page.cpp (page).\n"
                      "void first(int times);\n// End of platform bodies.\n"},
      {"app/other.cpp", "void other() {}\n"},
      {"web/other_page.cpp", "void first(int) {}\n"}},
     false,
     "app/thing.h: web/other_page.cpp would take the place of"},
};

class Seams : public ::testing::TestWithParam<SeamCase> {};

TEST_P(Seams, FailWhenAPlatformFunctionHasNoBody) {
    const SeamCase &c = GetParam();
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/seams-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    std::map<std::string, std::string> files = {{"app/thing.h", HEADER},
                                                {"app/thing.cpp", BOTH},
                                                {"app/thing_windows.cpp", BOTH},
                                                {"web/thing_page.cpp", BOTH}};
    // A known path is replaced and a new one added: PageBodyNamedForAnotherFile replaces the
    // header and adds two files, which makes six in the tree.
    for (const auto &file : c.files)
        files[file.first] = file.second;
    for (const auto &file : files) {
        // The empty text has already replaced the default one, so skipping it here leaves the file
        // out of the tree altogether.
        if (file.second.empty()) continue;
        fs::create_directories((root / file.first).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // CMake runs.
        std::ofstream(root / file.first) << file.second;
    }
    const fs::path stamp = root / "seams.checked";
    // The -D definitions stand before -P because CMake sets only those given ahead of the script.
    const ProcessResult run =
        runProcess({VORANDEL_CMAKE, "-DROOT=" + root.string(), "-DSTAMP=" + stamp.string(), "-P",
                    std::string(VORANDEL_SOURCE_DIR) + "/seams.cmake"},
                   root.string(), 60);
    EXPECT_EQ(run.exitCode == 0, c.passes) << run.errors;
    // The stamp's path is new with each case's folder, so a stamp found here was written by this
    // run; a failed check must leave none.
    EXPECT_EQ(fs::exists(stamp), c.passes);
    // CMake breaks its message's lines: the words are compared without the breaks.
    std::string errors;
    // A line break becomes a space unless the text is still empty or already ends in one.
    // Indentation stays for now: "body\n  for" has three spaces after this pass.
    for (char ch : run.errors)
        if (ch != '\n' || (!errors.empty() && errors.back() != ' '))
            errors += ch == '\n' ? ' ' : ch;
    // The second pass keeps only the first space of each run, which turns those three into "body
    // for".
    std::string said;
    for (size_t at = 0; at < errors.size(); ++at)
        if (!(errors[at] == ' ' && at > 0 && errors[at - 1] == ' ')) said += errors[at];
    // A passing case has empty words, which are found at position 0 in whatever was printed.
    EXPECT_NE(said.find(c.says), std::string::npos) << run.errors;
    // The checks after the folder is made are all EXPECTs, which don't return, so a failing case
    // removes its tree too.
    fs::remove_all(root);
}

// The case's name becomes the end of the test's name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Check, Seams, ::testing::ValuesIn(CASES),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
