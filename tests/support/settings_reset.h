// The settings as the program finds them at start: a test begins from there, whatever ran before.
#pragma once

// Every default, no --set, the usual file.
void resetSettings();
// The --set overrides forgotten, every value in force kept.
void forgetSettingOverrides();
