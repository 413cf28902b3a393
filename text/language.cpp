// The person's language: the one chosen, the environment's, and the texts looked up in it.
#include "text/language.h"

#include "text/catalogue.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// Picks one of four languages, from a settings word or the environment's variables, and then
// serves the program's texts in it. Choosing a language stores it in one shared state and opens
// its catalogue from the folder stored there, so the folder has to be set first. The translate
// functions consult that state on each call and hand English texts straight back. The remaining
// helpers measure, cut, pad and recase UTF-8 by its bytes, since one letter may take two or more.
constexpr const char *CODES[] = {"en", "fr", "de", "es"};
static_assert(std::size(CODES) == LANGUAGE_COUNT, "a code for every language");

// What the language module remembers.
struct LanguageState {
    Language chosen;    // English until chosen otherwise
    std::string folder; // the locale folder the catalogues are read from
};
LanguageState state = {LANGUAGE_EN, ""};

// "fr_FR.UTF-8", "fr", "de_AT@euro": a language of ours by its first two letters, or -1.
int languageOfLocale(const char *locale) {
    // locale[2] is read only after two letters have matched, so a shorter string is never read
    // past its terminating zero. The isalpha test refuses longer words: "fr_FR" is French, "fra"
    // is not.
    for (int l = 0; l < LANGUAGE_COUNT; ++l)
        if (strncmp(locale, CODES[l], 2) == 0 && !isalpha(static_cast<unsigned char>(locale[2])))
            return l;
    return -1;
}

bool isSet(const char *value) { return value && *value; }

} // namespace

Language languageOfEnvironment(const char *language, const char *lcAll, const char *lcMessages,
                               const char *lang) {
    // A variable set to the empty string counts as unset and passes the choice on to the next one.
    const char *locale = isSet(lcAll) ? lcAll : isSet(lcMessages) ? lcMessages : lang;
    if (isSet(locale) && (strcmp(locale, "C") == 0 || strcmp(locale, "POSIX") == 0))
        return LANGUAGE_EN;
    if (isSet(language)) {
        // The first of ours in the list; English in it stops the search as it comes.
        const std::string list = language;
        size_t start = 0;
        // With "it:de", "it" gives -1, start moves to 3 and "de" is found. After the last entry
        // start becomes size + 1, which ends the loop.
        while (start <= list.size()) {
            size_t end = list.find(':', start);
            if (end == std::string::npos) end = list.size();
            const int found = languageOfLocale(list.substr(start, end - start).c_str());
            if (found >= 0) return static_cast<Language>(found);
            start = end + 1;
        }
    }
    const int found = isSet(locale) ? languageOfLocale(locale) : -1;
    return found >= 0 ? static_cast<Language>(found) : LANGUAGE_EN;
}

Language languageOfWord(const char *word) {
    for (int l = 0; l < LANGUAGE_COUNT; ++l)
        if (strcmp(word, CODES[l]) == 0) return static_cast<Language>(l);
    // The match is exact, so "auto" and any unknown word both end here.
    return systemLanguage();
}

void setLocaleFolder(const std::string &folder) { state.folder = folder; }

// The language indexes CODES, so LANGUAGE_COUNT must not be passed.
void chooseLanguage(Language language) {
    state.chosen = language;
    openCatalogue(state.folder, CODES[language]);
}

Language chosenLanguage() { return state.chosen; }

const char *languageCode(Language language) { return CODES[language]; }

const char *translate(const char *text) {
    // The empty text is the catalogue's header, never a message.
    if (state.chosen == LANGUAGE_EN || !*text) return text;
    return catalogueText(text);
}

const char *translateIn(const char *context, const char *text) {
    if (state.chosen == LANGUAGE_EN) return text;
    return catalogueTextIn(context, text);
}

std::string translate(const std::string &text) {
    const char *translated = translate(text.c_str());
    // This compares pointers, not letters: the same pointer back means there was no translation,
    // and text is copied whole.
    return translated == text.c_str() ? text : std::string(translated);
}

int characterCount(const std::string &text) {
    int count = 0;
    // Bytes of the form 10xxxxxx continue a character, so "é" (0xC3 0xA9) counts once.
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// A start at or past the end comes back unchanged. For "aé" from 0, a count of 1 gives 1 and a
// count of 2 gives 3.
size_t characterEnd(const std::string &text, size_t start, int count) {
    size_t end = start;
    for (int n = 0; n < count && end < text.size(); ++n) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return end;
}

std::string padded(const std::string &text, int width) {
    const int count = characterCount(text);
    return count >= width ? text : text + std::string(static_cast<size_t>(width - count), ' ');
}

std::string inSentence(const std::string &name) {
    std::string text = name;
    if (state.chosen == LANGUAGE_DE || text.empty()) return text;
    const unsigned char first = static_cast<unsigned char>(text[0]);
    if (first < 0x80) text[0] = static_cast<char>(tolower(first));
    // UTF-8's À to Þ (but ×) become à to þ.
    else if (first == 0xC3 && text.size() > 1) {
        const unsigned char second = static_cast<unsigned char>(text[1]);
        // É (0xC3 0x89) becomes é (0xC3 0xA9). The range stops before 0x9F, which is ß, already a
        // small letter.
        if (second >= 0x80 && second <= 0x9E && second != 0x97)
            text[1] = static_cast<char>(second + 0x20);
    }
    return text;
}

std::string withCapital(const std::string &given) {
    std::string text = given;
    if (text.empty()) return text;
    const unsigned char first = static_cast<unsigned char>(text[0]);
    if (first < 0x80) text[0] = static_cast<char>(toupper(first));
    // UTF-8's à to þ (but ÷) become À to Þ.
    else if (first == 0xC3 && text.size() > 1) {
        const unsigned char second = static_cast<unsigned char>(text[1]);
        // The range stops before 0xBF: ÿ has its capital outside Latin-1, so it stays.
        if (second >= 0xA0 && second <= 0xBE && second != 0xB7)
            text[1] = static_cast<char>(second - 0x20);
    }
    return text;
}

std::string formatted(const char *format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring vsnprintf uses up args, so the writing one needs its own copy.
    va_copy(again, args);
    const int length = vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    // The length leaves out the terminating zero, hence the + 1. A failed measurement is negative
    // and yields an empty string.
    if (length > 0) vsnprintf(&text[0], text.size() + 1, format, again);
    va_end(again);
    return text;
}
