// The settings in the browser: the page has no settings file, so the defaults and the --set
// options of the address hold for the page's life, and a change in the panel is not kept.
#include "app/settings_file.h"

#include "app/settings.h"

#include <cstdio>

namespace {

constexpr const char *NOT_KEPT =
    "the page keeps no settings file: this change lasts until it reloads";

} // namespace

void useSettingsFile(const char *) {}

std::string settingsFilePath() { return "(none in the browser)"; }

std::string defaultSettingsPath() { return settingsFilePath(); }

void loadSettings() {
    setDefaultSettings();
    applySettingOverrides();
}

void resetSettings() {
    clearSettingOverrides();
    setDefaultSettings();
}

std::string saveSetting(int) {
    fprintf(stderr, "super-vorandel: %s\n", NOT_KEPT);
    return NOT_KEPT;
}
