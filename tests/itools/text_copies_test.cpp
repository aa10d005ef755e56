// Fixed-length text copies and right trimming: padding and cutting, zero fill of the whole field,
// and which line ends the trim removes.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "itools/text_copies.h"

namespace {

TEST(TextCopies, BlankPadToExactlySize) {
    char field[8];
    EXPECT_STREQ(Str_Copy_Blank_Pad(field, "abc", 5), "abc  ");
    EXPECT_STREQ(Str_Copy_Blank_Pad(field, "abcdefg", 5), "abcde");
    std::strcpy(field, "old");
    EXPECT_STREQ(Str_Copy_Blank_Pad(field, nullptr, 5), "old");
    EXPECT_STREQ(Str_Copy_Blank_Pad(field, "abc", 0), "old");
}

TEST(TextCopies, ZeroFillTheWholeFieldAndNoFurther) {
    char field[8];
    std::memset(field, 'x', sizeof field);
    Str_Copy_Zero_Fill(field, "abcdef", 4);
    EXPECT_EQ(std::string(field, 8), std::string("abc\0xxxx", 8));
    std::memset(field, 'x', sizeof field);
    Str_Copy_Zero_Fill(field, "ab", 6);
    EXPECT_EQ(std::string(field, 8), std::string("ab\0\0\0\0xx", 8));
    std::memset(field, 'x', sizeof field);
    Str_Copy_Zero_Fill(field, "ab", 0);
    Str_Copy_Zero_Fill(field, nullptr, 6);
    EXPECT_EQ(std::string(field, 8), std::string(8, 'x'));
}

TEST(TextCopies, TrimRightCutsBlanksOnly) {
    struct Case {
        const char *text;
        int index;
        const char *left;
    };
    const Case cases[] = {
        {"ab \n", 1, "ab"},       // blanks before the line end: cut together with it
        {"ab\n", 1, "ab\n"},      // a line end alone stays
        {"a b  ", 2, "a b"},
        {"   ", -1, ""},
        {"", -1, ""},
    };
    for (const Case &c : cases) {
        char text[16];
        std::strcpy(text, c.text);
        EXPECT_EQ(Str_Trim_Right(text), c.index) << '"' << c.text << '"';
        EXPECT_STREQ(text, c.left);
    }
    EXPECT_EQ(Str_Trim_Right(nullptr), 0);
}

}  // namespace
