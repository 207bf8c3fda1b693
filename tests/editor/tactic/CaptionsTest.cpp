// The language table's rules that hold whatever the window does with it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editor/tactic/Captions.h"
#include "editor/registry/TextCase.h"

// The tags 2, 0, -1 and 3 lie on both sides of 1, so the fallback is checked as well as the match:
// an unknown or negative tag gives English instead of failing.
TEST(Languages, TagOneIsRussianEveryOtherTagEnglish) {
    EXPECT_EQ(LanguageForTag(1), Language::Russian);
    for (int tag : {2, 0, -1, 3}) EXPECT_EQ(LanguageForTag(tag), Language::English) << tag;
}

// The pair of control and item is the key, and insert().second turns false at a repeat. Item -1
// holds a radio group's own caption and 0 to 3 its items, so the last loop asks for five rows per
// group.
TEST(Languages, EveryCaptionIsListedOnceWithBothTexts) {
    std::set<std::pair<std::string, int>> seen;
    for (const Caption& c : CaptionTable()) {
        EXPECT_TRUE(seen.insert({c.control, c.item}).second) << c.control << " " << c.item;
        EXPECT_STRNE(c.english, "") << c.control;
        EXPECT_STRNE(c.russian, "") << c.control;
    }
    // Four items and a caption for each radio group.
    for (const char* group : {"CheckMainColor", "CheckSecondColor"})
        for (int item = -1; item < 4; ++item) EXPECT_EQ(seen.count({group, item}), 1u) << group << item;
}

// Here control alone is the key, so item has to be -1 in each row. Comparing the two languages
// catches a row whose Russian text is a copy of the English.
TEST(Languages, EveryMenuTextIsListedOnceWithBothTextsAndTheSameEllipsis) {
    std::set<std::string> seen;
    for (const Caption& c : MenuCaptionTable()) {
        EXPECT_TRUE(seen.insert(c.control).second) << c.control;
        EXPECT_EQ(c.item, -1) << c.control;
        EXPECT_STRNE(c.english, "") << c.control;
        EXPECT_STRNE(c.russian, "") << c.control;
        EXPECT_STRNE(c.english, c.russian) << c.control;
        // An item that opens a dialog says so in both languages.
        const std::string ellipsis = "\u2026";
        EXPECT_EQ(std::string(c.english).ends_with(ellipsis), std::string(c.russian).ends_with(ellipsis))
            << c.control;
    }
}

TEST(LogoLines, CreditLinesAlignTheirColonsInBothLanguages) {
    for (Language language : {Language::English, Language::Russian}) {
        const LogoCredits credits = LogoCreditsFor(language);
        const size_t colon2 = credits.line2.find(':');
        const size_t colon3 = credits.line3.find(':');
        // These two stop the test, since substr at position npos would throw further down.
        ASSERT_NE(colon2, std::string::npos);
        ASSERT_NE(colon3, std::string::npos);
        // Compare in characters, not bytes.
        EXPECT_EQ(platform::Utf8Length(credits.line2.substr(0, colon2)),
                  platform::Utf8Length(credits.line3.substr(0, colon3)));
        EXPECT_EQ(credits.line2.substr(colon2, 2), ": ");
        EXPECT_EQ(credits.line3.substr(colon3, 2), ": ");
        EXPECT_NE(credits.line6, "");
    }
    // Fails if one language's credits are returned for both.
    EXPECT_NE(LogoCreditsFor(Language::English).line2, LogoCreditsFor(Language::Russian).line2);
}

TEST(LogoLines, AtStartOnlyTitleAndAddressesAreFilled) {
    const auto lines = InitialLogoLines();
    EXPECT_EQ(lines[1], "Pitchwright\u2122");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "");
    EXPECT_NE(lines[4].find('@'), std::string::npos);
    EXPECT_NE(lines[5].find('@'), std::string::npos);
    EXPECT_EQ(lines[6], "");
}
