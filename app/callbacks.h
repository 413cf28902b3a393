// The program's GLUT callbacks, registered in one place.
#pragma once

// Display, idle, reshape, keyboard, special keys, mouse, motion and passive motion, in that order.
void registerCallbacks();
