// Finding the pictures: the folder layouts the program may start in, as a table, and the real
// program started from folders other than the repository root.
#include "app/paths.h"
#include "support/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each layout is built under a fresh temporary folder T:
//   T/work          the working directory, with something called data in it or not
//   T/usr/games     the program's folder, unless it runs from the build folder
//   T/build         the build folder
//   P/../share/games/super-vorandel   the installed data folder beside the program's folder P
//   T/source/data   the build tree's data folder, present or not
enum Expect { EXPECT_GIVEN, EXPECT_WORKING, EXPECT_INSTALLED, EXPECT_BUILD_TREE, EXPECT_FALLBACK };

// What the working directory's data is: nothing, a folder of someone else's files, a folder
// with the program's first picture, one with only a later picture, a plain file, or a folder
// where a picture's name is a folder.
enum WorkingData {
    NO_DATA,
    UNRELATED_DATA,
    PICTURES,
    LATER_PICTURE_ONLY,
    DATA_IS_FILE,
    PICTURE_NAME_IS_FOLDER
};

struct Layout {
    const char *name;
    bool given;
    WorkingData workingData;
    bool installedData;
    bool programInBuild;
    bool buildTreeData;
    Expect expect;
};

const Layout LAYOUTS[] = {
    {"GivenBeatsEverything", true, PICTURES, true, true, true, EXPECT_GIVEN},
    {"WorkingPicturesFirst", false, PICTURES, true, true, true, EXPECT_WORKING},
    {"UnrelatedDataGivesWayToInstalled", false, UNRELATED_DATA, true, false, false,
     EXPECT_INSTALLED},
    {"UnrelatedDataGivesWayToBuildTree", false, UNRELATED_DATA, false, true, true,
     EXPECT_BUILD_TREE},
    {"UnrelatedDataAndNothingElse", false, UNRELATED_DATA, false, false, false, EXPECT_FALLBACK},
    {"SomePicturesMissingIsStillOurs", false, LATER_PICTURE_ONLY, true, true, true, EXPECT_WORKING},
    {"PictureMustBeAFile", false, PICTURE_NAME_IS_FOLDER, true, false, false, EXPECT_INSTALLED},
    {"InstalledNextToBin", false, NO_DATA, true, false, true, EXPECT_INSTALLED},
    {"InstalledBeatsBuildTree", false, NO_DATA, true, true, true, EXPECT_INSTALLED},
    {"BuildTreeFromBuildFolder", false, NO_DATA, false, true, true, EXPECT_BUILD_TREE},
    {"BuildTreeOnlyFromBuildFolder", false, NO_DATA, false, false, true, EXPECT_FALLBACK},
    {"BuildTreeWithoutData", false, NO_DATA, false, true, false, EXPECT_FALLBACK},
    {"FileCalledDataIsNoFolder", false, DATA_IS_FILE, true, false, false, EXPECT_INSTALLED},
    {"NothingFound", false, NO_DATA, false, false, false, EXPECT_FALLBACK},
};

void makeWorkingData(const std::string &work, WorkingData kind) {
    const std::string data = work + "/data";
    switch (kind) {
    case NO_DATA: break;
    case UNRELATED_DATA:
        fs::create_directories(data);
        writeFile(data + "/results.csv", "run,score\n1,3\n");
        break;
    case PICTURES:
        fs::create_directories(data);
        writeFile(data + "/mur.bmp", "BM");
        break;
    case DATA_IS_FILE: writeFile(data, "not a folder"); break;
    case LATER_PICTURE_ONLY:
        fs::create_directories(data);
        writeFile(data + "/cloud2.bmp", "BM");
        break;
    case PICTURE_NAME_IS_FOLDER: fs::create_directories(data + "/mur.bmp"); break;
    }
}

class DataFolderSearch : public testing::TestWithParam<Layout> {
  protected:
    void SetUp() override { saved = fs::current_path(); }
    void TearDown() override { fs::current_path(saved); }
    fs::path saved;
};

TEST_P(DataFolderSearch, FindsTheFirstFolderThatQualifies) {
    const Layout &c = GetParam();
    const std::string root = makeTempDir();
    const std::string work = root + "/work";
    const std::string games = root + "/usr/games";
    const std::string build = root + "/build";
    const std::string buildData = root + "/source/data";
    const std::string given = root + "/given";
    fs::create_directories(work);
    fs::create_directories(games);
    fs::create_directories(build);
    makeWorkingData(work, c.workingData);
    const std::string program = c.programInBuild ? build : games;
    const std::string installed = program + "/../share/games/super-vorandel";
    if (c.installedData) fs::create_directories(installed);
    if (c.buildTreeData) fs::create_directories(buildData);
    fs::current_path(work);

    const DataSearch search = {c.given ? given.c_str() : nullptr, program,
                               "../share/games/super-vorandel", build, buildData};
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

// The repository's pictures and font copied into a folder, but for the files named.
void copyPictures(const std::string &folder, const std::vector<std::string> &leftOut) {
    fs::create_directories(folder);
    for (const fs::directory_entry &entry : fs::directory_iterator(VORANDEL_SOURCE_DIR "/data")) {
        const std::string name = entry.path().filename().string();
        if (std::find(leftOut.begin(), leftOut.end(), name) == leftOut.end())
            fs::copy_file(entry.path(), folder + "/" + name);
    }
}

// The program built here finds its pictures from its build folder or any other.
TEST(DataFolderProgram, RunsFromTheBuildFolderAndFromAnEmptyFolder) {
    for (const std::string &folder : {std::string(VORANDEL_BINARY_DIR), makeTempDir()}) {
        const ProcessResult run = runProcess({VORANDEL_PROGRAM, "--timedemo", "2"}, folder, 60);
        EXPECT_EQ(run.exitCode, 0) << folder << ": " << run.output << run.errors;
        EXPECT_EQ(run.output.rfind("2 frames in ", 0), 0u) << folder;
    }
}

// A copy of the program installed in a prefix of its own, as the package lays it out.
std::string installCopy() {
    const std::string prefix = makeTempDir();
    fs::create_directories(prefix + "/games");
    fs::copy_file(VORANDEL_PROGRAM, prefix + "/games/super-vorandel");
    copyPictures(prefix + "/share/games/super-vorandel", {});
    return prefix;
}

// A copy of the program in a prefix of its own reads the pictures installed beside it, and a
// missing one is reported with the path it tried.
TEST(DataFolderProgram, InstalledCopyReadsItsOwnPicturesAndNamesAMissingOne) {
    const std::string prefix = installCopy();
    const std::string program = prefix + "/games/super-vorandel";
    const ProcessResult run = runProcess({program, "--timedemo", "2"}, "/", 60);
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;

    fs::remove(prefix + "/share/games/super-vorandel/sol.bmp");
    const ProcessResult missing = runProcess({program}, "/", 60);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.output,
              "File Not Found : " + prefix + "/games/../share/games/super-vorandel/sol.bmp\n");
}

// Started where data/ is someone else's folder, the installed program still finds its own
// pictures; where data/ holds the program's pictures, those are read, even with one missing (the
// reader's message shows which folder was used, named as it always was).
TEST(DataFolderProgram, WorkingDataCountsOnlyWhenItHoldsThePictures) {
    const std::string program = installCopy() + "/games/super-vorandel";

    const std::string unrelated = makeTempDir();
    fs::create_directories(unrelated + "/data");
    writeFile(unrelated + "/data/results.csv", "run,score\n1,3\n");
    const ProcessResult run = runProcess({program, "--timedemo", "2"}, unrelated, 60);
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(run.output.rfind("2 frames in ", 0), 0u) << run.output;

    const std::string pictures = makeTempDir();
    copyPictures(pictures + "/data", {"sol.bmp"});
    const ProcessResult own = runProcess({program}, pictures, 60);
    EXPECT_EQ(own.exitCode, 1);
    EXPECT_EQ(own.output, "File Not Found : data/sol.bmp\n");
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
