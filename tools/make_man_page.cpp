// Writes the man page with its controls made from the commands' table: the lines between the
// page's "controls" markers, keys first, then the pad's, as help and --help list them.
//   make-man-page IN OUT [LANGUAGE LOCALE]
// LANGUAGE (fr, de, ...) writes the controls in that language, from the catalogues in LOCALE.
#include "nav/commands.h"
#include "text/language.h"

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

// Letters beyond ASCII as roff names them (\[u00E9]), as mandoc measures a line by them.
std::string escapedUnicode(const std::string &text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += text[i];
            continue;
        }
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        unsigned code = c & (0x3Fu >> extra);
        for (; extra > 0 && i + 1 < text.size(); --extra)
            code = (code << 6) | (static_cast<unsigned char>(text[++i]) & 0x3Fu);
        char name[16];
        std::snprintf(name, sizeof name, "\\[u%04X]", code);
        out += name;
    }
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
        out << ".TP\n.B " << escapedUnicode(roff(line.keys)) << "\n"
            << wrapped(escapedUnicode(text));
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: make-man-page IN OUT [LANGUAGE LOCALE]\n");
        return 2;
    }
    if (argc == 5) {
        setLocaleFolder(argv[4]);
        chooseLanguage(languageOfWord(argv[3]));
    }
    std::ifstream in(argv[1]);
    std::ofstream out(argv[2]);
    if (!in || !out) {
        std::fprintf(stderr, "make-man-page: cannot read %s or write %s\n", argv[1], argv[2]);
        return 1;
    }
    int marks = 0;
    // po4a puts a comment before the paragraph it preceded: in a translated page the controls
    // go after that paragraph, before the next heading.
    int pending = -1;
    for (std::string line; std::getline(in, line);) {
        // po4a leaves a space after some requests (".TP ").
        if (argc == 5)
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
        // and escapes the title's hyphens, the date's included, which mandoc then cannot read.
        if (argc == 5 && line.rfind(".TH ", 0) == 0)
            for (size_t at; (at = line.find("\\-")) != std::string::npos;)
                line.erase(at, 1);
        if (pending >= 0 && (line.rfind(".SH", 0) == 0 || line.rfind(".SS", 0) == 0)) {
            writeLines(out, static_cast<ControlDevice>(pending));
            pending = -1;
        }
        if (argc == 5 && (line == KEYS_MARK || line == PAD_MARK)) {
            pending = line == KEYS_MARK ? CONTROLS_KEYS : CONTROLS_PAD;
            ++marks;
        } else if (line == KEYS_MARK) {
            writeLines(out, CONTROLS_KEYS);
            ++marks;
        } else if (line == PAD_MARK) {
            writeLines(out, CONTROLS_PAD);
            ++marks;
        } else if (argc == 5 && !line.empty() && line[0] != '.' && line[0] != '\'') {
            // A translated paragraph comes as one line: broken again as the page's own are.
            std::string text = wrapped(escapedUnicode(line));
            for (size_t at; (at = text.find(" \n")) != std::string::npos;)
                text.erase(at, 1);
            for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1)
                if (text[at] == '.' || text[at] == '\'') text.insert(at, "\\&");
            out << text;
        } else {
            out << line << "\n";
        }
    }
    if (pending >= 0) writeLines(out, static_cast<ControlDevice>(pending));
    if (marks != 2) {
        std::fprintf(stderr, "make-man-page: %s lacks a controls mark\n", argv[1]);
        return 1;
    }
    return out ? 0 : 1;
}
