// Every change to the camera goes through nav/camera's functions: no other file of the program,
// nor of its tools, assigns the camera or one of its fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// `camera = ...`, `camera.x += ...`, `++camera.yaw`, `camera.z--`; not `==`.
const std::regex &cameraWrite() {
    static const std::regex write(
        R"((\bcamera(\s*\.\s*(x|y|z|yaw|pitch))?\s*([-+*/]?=(?!=)|\+\+|--))|)"
        R"(((\+\+|--)\s*camera\s*\.))");
    return write;
}

TEST(CameraWriters, OnlyTheCamerasOwnFileWritesIt) {
    const std::regex &write = cameraWrite();
    int filesRead = 0;
    for (const char *folder : {"app", "frame", "nav", "web", "tools"}) {
        for (const fs::directory_entry &entry :
             fs::recursive_directory_iterator(fs::path(VORANDEL_SOURCE_DIR) / folder)) {
            const fs::path &path = entry.path();
            if (path.extension() != ".cpp" && path.extension() != ".h") continue;
            if (path == fs::path(VORANDEL_SOURCE_DIR) / "nav" / "camera.cpp") continue;
            std::ifstream file(path);
            std::string line;
            for (int number = 1; std::getline(file, line); ++number)
                EXPECT_FALSE(std::regex_search(line, write))
                    << path << ":" << number << ": " << line;
            ++filesRead;
        }
    }
    EXPECT_GT(filesRead, 50);
}

// The pattern itself finds what it is meant to, so a pass above means something.
TEST(CameraWriters, ThePatternFindsEachKindOfWrite) {
    const std::regex &write = cameraWrite();
    for (const char *line : {"camera = start;", "    camera.x = 1;", "camera.yaw += 2;",
                             "++camera.pitch;", "camera.z--;", "camera . y -= 1;"})
        EXPECT_TRUE(std::regex_search(std::string(line), write)) << line;
    for (const char *line : {"if (camera.x == 0)", "placeCamera(camera);", "float y = camera.y;",
                             "const Camera &eye = camera;"})
        EXPECT_FALSE(std::regex_search(std::string(line), write)) << line;
}

} // namespace
