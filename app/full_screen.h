// Full screen: the one owner of the window's state, set on or off, never flipped blindly.
#pragma once

// On or off; nothing happens when the window already is in that state. GLUT carries the change
// out when it next handles events, and calls reshape.
void setFullScreen(bool on);
// Whether the window is in full screen, as GLUT last carried it out.
bool fullScreen();
