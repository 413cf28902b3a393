// Where the program's pictures and font are: given, in the working folder, installed, or built.
#include "app/paths.h"

#include "assets/textures.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isFolder(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// "data" is a common folder name: one in the working directory counts only when it holds any of
// the program's pictures. One with some missing is still ours, and the loader names the first
// missing one.
bool holdsPictures(const std::string &folder) {
    for (int slot = 0; slot < TEX_COUNT; ++slot) {
        struct stat info;
        const std::string path = folder + "/" + textureFileName(static_cast<TextureSlot>(slot));
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return true;
    }
    return false;
}

// Two names for one folder (symbolic links, "..", trailing slashes) compare equal.
bool sameFolder(const std::string &a, const std::string &b) {
    struct stat first, second;
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string executableFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "";
    const std::string exe(path, static_cast<size_t>(length));
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "" : exe.substr(0, slash);
}

} // namespace

std::string findDataFolder(const DataSearch &search) {
    if (search.given) return search.given;
    if (holdsPictures(DATA_FOLDER_NAME)) return DATA_FOLDER_NAME;
    if (!search.executableDir.empty()) {
        const std::string installed = search.executableDir + "/" + search.installedDataFromBin;
        if (isFolder(installed)) return installed;
        if (sameFolder(search.executableDir, search.buildDir) && isFolder(search.buildDataDir))
            return search.buildDataDir;
    }
    return DATA_FOLDER_NAME;
}

DataSearch dataSearchFor(const char *given) {
    return {given, executableFolder(), VORANDEL_DATA_FROM_BIN, VORANDEL_BUILD_DIR,
            VORANDEL_BUILD_DATA_DIR};
}

void useDataFolder(const char *given) {
    setDataFolder(findDataFolder(dataSearchFor(given)).c_str());
}
