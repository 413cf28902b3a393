// The settings in the browser: kept in the page's local storage, one entry per setting named
// super-vorandel.SECTION.KEY holding the value as the desktop's file would. Read at start-up
// with the desktop's checks and messages; each change in the panel is written at once.
#include "app/settings_file.h"

#include "app/settings.h"
#include "web/page_calls.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char *PROGRAM = "super-vorandel";
constexpr const char *STORE = "the browser's local storage";
constexpr const char *PREFIX = "super-vorandel.";

enum Stored { STORED, NOT_STORED, NO_STORAGE };

// The stored value of a setting; NO_STORAGE when the browser refuses the page its storage
// (storage turned off, some private windows).
Stored storedValue(const std::string &name, std::string *value) {
    char buffer[1024];
    const int length = page_storedSetting(name.c_str(), buffer, static_cast<int>(sizeof buffer));
    if (length < 0) return length == -1 ? NOT_STORED : NO_STORAGE;
    *value = buffer;
    return STORED;
}

// Entries of ours the table does not know: a setting of another version, or a typing error.
void warnUnknownEntries() { page_warnUnknownSettings(PREFIX, PROGRAM, STORE); }

std::string defaultWords(int id) {
    return settingInfo(id).type == TYPE_KEYS ? "the layout's keys" : settingInfo(id).defaultText;
}

void readStore() {
    page_forgetSettingNames();
    for (int id = 0; id < SETTING_COUNT; ++id) {
        const std::string name = settingName(id);
        const std::string key = PREFIX + name;
        page_knowSettingName(key.c_str());
        std::string value;
        const Stored stored = storedValue(key, &value);
        if (stored == NO_STORAGE) {
            fprintf(stderr, "%s: cannot read the settings in %s; using the defaults\n", PROGRAM,
                    STORE);
            setDefaultSettings();
            return;
        }
        if (stored == NOT_STORED) continue;
        std::string canonical, why;
        if (checkSettingValue(id, value, &canonical, &why)) {
            setSettingText(id, canonical);
            continue;
        }
        fprintf(stderr, "%s: %s: %s = %s %s; keeping %s\n", PROGRAM, STORE, name.c_str(),
                value.c_str(), why.c_str(), defaultWords(id).c_str());
        setSettingText(id, settingInfo(id).defaultText);
    }
    warnUnknownEntries();
}

} // namespace

// The page has one store; a file named on its address means nothing here.
void useSettingsFile(const char *) {}

std::string settingsFilePath() { return STORE; }

std::string defaultSettingsPath() { return settingsFilePath(); }

void loadSettings() {
    setDefaultSettings();
    readStore();
    applySettingOverrides();
}

void resetSettings() {
    clearSettingOverrides();
    setDefaultSettings();
}

std::string saveSetting(int id) {
    const std::string key = PREFIX + settingName(id);
    const std::string value = settingText(id);
    char why[256] = "";
    page_storeSetting(key.c_str(), value.c_str(), why, static_cast<int>(sizeof why));
    if (!why[0]) return "";
    const std::string message = std::string("cannot save the settings to ") + STORE + ": " + why;
    fprintf(stderr, "%s: %s\n", PROGRAM, message.c_str());
    return message;
}
