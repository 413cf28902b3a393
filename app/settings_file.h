// Where the settings are kept (a file read with inih here, the page's local storage in
// web/settings_file_page.cpp), the one loader that reads either with the same checks and messages,
// and a changed setting written back, keeping the person's other lines and comments.
#pragma once

#include "text/messages.h"

#include <string>
#include <vector>

// Where the file lives under $XDG_CONFIG_HOME (or $HOME/.config when that is unset).
constexpr const char *SETTINGS_FOLDER_NAME = PROGRAM_NAME;
constexpr const char *SETTINGS_FILE_NAME = "settings.ini";

// Every setting to its default, then the store, then the overrides. A bad line, an unknown key,
// a value out of range or a key given twice: one line on standard error naming the store, the
// line (where the store has lines) and the key, and the default kept for that key. A store that
// cannot be read: one line and the defaults. Nothing kept yet: nothing said.
void loadSettings();

// What a store holds, as the loader reads it.
struct StoredSetting {
    std::string name; // "section.key" as stored, known or not
    std::string value;
    int line; // where the store has lines, from 1; else 0
};
struct StoredSettings {
    // Not empty when the store is there but cannot be read: "PATH (why)" for a message that
    // begins "cannot read the settings ".
    std::string unreadable;
    std::vector<StoredSetting> settings; // in the store's order
    int badLine;                         // the first line that is no setting at all, or 0
};

// Platform bodies: app/settings_file.cpp (desktop), web/settings_file_page.cpp (page).
// --settings FILE; null goes back to the usual place.
void useSettingsFile(const char *path);
// The file's path (--settings, or $XDG_CONFIG_HOME/super-vorandel/settings.ini, or
// $HOME/.config/... when that is unset or empty, or %APPDATA%\super-vorandel\settings.ini on
// Windows), or what the page calls its store; messages and the panel name it.
std::string settingsFilePath();

// Writes this setting's line into the file, keeping every other line and comment: a temporary
// file in the same folder renamed over the old one; the folder is made when missing. On failure
// the old file is left whole, one line goes to standard error, and the same text is returned
// (empty on success).
std::string saveSetting(int id);

// Each store's own reading; nothing at all when nothing has been kept yet.
StoredSettings readSettingsStore();
// End of platform bodies.
