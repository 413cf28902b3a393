// The settings file's usual folder and its atomic replacement: the parts each system answers its
// own way (app/settings_disk.cpp, app/settings_disk_windows.cpp).
#pragma once

#include <string>

// Where the settings file is kept unless --settings says otherwise:
// $XDG_CONFIG_HOME/super-vorandel/settings.ini, or $HOME/.config/... when that is unset or empty;
// %APPDATA%\super-vorandel\settings.ini on Windows.
std::string usualSettingsPath();

// Puts text in place of the file at path (made when missing) through a temporary file whose name
// begins with temporaryStem, in the file's own folder: the file is whole at every moment and
// keeps its permissions. "" on success, else why not; nothing is left behind on failure.
std::string replaceFileWith(const std::string &path, const std::string &temporaryStem,
                            const std::string &text);
