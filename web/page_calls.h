// Every call the program makes into its page, declared once: web/page_calls.js defines each under
// the same name (web/xr.js those of the headset) and goes into the link (--js-library), so a name
// changed on either side alone is an undefined symbol that fails the link. Strings are UTF-8;
// pixels are in the program's memory.
#pragma once

extern "C" {

// Performance marks on the page's timeline (start-up time, tools/web-bench).
void page_mark(const char *name);

// Window and loop.
// Frames to time back to back once the page has settled (?bench=N, tools/web-bench); 0: none.
int page_benchFrames(void);
// The screen's size in CSS pixels.
int page_screenWidth(void);
int page_screenHeight(void);
// The browser gives the page no WebGL 2: the page says so when the walk ends.
void page_noWebGl(void);
// refused: the browser would give no context without a major performance caveat. The page says
// the walk may be slow when it was refused, or when the renderer draws in software.
void page_checkRenderer(int refused);
// The context is gone until the browser gives it back; the page says so meanwhile.
void page_contextLost(void);
void page_contextRestored(void);
// The whole page on the screen, or back; the page fills the window where the browser refuses.
void page_fullScreen(void);
// Whether the page is in full screen or filled (1) or not (0); back out of either.
int page_fullScreenOn(void);
void page_leaveFullScreen(void);

// Input.
// The canvas's cursor: shown or hidden.
void page_showCursor(int shown);
// The browser's Escape let the captured pointer go; the page says how to take it again.
void page_pointerFreed(void);
// The browser's gamepad at index, if it is connected with the standard mapping (1; else 0): its
// sticks' axes into sticks (left x, left y, right x, right y, y growing downwards) and a bit per
// button of the standard mapping's order pressed (the triggers past half-way) into *buttons.
// Index 0 reads the browser's list afresh; the others read the same list.
int page_readPad(int index, double *sticks, unsigned *buttons);

// The menu: an entry the page calls back with web_glutMenuChoice(value), and the menu shown at
// a place of the page's, in CSS pixels.
void page_addMenuEntry(const char *label, int value);
void page_showMenu(long x, long y);

// The view, X,Y,Z,YAW,PITCH, as the address's #view=, replacing the address (no new history).
void page_keepView(const char *view);

// F12: width x height RGBA pixels, rows bottom-up, offered as a PNG download named name, with
// view in a text chunk under keyword (as the desktop's screenshots carry it).
void page_offerPicture(const char *name, int width, int height, const unsigned char *rgba,
                       const char *keyword, const char *view);

// The settings in the page's local storage, one entry per setting.
// The entry stored under key, or with a null key the name of the storage's index-th entry:
// copied into text (at most size bytes with its end), its length returned; -1: no such entry (or
// past the last); -2: the browser refuses the page its storage.
int page_readStorage(const char *key, int index, char *text, int size);
// Stores value under key; on a refusal, the browser's reason in why (at most size bytes), else
// why is left as it was.
void page_storeSetting(const char *key, const char *value, char *why, int size);

// 1 when the browser reports prefers-reduced-motion: reduce, else 0.
int page_prefersReducedMotion(void);

// Assistive technology: a change of mode said through the page's live region.
void page_announce(const char *text);

// A line the program says, on the page's notice line (its console is out of sight).
void page_notice(const char *text);

// The language (web/text.js). The first of ours among navigator.languages, as text/language's
// Language (0 English, 1 French, 2 German, 3 Spanish).
int page_browserLanguage(void);
// The page's texts and its document's lang in the language of this code ("en", "fr", ...).
void page_useLanguage(const char *code);
// The chosen language's translation of text (under context, or none when null), copied into
// translated (at most size bytes with its end); its length, -1 where there is none, or -2 while
// the language's catalogue is still on its way.
int page_translate(const char *context, const char *text, char *translated, int size);

// The headset (web/xr.js). Shows the Enter VR button if the browser offers an immersive session;
// each of its frames is written into frame (web/xr.cpp's layout) before web_xrFrame is called,
// drawn with the depth range near .. far.
void page_xrOffer(float *frame, double nearPlane, double farPlane);
// Ends the session, if one is on; walkEnds: the program ends too, and hears nothing more.
void page_xrEnd(int walkEnds);

// For the page's tests only (web/test_hooks.cpp): ticks to run before the first frame and then
// hold (?ticks=N); -1: the walk runs.
int page_heldTicks(void);

} // extern "C"
