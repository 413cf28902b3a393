// The person's language: which one is chosen, and the program's own texts in it (gettext).
#pragma once

#include <string>

// The catalogue's name: super-vorandel.mo under LL/LC_MESSAGES of the locale folder.
constexpr const char *TEXT_DOMAIN = "super-vorandel";

// The languages the program speaks, in the order of interface.language's words after "auto".
enum Language { LANGUAGE_EN, LANGUAGE_FR, LANGUAGE_DE, LANGUAGE_ES, LANGUAGE_COUNT };

// A text to translate where it is used: xgettext takes N_ and NC_ as markers, _ and C_ as calls.
// A context tells apart one English word with two meanings ("Sound" the heading, "on" the flag).
#define N_(text) text
#define NC_(context, text) text
#define _(text) translate(text)
#define C_(context, text) translateIn(context, text)

// The language of the environment: the first of ours in LANGUAGE (a list, "fr:de"), else the
// language of the first of LC_ALL, LC_MESSAGES and LANG that is set ("fr_FR.UTF-8" is French).
// As gettext does, a locale of C or POSIX means English whatever LANGUAGE says. Null arguments
// are unset variables.
Language languageOfEnvironment(const char *language, const char *lcAll, const char *lcMessages,
                               const char *lang);
// "auto" (the environment's), "en", "fr", "de" or "es": interface.language's words.
Language languageOfWord(const char *word);
// Where the catalogues are read from, before the first chooseLanguage that is not English.
void setLocaleFolder(const std::string &folder);
// The language in force from now on; English reads no catalogue at all.
void chooseLanguage(Language language);
Language chosenLanguage();
// "en", "fr", "de", "es": the chosen language's code, as a page's lang and a catalogue's folder.
const char *languageCode(Language language);

// The text in the chosen language: the catalogue's translation, or the text itself (English, or
// a text the catalogue lacks). The result lives as long as the program, or as text does.
const char *translate(const char *text) __attribute__((format_arg(1)));
const char *translateIn(const char *context, const char *text) __attribute__((format_arg(2)));
std::string translate(const std::string &text);

// Characters, not bytes, in a UTF-8 text: what a column of the console or the font takes.
int characterCount(const std::string &text);
// The byte after count characters of text from byte start (or the text's end).
size_t characterEnd(const std::string &text, size_t start, int count);
// text padded with spaces after it to width characters (a printf %-Ns that counts characters).
std::string padded(const std::string &text, int width);
// A name as a sentence has it after its first word ("A or right trigger"): its first letter in
// lower case, except in German, whose nouns keep their capital.
std::string inSentence(const std::string &name);
// A text with its first letter in capital, Latin-1's accented letters too ("Écran").
std::string withCapital(const std::string &text);
// printf's text as a string, of any length: formatted(_("Press %s"), name).
std::string formatted(const char *format, ...) __attribute__((format(printf, 1, 2)));
