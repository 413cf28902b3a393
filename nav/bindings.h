// Which keys do what: key names, the keys bound to each command, and the lookups. The one place
// that knows key names.
#pragma once

#include "nav/commands.h"

#include <string>
#include <vector>

constexpr int MAX_KEYS_PER_COMMAND = 8;

// A layout's keys for a command as key names ("Up, w").
const char *layoutKeys(int layout, int command);

// A key as GLUT reports it: a character, or one of the special keys (arrows, Home, ...).
struct KeyCode {
    bool special;
    int key;
};

struct KeyList {
    int count;
    KeyCode keys[MAX_KEYS_PER_COMMAND];
};

// Comma-separated key names ("Up, w"): "Up", "PageDown", "Space", ... in any case, or single
// characters. Empty text is an empty list. False with the reason in *why ("names no key: F13",
// "has an empty key name", "has more than 8 keys").
bool parseKeyList(const std::string &names, KeyList *list, std::string *why);
// The list as a file holds it: names spelt as above ("Up", "Space"), characters as typed.
std::string keyListText(const KeyList &list);

// Binds a command to comma-separated key names. A letter answers in both cases (shift may change
// between a press and its release), except fire's: it has only ever answered as typed. False,
// and the binding unchanged, when the names are not a list of keys.
bool bindCommandKeys(int command, const std::string &names);
// The command a key does, or NO_COMMAND. Until bound otherwise, the program's own keys. *slot,
// when asked for, tells which of the command's keys it is (below MAX_KEYS_PER_COMMAND).
int commandForKey(bool special, int key, int *slot = nullptr);
// The command other than `command` that a key given to `command` would be shared with: a press
// that one of them answers to would reach the other too (a letter answers in both cases but for
// fire). NO_COMMAND when the key is free.
int commandSharingKey(int command, bool special, int key);
// The keys of a command as help shows them: "Up", "W", "Up W"; what the row shows in their place
// ("Mouse"); empty for none.
std::string commandKeysLabel(int command);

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
