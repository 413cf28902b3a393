// The program's one voice: the masking of what would steer a terminal, the line's form with and
// without a reason, the line on standard error, and its words kept and handed to a listener.
#include "text/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct MaskCase {
    const char *name;
    std::string text;
    std::string shown;
};

const MaskCase MASK_CASES[] = {
    {"PlainWordsAsTheyAre", "view.field_of_view = 45", "view.field_of_view = 45"},
    {"NulAndOtherLowControls",
     std::string("a\0b\x01"
                 "c\x1f"
                 "d",
                 7),
     "a?b?c?d"},
    {"TabLineEndAndReturn", "a\tb\nc\rd", "a?b?c?d"},
    {"EscapeOfATerminalColour", "\x1b[31mred\x1b[0m", "?[31mred?[0m"},
    {"SpaceAndTildeAtTheEdgesOfPrintable", " ~", " ~"},
    {"Delete",
     "a\x7f"
     "b",
     "a?b"},
    // UTF-8 and any byte from 0x80 up pass: names in other scripts read as they are.
    {"BytesFrom0x80Up", "\xc3\xa9t\xc3\xa9 \x80\x9f\xff", "\xc3\xa9t\xc3\xa9 \x80\x9f\xff"},
    {"Empty", "", ""},
};

TEST(MessageMasking, EachControlClassIsShownAsAQuestionMark) {
    for (const MaskCase &c : MASK_CASES)
        EXPECT_EQ(maskControls(c.text), c.shown) << c.name;
}

struct FormCase {
    const char *name;
    std::string what, why;
    std::string line;
};

const FormCase FORM_CASES[] = {
    {"WithoutAReason", "cannot read the font data/font.tga", "",
     "super-vorandel: cannot read the font data/font.tga"},
    {"WithTheLibrarysReason", "cannot start the sound", "Out of Memory",
     "super-vorandel: cannot start the sound: Out of Memory"},
    // A line stays one line, whichever half brings the control characters.
    {"MaskedInBothHalves", "file a\nb", "why\x1b[2J", "super-vorandel: file a?b: why?[2J"},
};

TEST(MessageForm, ProgramNameWhatAndTheReasonWhereThereIsOne) {
    for (const FormCase &c : FORM_CASES) {
        EXPECT_EQ(messageLine(c.what, c.why), c.line) << c.name;
        EXPECT_EQ("super-vorandel: " + messageWords(c.what, c.why), c.line) << c.name;
    }
}

TEST(MessageForm, FormatsWholeTextsLongerThanAnyBuffer) {
    EXPECT_EQ(formatText("%s line %d is no pad mapping (%s)", "db.txt", 3, "bad"),
              "db.txt line 3 is no pad mapping (bad)");
    const std::string longPath(5000, 'p');
    EXPECT_EQ(formatText("cannot read %s.", longPath.c_str()), "cannot read " + longPath + ".");
    EXPECT_EQ(formatText("%s", ""), "");
}

std::vector<std::string> heard;
void hear(const std::string &words) { heard.push_back(words); }

TEST(MessageSaid, TheLineGoesToStandardErrorAndItsWordsToTheNotices) {
    heard.clear();
    listenToMessages(hear);
    testing::internal::CaptureStderr();
    sayMessage("settings.ini:2", "view.field_of_view = 120 is out of range (30 to 100)");
    sayMessage("cannot read the font \x1b"
               "font.tga");
    const std::string printed = testing::internal::GetCapturedStderr();
    listenToMessages(nullptr);
    EXPECT_EQ(printed, "super-vorandel: settings.ini:2: view.field_of_view = 120 is out of range "
                       "(30 to 100)\nsuper-vorandel: cannot read the font ?font.tga\n");
    const std::vector<std::string> words = {
        "settings.ini:2: view.field_of_view = 120 is out of range (30 to 100)",
        "cannot read the font ?font.tga"};
    EXPECT_EQ(heard, words);
    EXPECT_EQ(lastMessage(), words.back());
    // With nobody listening the line is still said and kept.
    testing::internal::CaptureStderr();
    sayMessage("once more");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "super-vorandel: once more\n");
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(lastMessage(), "once more");
}

} // namespace
