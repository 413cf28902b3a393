// Which keys do what: the walker's actions, key names, and the bindings in force.
#include "nav/bindings.h"

#include <GL/glut.h>
#include <cctype>
#include <strings.h>

namespace {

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

struct Binding {
    int count;
    KeyCode keys[MAX_KEYS_PER_ACTION];
};

// The program's own keys until the settings say otherwise.
Binding bindings[ACTION_COUNT] = {
    {1, {{true, GLUT_KEY_UP}}},    {1, {{true, GLUT_KEY_DOWN}}}, {1, {{true, GLUT_KEY_LEFT}}},
    {1, {{true, GLUT_KEY_RIGHT}}}, {1, {{false, 'w'}}},          {1, {{false, 'x'}}},
    {1, {{false, 'a'}}},           {1, {{false, 'q'}}},          {1, {{false, 'i'}}},
    {1, {{false, 'n'}}},           {1, {{false, 'g'}}},
};

// A shot is one press, and 'N' has never fired one.
bool matchesBothCases(int action) { return action != ACTION_FIRE; }

bool sameKey(int action, const KeyCode &bound, bool special, int key) {
    if (bound.special != special) return false;
    if (bound.key == key) return true;
    return !special && matchesBothCases(action) && key >= 0 && key < 256 && isalpha(key) &&
           tolower(bound.key) == tolower(key);
}

std::string trim(const std::string &text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string keyLabel(const KeyCode &code) {
    for (const NamedKey &named : NAMED_KEYS)
        if (named.code.special == code.special && named.code.key == code.key) return named.name;
    return std::string(1, static_cast<char>(toupper(code.key)));
}

} // namespace

bool parseKeyName(const std::string &name, KeyCode *code) {
    for (const NamedKey &named : NAMED_KEYS)
        if (strcasecmp(name.c_str(), named.name) == 0) {
            *code = named.code;
            return true;
        }
    if (name.size() != 1 || !isgraph(static_cast<unsigned char>(name[0]))) return false;
    *code = {false, static_cast<unsigned char>(name[0])};
    return true;
}

bool bindActionKeys(int action, const std::string &names) {
    if (action < 0 || action >= ACTION_COUNT) return false;
    Binding binding{};
    size_t start = 0;
    while (start <= names.size()) {
        size_t comma = names.find(',', start);
        if (comma == std::string::npos) comma = names.size();
        const std::string name = trim(names.substr(start, comma - start));
        start = comma + 1;
        if (name.empty()) continue;
        if (binding.count == MAX_KEYS_PER_ACTION ||
            !parseKeyName(name, &binding.keys[binding.count]))
            return false;
        ++binding.count;
    }
    bindings[action] = binding;
    return true;
}

int actionForKey(bool special, int key, int *slot) {
    for (int action = 0; action < ACTION_COUNT; ++action)
        for (int k = 0; k < bindings[action].count; ++k)
            if (sameKey(action, bindings[action].keys[k], special, key)) {
                if (slot) *slot = k;
                return action;
            }
    return NO_ACTION;
}

std::string actionKeysLabel(int action) {
    std::string label;
    for (int k = 0; k < bindings[action].count; ++k)
        label += (k ? " " : "") + keyLabel(bindings[action].keys[k]);
    return label;
}
