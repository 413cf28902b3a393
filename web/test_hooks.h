// What the page's tests may ask of the walk (web/test_hooks.cpp), linked into the test pages
// only; the published page links web/test_hooks_off.cpp instead.
#pragma once

// Ticks to run before the first frame and then hold, so pictures can be compared at a known
// tick; -1: the tick runs every frame.
int testHeldTicks();
// A test's page may make every frame take longer, to see the pixel ratio follow; elsewhere
// nothing.
void testSlowFrame();
