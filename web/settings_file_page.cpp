// The settings in the browser: kept in the page's local storage, one entry per setting named
// super-vorandel.SECTION.KEY holding the value as the desktop's file would. The loader reads it
// with the desktop's checks and messages; each change in the panel is written at once.
#include "app/settings_file.h"

#include "app/settings.h"
#include "text/language.h"
#include "text/messages.h"
#include "web/page_calls.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char *STORE = "the browser's local storage";
// Each entry's name begins with the program's and a dot.
const std::string PREFIX = std::string(PROGRAM_NAME) + ".";
constexpr int TEXT_SIZE = 1024;

// What a read of the storage gave: the text, nothing there, or a refusal (storage turned off,
// some private windows).
enum Stored { STORED, NOT_STORED, NO_STORAGE };

// The value stored under key, or with a null key the storage's index-th key (NOT_STORED past
// the last).
Stored readStorage(const char *key, int index, std::string *text) {
    char buffer[TEXT_SIZE];
    const int length = page_readStorage(key, index, buffer, TEXT_SIZE);
    if (length < 0) return length == -1 ? NOT_STORED : NO_STORAGE;
    *text = buffer;
    return STORED;
}

// Settings whose value, until the person stores one, is what the browser says the person
// prefers.
struct BrowserDefault {
    const char *name;
    int (*prefers)(void); // 1: the value below
    const char *value;
};
const BrowserDefault BROWSER_DEFAULTS[] = {
    {"motion.reduced", page_prefersReducedMotion, "true"},
};

} // namespace

// The page has one store; a file named on its address means nothing here.
void useSettingsFile(const char *) {}

std::string settingsFilePath() { return STORE; }

// The table's settings in its order (where one is not stored, what the browser prefers for it),
// then entries of ours it does not know (a setting of another version, or a typing error), for
// the loader to name.
StoredSettings readSettingsStore() {
    StoredSettings stored{};
    const StoredSettings refused = {std::string("in ") + STORE, {}, 0};
    for (int id = 0; id < SETTING_COUNT; ++id) {
        const std::string name = settingName(id);
        std::string value;
        const Stored got = readStorage((PREFIX + name).c_str(), 0, &value);
        if (got == NO_STORAGE) return refused;
        if (got == STORED) stored.settings.push_back({name, value, 0});
        if (got != NOT_STORED) continue;
        for (const BrowserDefault &d : BROWSER_DEFAULTS)
            if (name == d.name && d.prefers()) stored.settings.push_back({name, d.value, 0});
    }
    std::string key;
    for (int index = 0;; ++index) {
        const Stored got = readStorage(nullptr, index, &key);
        if (got == NO_STORAGE) return refused;
        if (got == NOT_STORED) break;
        if (key.rfind(PREFIX, 0) != 0) continue;
        const std::string name = key.substr(PREFIX.size());
        if (findSetting(name) < 0) stored.settings.push_back({name, "", 0});
    }
    return stored;
}

std::string saveSetting(int id) {
    const std::string key = PREFIX + settingName(id);
    const std::string value = settingText(id);
    char why[256] = "";
    page_storeSetting(key.c_str(), value.c_str(), why, static_cast<int>(sizeof why));
    if (!why[0]) return "";
    const std::string what = formatText(_("cannot save the settings to %s"), STORE);
    sayMessage(what, why);
    return messageWords(what, why);
}
