// Which keys do what: key names, the keys bound to each command, and the lookups. The one place
// that knows key names.
#include "nav/bindings.h"

#include <GL/glut.h>
#include <cctype>
#include <strings.h>

namespace {

// Turns key names into GLUT key codes and back, and keeps one table of the keys bound to each
// command. Text passes through splitNames, parseKeyName and parseKeyList into a KeyList, which
// bindCommandKeys stores in the table only when the whole list could be read. Static
// initialization fills the table from the program's layout, and those defaults stand until a
// command's list is replaced. Key presses are looked up by scanning the table in command order,
// and the label functions go from codes back to text.
struct NamedKey {
    const char *name;
    KeyCode code;
};

// The keys with names; the rest are single characters.
const NamedKey NAMED_KEYS[] = {
    {"Up", {true, GLUT_KEY_UP}},
    {"Down", {true, GLUT_KEY_DOWN}},
    {"Left", {true, GLUT_KEY_LEFT}},
    {"Right", {true, GLUT_KEY_RIGHT}},
    {"Home", {true, GLUT_KEY_HOME}},
    {"End", {true, GLUT_KEY_END}},
    {"PageUp", {true, GLUT_KEY_PAGE_UP}},
    {"PageDown", {true, GLUT_KEY_PAGE_DOWN}},
    {"Insert", {true, GLUT_KEY_INSERT}},
    {"Space", {false, ' '}},
    {"Tab", {false, '\t'}},
    {"Enter", {false, '\r'}},
    {"Backspace", {false, '\b'}},
    {"Delete", {false, 127}},
};

// Keys that no setting binds: the commands that have them keep them.
const NamedKey FIXED_KEYS[] = {
    {"F1", {true, GLUT_KEY_F1}},   {"F2", {true, GLUT_KEY_F2}}, {"F11", {true, GLUT_KEY_F11}},
    {"F12", {true, GLUT_KEY_F12}}, {"Esc", {false, 27}},
};

// What the key bindings remember.
struct BindingsState {
    KeyList keys[COMMAND_COUNT]; // each command's keys: its defaults until a setting binds others
};
BindingsState keyBindings = {};

bool parseKeyName(const std::string &name, KeyCode *code);

// Each command's default keys: the layout's for those a setting binds, the fixed ones for the
// others.
void bindDefaults() {
    for (const CommandInfo &info : COMMANDS) {
        KeyList &list = keyBindings.keys[info.id];
        list.count = 0;
        // A command whose layout text is empty yields no names here and keeps a count of 0.
        for (const std::string &name : splitNames(info.keys[LAYOUT_PROGRAM])) {
            KeyCode code{};
            bool found = false;
            for (const NamedKey &fixed : FIXED_KEYS)
                if (name == fixed.name) code = fixed.code, found = true;
            // Fixed names such as "F1" must be looked up first, since parseKeyName refuses them.
            if ((found || parseKeyName(name, &code)) && list.count < MAX_KEYS_PER_COMMAND)
                list.keys[list.count++] = code;
        }
    }
}

// The program's own keys until the settings say otherwise.
[[maybe_unused]] const bool PROGRAM_KEYS_BOUND = (bindDefaults(), true);

// A shot is one press, and 'N' has never fired one.
bool matchesBothCases(int command) { return command != CMD_FIRE; }

// The special flag has to agree before the codes are compared, because the two kinds overlap:
// GLUT_KEY_LEFT is 100, which is also 'd'.
bool sameKey(int command, const KeyCode &bound, bool special, int key) {
    if (bound.special != special) return false;
    if (bound.key == key) return true;
    // The range test comes before isalpha, which is only defined for unsigned char values and EOF.
    return !special && matchesBothCases(command) && key >= 0 && key < 256 && isalpha(key) &&
           tolower(bound.key) == tolower(key);
}

// The name a file gives the key: the table's spelling, or the character itself.
std::string keyName(const KeyCode &code) {
    for (const NamedKey &named : NAMED_KEYS)
        if (named.code.special == code.special && named.code.key == code.key) return named.name;
    for (const NamedKey &fixed : FIXED_KEYS)
        if (fixed.code.special == code.special && fixed.code.key == code.key) return fixed.name;
    return std::string(1, static_cast<char>(code.key));
}

// As help shows it: letters in upper case.
std::string keyLabel(const KeyCode &code) {
    const std::string name = keyName(code);
    return name.size() == 1 ? std::string(1, static_cast<char>(toupper(code.key))) : name;
}

// "Up", "PageDown", "Space", ... (any case) or a single character other than the separator.
bool parseKeyName(const std::string &name, KeyCode *code) {
    for (const NamedKey &named : NAMED_KEYS)
        if (strcasecmp(name.c_str(), named.name) == 0) {
            *code = named.code;
            return true;
        }
    // A blank fails isgraph, so the space bar can only be written as "Space". The cast keeps bytes
    // above 127 from reaching isgraph as negative numbers.
    if (name.size() != 1 || !isgraph(static_cast<unsigned char>(name[0])) || name == ",")
        return false;
    *code = {false, static_cast<unsigned char>(name[0])};
    return true;
}

} // namespace

const char *layoutKeys(int layout, int command) { return COMMANDS[command].keys[layout]; }

// Reads into a local list, so *list changes only on success and *why only on failure. A repeated
// name is kept and takes a slot of its own.
bool parseKeyList(const std::string &names, KeyList *list, std::string *why) {
    KeyList read{};
    for (const std::string &name : splitNames(names)) {
        if (name.empty()) {
            *why = "has an empty key name";
            return false;
        }
        // Tested before the name is read, because parseKeyName writes to keys[read.count], which
        // would lie past the array at a ninth name.
        if (read.count == MAX_KEYS_PER_COMMAND) {
            *why = "has more than " + std::to_string(MAX_KEYS_PER_COMMAND) + " keys";
            return false;
        }
        if (!parseKeyName(name, &read.keys[read.count])) {
            *why = "names no key: " + name;
            return false;
        }
        ++read.count;
    }
    *list = read;
    return true;
}

std::string keyListText(const KeyList &list) {
    std::string text;
    for (int k = 0; k < list.count; ++k)
        text += (k ? ", " : "") + keyName(list.keys[k]);
    return text;
}

// Empty text is a valid list of no keys, so it leaves the command unbound and returns true.
bool bindCommandKeys(int command, const std::string &names) {
    if (command < 0 || command >= COMMAND_COUNT) return false;
    if (!(COMMANDS[command].flags & CMD_KEYS_SETTING)) return false;
    KeyList list;
    std::string why;
    if (!parseKeyList(names, &list, &why)) return false;
    keyBindings.keys[command] = list;
    return true;
}

// The first match wins, so a key bound to two commands goes to the one earlier in the enum. *slot
// is left alone when nothing matches; 'w' and 'W' give the same slot when they match the same
// binding.
int commandForKey(bool special, int key, int *slot) {
    for (int command = 0; command < COMMAND_COUNT; ++command)
        for (int k = 0; k < keyBindings.keys[command].count; ++k)
            if (sameKey(command, keyBindings.keys[command].keys[k], special, key)) {
                if (slot) *slot = k;
                return command;
            }
    return NO_COMMAND;
}

int commandSharingKey(int command, bool special, int key) {
    for (int other = 0; other < COMMAND_COUNT; ++other) {
        if (other == command) continue;
        for (int k = 0; k < keyBindings.keys[other].count; ++k) {
            const KeyCode &bound = keyBindings.keys[other].keys[k];
            if (bound.special != special) continue;
            // One side answering in both cases is enough to clash: 'N' given to fire is shared
            // with a command bound to 'n', which answers to 'N' too.
            const bool eitherCase = matchesBothCases(command) || matchesBothCases(other);
            const bool letters =
                !special && key >= 0 && key < 256 && isalpha(key) && isalpha(bound.key);
            if (bound.key == key || (eitherCase && letters && tolower(bound.key) == tolower(key)))
                return other;
        }
    }
    return NO_COMMAND;
}

std::string trimSpace(const std::string &text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Text of blanks alone ends here, as substr would throw if given npos as its start.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::vector<std::string> splitNames(const std::string &names) {
    std::vector<std::string> split;
    const std::string text = trimSpace(names);
    // The <= lets a closing comma yield its empty name: for "Up," start becomes 3, equal to the
    // size, and one more pass adds "".
    for (size_t start = 0; !text.empty() && start <= text.size();) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        split.push_back(trimSpace(text.substr(start, comma - start)));
        start = comma + 1;
    }
    return split;
}

std::string commandKeysLabel(int command) {
    if (COMMANDS[command].keysShown) return translate(COMMANDS[command].keysShown);
    std::string label;
    for (int k = 0; k < keyBindings.keys[command].count; ++k)
        label += (k ? " " : "") + keyLabel(keyBindings.keys[command].keys[k]);
    return label;
}

std::string keyNameOf(bool special, int key) {
    const KeyCode code = {special, key};
    // Named keys come first because Space, Tab and Delete have names but would fail the isgraph
    // test below.
    for (const NamedKey &named : NAMED_KEYS)
        if (named.code.special == special && named.code.key == key) return named.name;
    if (special || key < 0 || key > 255 || !isgraph(key) || key == ',') return "";
    return keyName(code);
}

std::string keyNamesLabel(const std::string &names) {
    KeyList list;
    std::string why;
    // One unreadable name returns the whole text unchanged, which is also how "F1" comes through.
    if (!parseKeyList(names, &list, &why)) return names;
    std::string label;
    for (int k = 0; k < list.count; ++k)
        label += (k ? ", " : "") + keyLabel(list.keys[k]);
    return label;
}
