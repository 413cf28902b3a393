// The program's start-up after glutInit, shared by the program and the benchmark.
#pragma once

// Window, callbacks, menu, scene and GL state, in that order; ends the program if a picture
// cannot be loaded.
void startProgram();

// The fires at the torches and the wind under the roof: a device opens on a thread of its own
// when sound is wanted (audio.enabled, audio.volume above 0), never delaying the first frame.
void startSoundOfHall();
