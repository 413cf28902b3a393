// Counts the frames GLUT really asks the window for, once the window's first exposure has passed.
#pragma once

extern int displaysSeen;

// Installs the counting display callback, lets the window's own first frames pass, starts at 0.
void countDisplaysFromNowOn();
