// GLUT's input on the page (web/glut_input.cpp): the keys, the mouse and the captured pointer.
#pragma once

// Hands the browser's key and mouse events on to the program's callbacks, from now on.
void listenForInput();
// The walk has ended: the page lets the pointer go if it holds it.
void letPointerGo();
// The cursor the program last set (GLUT_CURSOR_*).
int currentCursor();
