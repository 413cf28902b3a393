// What each setting does once its value is in force: one row per setting, which start-up, the
// panel, --set and the page all go through. Each sets its state to the value, never flips it.
#pragma once

// Each action's keys: those set for it, or else the layout's (also for --help).
void applyKeySettings();
// Each pad action's buttons, as set (also for --help).
void applyPadButtonSettings();
// interface.language in force (also for --help): its language, or the environment's for auto.
void applyLanguageSetting();
// Every setting's effect, after the window and GL state are up. With every setting at its
// default no GL or GLX call is made, so the program starts exactly as without settings.
void applySettingsAtStart();
// After the panel has changed the setting: its effect at once (walk.start waits for the next
// start).
void applySettingChange(int id);
// The settings whose state a key, the menu or the window manager may have changed (full screen,
// the mouse's sense) take the live state as their value, unsaved, so the panel shows what is on
// screen and one change always changes it.
void mirrorLiveSettings();
