// The captions of the sounds drawn in a corner of the view, in the help's font and size, and
// the words the page's live region says of them.
#pragma once

#include <string>
#include <vector>

// Off at start (audio.captions).
void setCaptions(bool on);
bool captionsShown();
// One tick at `now` on the program clock: what was heard since the last, captioned for the
// listener at the camera. Whatever the volume, mute or device.
void updateCaptions(double now);
// The lines in force, the continuous sounds first.
const std::vector<std::string> &captionLines();
// The lines that came since the last call, joined as sentences ("Footsteps. Shot."), or "".
std::string newCaptionWords();
// Draws the lines over the frame at the bottom-left corner, as the help draws its text; leaves
// every GL state as it found it.
void drawCaptions();
