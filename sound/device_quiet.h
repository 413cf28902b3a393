// Keeping the sound libraries' own lines off the console: OpenAL Soft's log everywhere, ALSA's on
// Linux (sound/device_quiet.cpp, sound/device_quiet_windows.cpp).
#pragma once

// OpenAL Soft reads its log level once, at its first call: call this before that. A log asked for
// into a file is left as asked.
void quietSoundLibraries();
