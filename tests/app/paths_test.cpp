// Finding the pictures: the folder layouts the program may start in, as a table, and the real
// program started from folders other than the repository root.
#include "app/paths.h"
#include "support/process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each layout is built under a fresh temporary folder T:
//   T/work          the working directory, with data/ in it or not
//   T/usr/bin       the program's folder, unless it runs from the build folder
//   T/build         the build folder
//   P/../share/super-vorandel/data   the installed data folder beside the program's folder P
//   T/source/data   the build tree's data folder, present or not
enum Expect { EXPECT_GIVEN, EXPECT_WORKING, EXPECT_INSTALLED, EXPECT_BUILD_TREE, EXPECT_FALLBACK };

struct Layout {
    const char *name;
    bool given;
    bool workingData;
    bool workingDataIsFile; // a plain file called data, not a folder
    bool installedData;
    bool programInBuild;
    bool buildTreeData;
    Expect expect;
};

const Layout LAYOUTS[] = {
    {"GivenBeatsEverything", true, true, false, true, true, true, EXPECT_GIVEN},
    {"WorkingDirectoryFirst", false, true, false, true, true, true, EXPECT_WORKING},
    {"InstalledNextToBin", false, false, false, true, false, true, EXPECT_INSTALLED},
    {"InstalledBeatsBuildTree", false, false, false, true, true, true, EXPECT_INSTALLED},
    {"BuildTreeFromBuildFolder", false, false, false, false, true, true, EXPECT_BUILD_TREE},
    {"BuildTreeOnlyFromBuildFolder", false, false, false, false, false, true, EXPECT_FALLBACK},
    {"BuildTreeWithoutData", false, false, false, false, true, false, EXPECT_FALLBACK},
    {"FileCalledDataIsNoFolder", false, false, true, true, false, false, EXPECT_INSTALLED},
    {"NothingFound", false, false, false, false, false, false, EXPECT_FALLBACK},
};

class DataFolderSearch : public testing::TestWithParam<Layout> {
  protected:
    void SetUp() override { saved = fs::current_path(); }
    void TearDown() override { fs::current_path(saved); }
    fs::path saved;
};

TEST_P(DataFolderSearch, FindsTheFirstFolderThatExists) {
    const Layout &c = GetParam();
    const std::string root = makeTempDir();
    const std::string work = root + "/work";
    const std::string bin = root + "/usr/bin";
    const std::string build = root + "/build";
    const std::string buildData = root + "/source/data";
    const std::string given = root + "/given";
    fs::create_directories(work);
    fs::create_directories(bin);
    fs::create_directories(build);
    if (c.workingData) fs::create_directories(work + "/data");
    if (c.workingDataIsFile) writeFile(work + "/data", "not a folder");
    const std::string program = c.programInBuild ? build : bin;
    const std::string installed = program + "/../share/super-vorandel/data";
    if (c.installedData) fs::create_directories(installed);
    if (c.buildTreeData) fs::create_directories(buildData);
    fs::current_path(work);

    const DataSearch search = {c.given ? given.c_str() : nullptr, program,
                               "../share/super-vorandel/data", build, buildData};
    const std::string found = findDataFolder(search);
    switch (c.expect) {
    case EXPECT_GIVEN: EXPECT_EQ(found, given); break;
    // Relative, so the reader's messages name "data/..." as they always have.
    case EXPECT_WORKING: EXPECT_EQ(found, "data"); break;
    case EXPECT_INSTALLED: EXPECT_EQ(found, installed); break;
    case EXPECT_BUILD_TREE: EXPECT_EQ(found, buildData); break;
    case EXPECT_FALLBACK: EXPECT_EQ(found, "data"); break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, DataFolderSearch, testing::ValuesIn(LAYOUTS),
                         [](const testing::TestParamInfo<Layout> &info) {
                             return std::string(info.param.name);
                         });

// The program built here finds its pictures from its build folder or any other.
TEST(DataFolderProgram, RunsFromTheBuildFolderAndFromAnEmptyFolder) {
    for (const std::string &folder : {std::string(VORANDEL_BINARY_DIR), makeTempDir()}) {
        const ProcessResult run = runProcess({VORANDEL_PROGRAM, "--timedemo", "2"}, folder, 60);
        EXPECT_EQ(run.exitCode, 0) << folder << ": " << run.output << run.errors;
        EXPECT_EQ(run.output.rfind("2 frames in ", 0), 0u) << folder;
    }
}

// A copy of the program in a prefix of its own reads the pictures installed beside it, and a
// missing one is reported with the path it tried.
TEST(DataFolderProgram, InstalledCopyReadsItsOwnPicturesAndNamesAMissingOne) {
    const std::string prefix = makeTempDir();
    fs::create_directories(prefix + "/bin");
    const std::string program = prefix + "/bin/super-vorandel";
    fs::copy_file(VORANDEL_PROGRAM, program);
    const std::string data = prefix + "/share/super-vorandel/data";
    fs::create_directories(data);
    for (const fs::directory_entry &entry : fs::directory_iterator(VORANDEL_SOURCE_DIR "/data"))
        fs::copy_file(entry.path(), data + "/" + entry.path().filename().string());

    const ProcessResult run = runProcess({program, "--timedemo", "2"}, "/", 60);
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;

    fs::remove(data + "/sol.bmp");
    const ProcessResult missing = runProcess({program}, "/", 60);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.output,
              "File Not Found : " + prefix + "/bin/../share/super-vorandel/data/sol.bmp\n");
}

// --data wins over data/ in the working directory; an empty folder stops at the first picture.
TEST(DataFolderProgram, GivenFolderIsReadAndItsFirstMissingPictureNamed) {
    const std::string empty = makeTempDir();
    const ProcessResult run =
        runProcess({VORANDEL_PROGRAM, "--data", empty}, VORANDEL_SOURCE_DIR, 60);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "File Not Found : " + empty + "/mur.bmp\n");
    EXPECT_EQ(run.errors, "");

    const ProcessResult copy = runProcess(
        {VORANDEL_PROGRAM, "--data", VORANDEL_SOURCE_DIR "/data", "--timedemo", "1"}, empty, 60);
    EXPECT_EQ(copy.exitCode, 0) << copy.output;
}

} // namespace
