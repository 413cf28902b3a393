// Which keys do what: the walker's actions, key names, the layouts' keys, and the bindings in
// force. The one place that knows key names.
#pragma once

#include <string>
#include <vector>

// In the order of the keys.ACTION settings. The moving actions come first: in walk mode and in
// smooth ghost motion they are held rather than pressed.
enum Action {
    ACTION_FORWARD,
    ACTION_BACK,
    ACTION_TURN_LEFT,
    ACTION_TURN_RIGHT,
    ACTION_STEP_LEFT,
    ACTION_STEP_RIGHT,
    ACTION_LOOK_UP,
    ACTION_LOOK_DOWN,
    ACTION_INVERT_MOUSE,
    ACTION_FIRE,
    ACTION_MODE,
    ACTION_MUTE,
    ACTION_COUNT
};
constexpr int NO_ACTION = -1;
constexpr int HELD_ACTION_COUNT = ACTION_LOOK_DOWN + 1;
constexpr int MAX_KEYS_PER_ACTION = 8;

// The keys of each layout, in the order of keys.layout's words.
enum KeyLayout { LAYOUT_PROGRAM, LAYOUT_QWERTY, LAYOUT_AZERTY, LAYOUT_COUNT };
// A layout's keys for an action as key names ("Up, w").
const char *layoutKeys(int layout, int action);

// A key as GLUT reports it: a character, or one of the special keys (arrows, Home, ...).
struct KeyCode {
    bool special;
    int key;
};

struct KeyList {
    int count;
    KeyCode keys[MAX_KEYS_PER_ACTION];
};

// Comma-separated key names ("Up, w"): "Up", "PageDown", "Space", ... in any case, or single
// characters. Empty text is an empty list. False with the reason in *why ("names no key: F13",
// "has an empty key name", "has more than 8 keys").
bool parseKeyList(const std::string &names, KeyList *list, std::string *why);
// The list as a file holds it: names spelt as above ("Up", "Space"), characters as typed.
std::string keyListText(const KeyList &list);

// Binds an action to comma-separated key names. A letter answers in both cases (shift may change
// between a press and its release), except fire's: it has only ever answered as typed. False,
// and the binding unchanged, when the names are not a list of keys.
bool bindActionKeys(int action, const std::string &names);
// The action a key does, or NO_ACTION. Until bound otherwise, the program's own keys. *slot,
// when asked for, tells which of the action's keys it is (below MAX_KEYS_PER_ACTION).
int actionForKey(bool special, int key, int *slot = nullptr);
// The action other than `action` that a key given to `action` would be shared with: a press
// that one of them answers to would reach the other too (a letter answers in both cases but for
// fire). NO_ACTION when the key is free.
int actionSharingKey(int action, bool special, int key);
// The keys of an action as help shows them: "Up", "W", "Up W".
std::string actionKeysLabel(int action);

// The name a file gives a key as GLUT reports it ("Up", "w"); empty for a key with none (F5,
// Escape, the comma that separates names).
std::string keyNameOf(bool special, int key);
// Key names as people read them: "Up, w" shows as "Up, W"; text that names no keys as it is.
std::string keyNamesLabel(const std::string &names);

// The text without spaces, tabs or line ends around it, as key names and settings are read.
std::string trimSpace(const std::string &text);
// The names of a comma-separated list, each trimmed as above: none for empty text, and an empty
// one where two commas meet (or one ends the list), for the reader to refuse.
std::vector<std::string> splitNames(const std::string &names);
