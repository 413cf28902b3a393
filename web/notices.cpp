// The page's notice line shows each line the program says, in the same words as its console,
// which a visitor does not see.
#include "text/messages.h"
#include "web/page_calls.h"

namespace {

void showOnPage(const std::string &words) { page_notice(words.c_str()); }

// Given as the program's statics are made: the settings are read before anything else runs.
[[maybe_unused]] const bool SHOWN_ON_PAGE = (listenToMessages(showOnPage), true);

} // namespace
