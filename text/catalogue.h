// A language's catalogue of translations, read by the platform's own means (only text/ uses it).
#pragma once

#include "text/language.h"

#include <string>

// Platform bodies: text/catalogue.cpp (desktop), text/catalogue_windows.cpp (Windows),
// web/catalogue_page.cpp (page).
// The system's language, for interface.language's auto: the environment's on the desktop, the
// browser's in the page.
Language systemLanguage();
// From now on the texts come from folder/CODE/LC_MESSAGES/super-vorandel.mo (English: none).
void openCatalogue(const std::string &folder, const char *code);
// The translation, or text itself where the catalogue has none (the same pointer).
const char *catalogueText(const char *text);
const char *catalogueTextIn(const char *context, const char *text);
// End of platform bodies.
