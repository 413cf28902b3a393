// The Windows bodies checked where they run, under Wine or on Windows: the settings' replace over
// an existing file, twice; a create-only picture file that refuses an existing one; folder
// identity; the program's own folder; the settings home. Prints one line per failed check and
// exits 1 on any; run in a fresh, empty folder given as its argument.
#include "app/folders.h"
#include "app/settings_disk.h"
#include "frame/picture_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <direct.h>
#include <string>

namespace {

int failures = 0;

void check(bool ok, const std::string &what) {
    if (ok) return;
    std::printf("FAILED: %s\n", what.c_str());
    ++failures;
}

std::string readAll(const std::string &path) {
    std::string text;
    if (FILE *file = std::fopen(path.c_str(), "rb")) {
        char buffer[256];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, got);
        std::fclose(file);
    }
    return text;
}

void writeAll(const std::string &path, const std::string &text) {
    FILE *file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// What a folder holds besides the files named: a temporary file left behind shows here.
int entriesIn(const std::string &folder) {
    std::string listing = folder + "\\*";
    int count = 0;
    struct _finddata_t found;
    const intptr_t search = _findfirst(listing.c_str(), &found);
    if (search == -1) return 0;
    do {
        if (std::strcmp(found.name, ".") != 0 && std::strcmp(found.name, "..") != 0) ++count;
    } while (_findnext(search, &found) == 0);
    _findclose(search);
    return count;
}

void checkReplace(const std::string &folder) {
    const std::string path = folder + "\\settings.ini";
    const std::string stem = folder + "\\.settings.ini";
    // Made, then replaced twice: rename over an existing file fails on Windows, the second
    // replace is the one that shows it.
    const char *texts[] = {"[display]\nvsync = on\n", "[display]\nvsync = off\n",
                           "[display]\nvsync = driver\n; kept\n"};
    for (const char *text : texts) {
        const std::string why = replaceFileWith(path, stem, text);
        check(why.empty(), "replace into " + path + ": " + why);
        check(readAll(path) == text, std::string("the file holds what was put: ") + text);
        check(entriesIn(folder) == 1, "no temporary file left beside the settings");
    }
    // A folder that is not there: a reason, and nothing made.
    const std::string missing = folder + "\\no-such-folder\\settings.ini";
    check(!replaceFileWith(missing, folder + "\\no-such-folder\\.settings.ini", "x").empty(),
          "a replace into a missing folder fails");
}

void checkCreateOnly(const std::string &folder) {
    const std::string path = folder + "\\picture.png";
    writeAll(path, "keep me");
    errno = 0;
    FILE *file = openPictureFile(path.c_str(), true);
    check(file == nullptr, "a create-only open of an existing file fails");
    check(errno == EEXIST, "with EEXIST, which the screenshot's next name waits for");
    if (file) std::fclose(file);
    check(readAll(path) == "keep me", "the existing file is untouched");
    const std::string fresh = folder + "\\fresh.png";
    file = openPictureFile(fresh.c_str(), true);
    check(file != nullptr, "a create-only open of a new file works");
    if (file) {
        std::fputs("new\n", file);
        std::fclose(file);
    }
    // Binary: no carriage return put before the line break.
    check(readAll(fresh) == "new\n", "the new file holds the bytes written");
    file = openPictureFile(path.c_str(), false);
    check(file != nullptr, "a plain open replaces");
    if (file) std::fclose(file);
    check(readAll(path).empty(), "and empties the old file");
}

void checkFolders(const std::string &folder) {
    const std::string a = folder + "\\a", b = folder + "\\b";
    _mkdir(a.c_str());
    _mkdir(b.c_str());
    check(sameFolder(a, a), "a folder is itself");
    check(sameFolder(a, a + "\\"), "with a trailing separator");
    check(sameFolder(a, b + "\\..\\a"), "through another folder and ..");
    check(sameFolder(a, folder + "/a"), "with forward slashes");
    check(!sameFolder(a, b), "two folders differ");
    check(!sameFolder(b, a), "either way round");
    check(!sameFolder(a, folder + "\\missing"), "a missing folder is no folder");
    writeAll(folder + "\\file", "");
    check(!sameFolder(folder + "\\file", folder + "\\file"), "a file is no folder");
}

void checkProgramFolder(const char *argv0) {
    const std::string own = executableFolder();
    check(!own.empty(), "the program's folder is known");
    const std::string program(argv0);
    const size_t slash = program.find_last_of("\\/");
    if (slash != std::string::npos)
        check(sameFolder(own, program.substr(0, slash)),
              "the program's folder is where it was started from: " + own);
}

void checkSettingsHome() {
    const char *appData = std::getenv("APPDATA");
    check(appData != nullptr &&
              usualSettingsPath() == std::string(appData) + "\\super-vorandel\\settings.ini",
          "the settings are in %APPDATA%\\super-vorandel: " + usualSettingsPath());
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: platform-check EMPTY-FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    check(entriesIn(folder) == 0, "the folder given is empty");
    _mkdir((folder + "\\replace").c_str());
    _mkdir((folder + "\\create").c_str());
    _mkdir((folder + "\\folders").c_str());
    checkReplace(folder + "\\replace");
    checkCreateOnly(folder + "\\create");
    checkFolders(folder + "\\folders");
    checkProgramFolder(argv[0]);
    checkSettingsHome();
    std::printf("%s\n", failures ? "platform checks FAILED" : "platform checks passed");
    return failures ? 1 : 0;
}
