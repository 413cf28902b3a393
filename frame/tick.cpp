// The animation tick: exhibits turn, flames advance, the shot flies, clouds scroll.
#include "frame/tick.h"

int exhibitAngle = 0;
int flameFrame = 0;
float cloudOffset1;
float cloudOffset2;
