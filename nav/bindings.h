// Which keys do what: the walker's actions, key names, and the bindings in force.
#pragma once

#include <string>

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
    ACTION_COUNT
};
constexpr int NO_ACTION = -1;
constexpr int HELD_ACTION_COUNT = ACTION_LOOK_DOWN + 1;
constexpr int MAX_KEYS_PER_ACTION = 8;

// A key as GLUT reports it: a character, or one of the special keys (arrows, Home, ...).
struct KeyCode {
    bool special;
    int key;
};

// "Up", "PageDown", "Space", ... (any case) or a single character; false for anything else.
bool parseKeyName(const std::string &name, KeyCode *code);

// Binds an action to comma-separated key names ("Up, w"). A letter answers in both cases (shift
// may change between a press and its release), except fire's: it has only ever answered as
// typed. False, and the binding unchanged, when a name is not a key or there are too many.
bool bindActionKeys(int action, const std::string &names);
// The action a key does, or NO_ACTION. Until bound otherwise, the program's own keys. *slot,
// when asked for, tells which of the action's keys it is (below MAX_KEYS_PER_ACTION).
int actionForKey(bool special, int key, int *slot = nullptr);
// The keys of an action as help shows them: "Up", "W", "Up W".
std::string actionKeysLabel(int action);
