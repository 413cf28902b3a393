// Writes the man page with its controls made from the commands' table: the lines between the
// page's "controls" markers, keys first, then the pad's, as help and --help list them.
//   make-man-page IN OUT
#include "nav/commands.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr const char *KEYS_MARK = ".\\\" @KEY_CONTROLS@";
constexpr const char *PAD_MARK = ".\\\" @PAD_CONTROLS@";

// roff reads a leading dot or quote as a request, and a backslash as an escape.
std::string roff(const std::string &text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

// Text lines of at most 79 bytes, as man pages keep them, broken between words.
std::string wrapped(const std::string &text) {
    constexpr size_t MOST = 79;
    std::string out, line;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && line.size() + 1 + word.size() > MOST) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return out + line + "\n";
}

// The hints tell of the keys; the pad's lines are the words alone.
void writeLines(std::ostream &out, ControlDevice device) {
    for (const ControlLine &line : controlLines(device)) {
        std::string text = roff(line.words);
        if (line.hint && device == CONTROLS_KEYS) text += "; " + roff(line.hint);
        out << ".TP\n.B " << roff(line.keys) << "\n" << wrapped(text);
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-man-page IN OUT\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::ofstream out(argv[2]);
    if (!in || !out) {
        std::fprintf(stderr, "make-man-page: cannot read %s or write %s\n", argv[1], argv[2]);
        return 1;
    }
    int marks = 0;
    for (std::string line; std::getline(in, line);) {
        if (line == KEYS_MARK) {
            writeLines(out, CONTROLS_KEYS);
            ++marks;
        } else if (line == PAD_MARK) {
            writeLines(out, CONTROLS_PAD);
            ++marks;
        } else {
            out << line << "\n";
        }
    }
    if (marks != 2) {
        std::fprintf(stderr, "make-man-page: %s lacks a controls mark\n", argv[1]);
        return 1;
    }
    return out ? 0 : 1;
}
