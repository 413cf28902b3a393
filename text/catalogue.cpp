// A language's catalogue on the desktop: glibc's gettext reading our .mo files.
#include "text/catalogue.h"

#include "text/language.h"

#define ENABLE_NLS 1
#include "text/gettext.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

// What the catalogue remembers.
struct CatalogueState {
    bool bound; // the catalogue's folder and codeset are given to gettext
};
CatalogueState state = {false};

} // namespace

Language systemLanguage() {
    return languageOfEnvironment(getenv("LANGUAGE"), getenv("LC_ALL"), getenv("LC_MESSAGES"),
                                 getenv("LANG"));
}

void openCatalogue(const std::string &folder, const char *code) {
    // English reads no catalogue, and leaves the process's locale and environment alone.
    if (strcmp(code, "en") == 0) return;
    if (!state.bound) {
        bindtextdomain(TEXT_DOMAIN, folder.c_str());
        // The console and the font both take UTF-8 (text/markup turns it into the font's
        // Latin-1), whatever the locale's own codeset.
        bind_textdomain_codeset(TEXT_DOMAIN, "UTF-8");
        state.bound = true;
    }
    // gettext follows LANGUAGE only under a locale other than C, and the person's own locale may
    // not be installed: C.UTF-8 always is, and changes nothing but the messages. Setting the
    // locale again also drops what gettext kept of the language before.
    setenv("LANGUAGE", code, 1);
    setlocale(LC_MESSAGES, "C.UTF-8");
}

const char *catalogueText(const char *text) { return dgettext(TEXT_DOMAIN, text); }

const char *catalogueTextIn(const char *context, const char *text) {
    return dpgettext_expr(TEXT_DOMAIN, context, text);
}
