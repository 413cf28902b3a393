// The settings as the program finds them at start: a test begins from there, whatever ran before.
#include "support/settings_reset.h"

#include "app/settings.h"
#include "app/settings_file.h"

#include <string>
#include <vector>

void resetSettings() {
    resetSettingsState();
    useSettingsFile(nullptr);
}

void forgetSettingOverrides() {
    std::vector<std::string> inForce;
    for (int id = 0; id < SETTING_COUNT; ++id)
        inForce.push_back(settingText(id));
    resetSettingsState();
    for (int id = 0; id < SETTING_COUNT; ++id)
        setSettingText(id, inForce[static_cast<size_t>(id)]);
}
