// The settings as the program finds them at start: a test begins from there, whatever ran before.
#include "support/settings_reset.h"

#include "app/settings.h"
#include "app/settings_file.h"

void resetSettings() {
    clearSettingOverrides();
    useSettingsFile(nullptr);
    setDefaultSettings();
}
