// The page's address keeps the view (#view=X,Y,Z,YAW,PITCH), so that a reload or a shared link
// starts there (web/load.js hands it to the program as --view).
#pragma once

// Once a frame: a view moved from where the walk started goes to the address, at most four times
// a second, replacing the address rather than adding to the history.
void keepViewInAddress();
