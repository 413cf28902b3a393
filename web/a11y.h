// What assistive technology hears of the walk, and which keys the page keeps for its controls.
#pragma once

// Says each change of mode since the last frame (walk or ghost, the help, the settings panel),
// and each new caption while they are on, through the page's live region; the first call only
// notes how things stand.
void announceModeChanges();
