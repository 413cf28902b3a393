// The program's own folder and folder identity: the parts of the data search each system answers
// its own way (app/folders.cpp, app/folders_windows.cpp).
#pragma once

#include <string>

// The folder holding the running program, or "" when it cannot be told.
std::string executableFolder();
// Whether two names are one folder (links, "..", trailing slashes); false when either is missing.
bool sameFolder(const std::string &a, const std::string &b);
