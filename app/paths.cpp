// Where the program's pictures and font are: given, in the working folder, installed, or built.
#include "app/paths.h"

#include "app/folders.h"
#include "assets/textures.h"
#include "text/language.h"

#include <sys/stat.h>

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

std::string findLocaleFolder(const DataSearch &search, const std::string &installedFromBin) {
    if (!search.executableDir.empty() && sameFolder(search.executableDir, search.buildDir))
        return search.buildDir + "/locale";
    return search.executableDir + "/" + installedFromBin;
}

void startLanguage() {
    setLocaleFolder(findLocaleFolder(dataSearchFor(nullptr), VORANDEL_LOCALE_FROM_BIN));
    chooseLanguage(languageOfWord("auto"));
}
