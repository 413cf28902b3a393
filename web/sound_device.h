// The page's sound device: Emscripten's OpenAL over Web Audio, opened at the first click, touch
// or key (browsers refuse sound before), paused while the tab is hidden.
#pragma once

// A click, a touch or a key: within its event the browser lets the page start its sound.
void noteSoundGesture();
// The tab hidden or shown again: sound pauses and resumes, with nothing kept to play late.
void pauseSoundWhileHidden(bool hidden);
