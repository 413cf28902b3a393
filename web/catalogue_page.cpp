// A language's catalogue in the page: the page's own reading of the .mo files (web/text.js),
// asked through page_translate; Emscripten's libc has a gettext, but its lookup fails on our
// catalogues, so the page reads them once for its own texts and the program's alike.
#include "text/catalogue.h"

#include "web/page_calls.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace {

// What the page's catalogue remembers.
struct PageCatalogue {
    // Each text asked for once, kept for the program's life: translate's result stays valid.
    std::unordered_map<std::string, std::string> kept;
    std::string chosen = "en"; // the language the texts are asked in
};
PageCatalogue catalogue;

const char *lookUp(const char *context, const char *text) {
    const std::string key = catalogue.chosen + '\n' + (context ? context : "") + '\004' + text;
    const auto found = catalogue.kept.find(key);
    if (found != catalogue.kept.end()) return found->second.empty() ? text : found->second.c_str();
    std::vector<char> buffer(1024);
    int length = page_translate(context, text, buffer.data(), static_cast<int>(buffer.size()));
    if (length >= static_cast<int>(buffer.size())) {
        buffer.resize(static_cast<size_t>(length) + 1);
        length = page_translate(context, text, buffer.data(), static_cast<int>(buffer.size()));
    }
    // Asked again once the catalogue is in.
    if (length == -2) return text;
    const std::string &translation = catalogue.kept[key] =
        length > 0 ? std::string(buffer.data(), static_cast<size_t>(length)) : "";
    return translation.empty() ? text : translation.c_str();
}

} // namespace

Language systemLanguage() {
    const int language = page_browserLanguage();
    return language > 0 && language < LANGUAGE_COUNT ? static_cast<Language>(language)
                                                     : LANGUAGE_EN;
}

void openCatalogue(const std::string &, const char *code) {
    catalogue.chosen = code;
    page_useLanguage(code);
}

const char *catalogueText(const char *text) { return lookUp(nullptr, text); }

const char *catalogueTextIn(const char *context, const char *text) { return lookUp(context, text); }
