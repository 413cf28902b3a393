// A language's catalogue on Windows: none yet (the MinGW build has no gettext), so English.
#include "text/catalogue.h"

#include <cstdlib>

Language systemLanguage() {
    return languageOfEnvironment(getenv("LANGUAGE"), getenv("LC_ALL"), getenv("LC_MESSAGES"),
                                 getenv("LANG"));
}

void openCatalogue(const std::string &, const char *) {}

const char *catalogueText(const char *text) { return text; }

const char *catalogueTextIn(const char *, const char *text) { return text; }
