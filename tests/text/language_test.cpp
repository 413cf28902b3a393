// The language of the environment, the font's bytes from UTF-8, and counting characters.
#include "text/language.h"
#include "text/markup.h"

#include <gtest/gtest.h>

namespace {

struct EnvironmentCase {
    const char *language, *lcAll, *lcMessages, *lang;
    Language expected;
};

TEST(Language, OfTheEnvironment) {
    const EnvironmentCase cases[] = {
        {nullptr, nullptr, nullptr, nullptr, LANGUAGE_EN},
        {nullptr, nullptr, nullptr, "C", LANGUAGE_EN},
        {nullptr, nullptr, nullptr, "fr_FR.UTF-8", LANGUAGE_FR},
        {nullptr, nullptr, nullptr, "de_AT@euro", LANGUAGE_DE},
        {nullptr, nullptr, nullptr, "es", LANGUAGE_ES},
        // Only the first two letters, and a whole word of them: "fur" is none of ours.
        {nullptr, nullptr, nullptr, "fur_IT.UTF-8", LANGUAGE_EN},
        {nullptr, nullptr, nullptr, "it_IT.UTF-8", LANGUAGE_EN},
        // LC_ALL before LC_MESSAGES before LANG; an empty one counts as unset.
        {nullptr, "es_ES.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", LANGUAGE_ES},
        {nullptr, "", "de_DE.UTF-8", "fr_FR.UTF-8", LANGUAGE_DE},
        {nullptr, nullptr, "", "fr_FR.UTF-8", LANGUAGE_FR},
        // LANGUAGE: the first of ours in the list, before the locale.
        {"fr", nullptr, nullptr, nullptr, LANGUAGE_FR},
        {"it:de:fr", nullptr, nullptr, "es_ES.UTF-8", LANGUAGE_DE},
        {"en_GB:fr", nullptr, nullptr, "de_DE.UTF-8", LANGUAGE_EN},
        {"pt_BR", nullptr, nullptr, "es_MX.UTF-8", LANGUAGE_ES},
        // As gettext: a C or POSIX locale is English whatever LANGUAGE says.
        {"fr", nullptr, nullptr, "C", LANGUAGE_EN},
        {"de", "POSIX", nullptr, "fr_FR.UTF-8", LANGUAGE_EN},
        {"de", nullptr, "C", nullptr, LANGUAGE_EN},
        {"de", nullptr, nullptr, "C.UTF-8", LANGUAGE_DE},
    };
    for (const EnvironmentCase &c : cases)
        EXPECT_EQ(languageOfEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
            << "LANGUAGE=" << (c.language ? c.language : "(unset)")
            << " LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)")
            << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "(unset)")
            << " LANG=" << (c.lang ? c.lang : "(unset)");
}

TEST(Language, OfTheSettingsWords) {
    EXPECT_EQ(languageOfWord("en"), LANGUAGE_EN);
    EXPECT_EQ(languageOfWord("fr"), LANGUAGE_FR);
    EXPECT_EQ(languageOfWord("de"), LANGUAGE_DE);
    EXPECT_EQ(languageOfWord("es"), LANGUAGE_ES);
    EXPECT_STREQ(languageCode(LANGUAGE_ES), "es");
    EXPECT_STREQ(languageCode(LANGUAGE_FR), "fr");
}

TEST(Language, EnglishIsTheTextItself) {
    chooseLanguage(LANGUAGE_EN);
    const char *text = "walk forward";
    EXPECT_EQ(translate(text), text);
    EXPECT_EQ(translateIn("sound", text), text);
}

struct BytesCase {
    const char *given, *expected;
};

TEST(FontBytes, FromUtf8) {
    const BytesCase cases[] = {
        {"plain", "plain"},
        {"\xc3\xa9t\xc3\xa9", "\xe9t\xe9"},                   // été
        {"\xc3\x9c\xc3\xb1\xc3\xbf", "\xdc\xf1\xff"},         // Ü ñ ÿ: both ends of C3
        {"\xc2\xa0\xc2\xbf\xc2\xa9", "\xa0\xbf\xa9"},         // C2's: no-break space, ¿, ©
        {"caf\xe9 na\xefve", "caf\xe9 na\xefve"},             // Latin-1 as such stays
        {"\xe9\xff\x80", "\xe9\xff\x80"},                     // no UTF-8 at all
        {"\xc3", "\xc3"},                                     // a lead at the end
        {"\xc3(", "\xc3("},                                   // a lead without its second byte
        {"\xc5\x93uvre", "\xc5\x93uvre"},                     // œ: beyond the font, left alone
        {"\\c(255 215 110)\xc3\x89", "\\c(255 215 110)\xc9"}, // escapes pass
    };
    for (const BytesCase &c : cases) {
        char text[64];
        snprintf(text, sizeof text, "%s", c.given);
        fontBytesFromUtf8(text);
        EXPECT_STREQ(text, c.expected) << c.given;
    }
}

TEST(Characters, CountedAndPadded) {
    EXPECT_EQ(characterCount(""), 0);
    EXPECT_EQ(characterCount("walk"), 4);
    EXPECT_EQ(characterCount("\xc3\xa9t\xc3\xa9"), 3);
    EXPECT_EQ(padded("Souris", 9), "Souris   ");
    EXPECT_EQ(padded("\xc3\x89"
                     "chap",
                     6),
              "\xc3\x89"
              "chap ");
    EXPECT_EQ(padded("longer than", 4), "longer than");
    EXPECT_EQ(characterEnd("\xc3\xa9t\xc3\xa9s", 0, 3), 5u);
    EXPECT_EQ(characterEnd("\xc3\xa9t\xc3\xa9s", 2, 2), 5u);
    EXPECT_EQ(characterEnd("ab", 0, 9), 2u);
}

TEST(Characters, CapitalAndSentence) {
    chooseLanguage(LANGUAGE_EN);
    EXPECT_EQ(withCapital("walk forward"), "Walk forward");
    EXPECT_EQ(withCapital("\xc3\xa9"
                          "cran"),
              "\xc3\x89"
              "cran");                                // écran
    EXPECT_EQ(withCapital("\xc3\xb7x"), "\xc3\xb7x"); // ÷ has none
    EXPECT_EQ(withCapital(""), "");
    EXPECT_EQ(inSentence("Right trigger"), "right trigger");
    EXPECT_EQ(inSentence("\xc3\x89"
                         "paule"),
              "\xc3\xa9"
              "paule");                              // Épaule
    EXPECT_EQ(inSentence("\xc3\x97y"), "\xc3\x97y"); // × has none
    EXPECT_EQ(formatted("%s or %d", "A", 2), "A or 2");
}

} // namespace
