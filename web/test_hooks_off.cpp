// The published page has no test hooks: the tick runs from the first frame.
#include "web/test_hooks.h"

int testHeldTicks() { return -1; }

void testSlowFrame() {}
