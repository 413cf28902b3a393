// What the X server itself shows: the real pointer, the cursor, the swaps that reached a window,
// and a private X server for tests that must own the pointer.
#pragma once

#include <string>
#include <vector>

// Starts a private Xvfb (once per process, shared with the process's death-test children) and
// points DISPLAY at it. Call before the first window opens.
void usePrivateDisplay();

struct PointerPosition {
    int x, y; // root-window pixels; the program's window sits at the top-left corner
};
// Where the pointer really is (when this process has a GLUT window, after GLUT's requests ran).
PointerPosition queryPointer();

// RGB pixels of the screen as shown, rows top-down.
std::vector<unsigned char> grabScreen(int x, int y, int width, int height);

// The share of two equal-sized RGB pictures' pixels whose channels differ by more than 24 in sum.
double changedShare(const std::vector<unsigned char> &a, const std::vector<unsigned char> &b);

// True when the cursor on screen has no visible pixel.
bool cursorHidden();

// Counts the buffer swaps that reach the current GL window, from the damage they do to it.
void startCountingSwaps();
// Whole-window repaints since startCountingSwaps (the damaged area over the window's area).
double swapsCounted();
// The same for the window of another process, by its X window id; the count starts at 0 again
// with each call.
void startCountingRepaints(unsigned long window);
double repaintsCounted(int width, int height);
