// The settings file: read with inih, each problem named in one line, and a changed setting
// written back into it atomically, keeping the person's other lines and comments.
#pragma once

#include <string>

// Where the file lives under $XDG_CONFIG_HOME (or $HOME/.config when that is unset).
constexpr const char *SETTINGS_FOLDER_NAME = "super-vorandel";
constexpr const char *SETTINGS_FILE_NAME = "settings.ini";

// --settings FILE; null goes back to the usual place.
void useSettingsFile(const char *path);
std::string settingsFilePath();
// $XDG_CONFIG_HOME/super-vorandel/settings.ini, or $HOME/.config/... when it is unset or empty.
std::string defaultSettingsPath();

// Every setting to its default, then the file, then the overrides. A bad line, an unknown key,
// a value out of range or a key given twice: one line on standard error naming the file, the
// line and the key, and the default kept for that key. An unreadable file: one line and the
// defaults. A missing file: nothing said.
void loadSettings();
// The defaults, no overrides, the usual file: the program as it starts.
void resetSettings();

// Writes this setting's line into the file, keeping every other line and comment: a temporary
// file in the same folder renamed over the old one; the folder is made when missing. On failure
// the old file is left whole, one line goes to standard error, and the same text is returned
// (empty on success).
std::string saveSetting(int id);
