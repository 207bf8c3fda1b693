// Locale-free upper-casing and case-insensitive comparison of UTF-8 text, as
// used for tactic file names and for folder names matched the Windows way.
#include <gtest/gtest.h>

#include "editor/registry/TextCase.h"

struct CaseCase {
    const char* text;
    const char* upper;
};

class Utf8Upper : public testing::TestWithParam<CaseCase> {};

TEST_P(Utf8Upper, UpperCasesLettersOfTheOldCodePages) {
    EXPECT_EQ(platform::Utf8ToUpper(GetParam().text), GetParam().upper);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8Upper,
                         testing::Values(CaseCase{"attack442", "ATTACK442"},
                                         CaseCase{"моя тактика ёж", "МОЯ ТАКТИКА ЁЖ"},
                                         CaseCase{"çà÷ÿ", "ÇÀ÷Ÿ"},
                                         CaseCase{"łódź", "ŁÓDŹ"},
                                         CaseCase{"ґєії", "ҐЄІЇ"},
                                         CaseCase{"αβς", "ΑΒΣ"},
                                         // Invalid bytes are kept as they are.
                                         CaseCase{"a\xff" "b\xd0", "A\xff" "B\xd0"}));

TEST(Utf8Text, LengthAndDropCountCharactersNotBytes) {
    EXPECT_EQ(platform::Utf8Length("тест"), 4u);
    EXPECT_EQ(platform::Utf8DropLast("тест.tct", 4), "тест");
    EXPECT_EQ(platform::Utf8DropLast("тест", 4), "");
    EXPECT_EQ(platform::Utf8DropLast("ёжик", 3), "ё");
    EXPECT_TRUE(platform::Utf8EqualIgnoringCase("Игры", "иГРЫ"));
    EXPECT_FALSE(platform::Utf8EqualIgnoringCase("Игры", "Игра"));
    EXPECT_FALSE(platform::Utf8EqualIgnoringCase("abc", "abcd"));
}
