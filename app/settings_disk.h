// The settings file's usual folder and its atomic replacement: the parts each system answers its
// own way (app/settings_disk.cpp, app/settings_disk_windows.cpp).
#pragma once

#include <string>

// The folder the program's settings folder goes in: $XDG_CONFIG_HOME, or $HOME/.config when that
// is unset or empty; %APPDATA% on Windows.
std::string settingsHome();

// Puts text in place of the file at path (made when missing) through a temporary file whose name
// begins with temporaryStem, in the file's own folder: the file is whole at every moment and
// keeps its permissions. "" on success, else why not; nothing is left behind on failure.
std::string replaceFileWith(const std::string &path, const std::string &temporaryStem,
                            const std::string &text);
