// What the settings change outside the walker: projection, help text size, animation pace,
// vsync and full screen, at start and whenever the panel changes one.
#pragma once

// Each action's keys: those set for it, or else the layout's (also for --help).
void applyKeySettings();
// After the window and GL state are up. With every setting at its default no GL or GLX call is
// made, so the program starts exactly as without settings.
void applySettingsAtStart();
// After the panel has changed the setting: its effect at once.
void applySettingChange(int id);
