// The program's one voice: the form of its lines, the masking, and the last words said.
#include "text/messages.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

constexpr char MASK = '?';
constexpr unsigned char FIRST_PRINTABLE = 0x20;
constexpr unsigned char DELETE = 0x7f;

// What the voice remembers.
struct Voice {
    std::string last;                           // the words of the last line said
    void (*listener)(const std::string &words); // shows each line's words too, or null
};
// Made at its first use: a listener may be given while other files' statics are made.
Voice &voice() {
    static Voice kept = {{}, nullptr};
    return kept;
}

} // namespace

std::string maskControls(const std::string &text) {
    std::string shown = text;
    for (char &c : shown) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < FIRST_PRINTABLE || byte == DELETE) c = MASK;
    }
    return shown;
}

std::string formatText(const char *format, ...) {
    // Grown until the text fits: a C library that cannot say the length it needs says -1.
    std::vector<char> buffer(256);
    for (;;) {
        va_list args;
        va_start(args, format);
        const int length = vsnprintf(buffer.data(), buffer.size(), format, args);
        va_end(args);
        if (length >= 0 && static_cast<size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(length));
        buffer.resize(length >= 0 ? static_cast<size_t>(length) + 1 : 2 * buffer.size());
    }
}

std::string messageWords(const std::string &what, const std::string &why) {
    return maskControls(why.empty() ? what : what + ": " + why);
}

std::string messageLine(const std::string &what, const std::string &why) {
    return std::string(PROGRAM_NAME) + ": " + messageWords(what, why);
}

void sayMessage(const std::string &what, const std::string &why) {
    fprintf(stderr, "%s\n", messageLine(what, why).c_str());
    voice().last = messageWords(what, why);
    if (voice().listener) voice().listener(voice().last);
}

const std::string &lastMessage() { return voice().last; }

void listenToMessages(void (*listener)(const std::string &words)) { voice().listener = listener; }
