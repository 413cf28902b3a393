// The man page as a reader sees it, rendered by mandoc (bold and underline taken out): each exit
// status is a short tag with its meaning beside it, not a tag that runs on into its text.
#include "support/process.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

TEST(ManPage, ExitStatusesAreShortTagsWithTheirMeaningBeside) {
    const std::string page = shell("mandoc -Tascii " + std::string(VORANDEL_SOURCE_DIR) +
                                   "/docs/super-vorandel.6 | sed 's/.\\x08//g'");
    const size_t start = page.find("\nEXIT STATUS\n");
    ASSERT_NE(start, std::string::npos) << page;
    const std::string section = page.substr(start, page.find("\nSEE ALSO\n") - start);
    // The tag alone at the list's indent, its text in the column beside it.
    for (const char *status : {"0", "1", "2"})
        EXPECT_TRUE(
            std::regex_search(section, std::regex(std::string("\n +") + status + " {2,}[A-Z]")))
            << status << " in\n"
            << section;
}

} // namespace
