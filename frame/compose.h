// One complete frame: the mirror pass, the translucent floor, the upright pass, then the swap.
#pragma once

void drawFrame();
