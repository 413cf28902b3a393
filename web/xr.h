// A headset in the page: an immersive session's frames drawn as one view per eye from the
// walker's place, the head moving and turning on top of it (web/xr.js is the page's side).
#pragma once

// Once the window exists: the page shows its Enter VR button where the browser offers a session.
void offerHeadset();
// Whether a session is on.
bool headsetOn();
// Ends the session, if one is on: the walk ends (walkEnds), or the context is lost.
void endHeadset(bool walkEnds);
