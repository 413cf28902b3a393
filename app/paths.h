// Where the program's pictures and font are: given, in the working folder, installed, or built.
#pragma once

#include <string>

// Name of the data folder looked for in the working directory.
constexpr const char *DATA_FOLDER_NAME = "data";

// What the search looks at; every folder absolute or relative to the working directory.
struct DataSearch {
    const char *given;                // --data DIR, or null
    std::string executableDir;        // folder holding the running program
    std::string installedDataFromBin; // installed data folder relative to the program's folder
    std::string buildDir;             // the build folder the program was built in
    std::string buildDataDir;         // the data folder of that build's tree
};

// The first of: the given folder; data/ in the working directory when it holds any of the
// program's pictures (as the relative "data", so messages read as they always did); the installed
// data folder found from the program's own folder; the build tree's data/ when the program runs
// from its build folder; else "data", whose missing pictures the loader reports.
std::string findDataFolder(const DataSearch &search);

// The search for this program: its own location from /proc/self/exe and the folders it was
// built with.
DataSearch dataSearchFor(const char *given);

// Finds the data folder for this program and has the pictures read from it.
void useDataFolder(const char *given);

// The catalogues of translations: share/locale found from the program's own folder as the data
// folder is, or the build's locale/ when it runs from its build folder.
std::string findLocaleFolder(const DataSearch &search, const std::string &installedFromBin);
// Before anything is said: the catalogues' folder, and the environment's language.
void startLanguage();
