// The program's one voice: its name, the one line it says on standard error
// ("super-vorandel: what: why", the library's own reason last), what would steer a terminal
// shown as '?', and the words of the last line for the notices that show them too.
#pragma once

#include <string>

// The program's name: each message begins with it, and --version and --help give it.
constexpr const char *PROGRAM_NAME = "super-vorandel";

// The text with what a terminal would take as a command (bytes below 0x20 and DEL) as '?';
// bytes from 0x80 up are kept, so UTF-8 names read as they are.
std::string maskControls(const std::string &text);

// printf into a string: each message is one whole format, to be translated as one.
std::string formatText(const char *format, ...) __attribute__((format(printf, 1, 2)));

// "what: why", or "what" when there is no reason, masked: the words a notice shows.
std::string messageWords(const std::string &what, const std::string &why = "");
// The line as standard error shows it: the program's name, then the words; no line end.
std::string messageLine(const std::string &what, const std::string &why = "");

// The line on standard error, its words kept for lastMessage and handed to the listener.
void sayMessage(const std::string &what, const std::string &why = "");
// The words of the last line said; empty before any.
const std::string &lastMessage();
// Who else shows each line's words as it is said (the page's notice line); null: nobody.
void listenToMessages(void (*listener)(const std::string &words));
