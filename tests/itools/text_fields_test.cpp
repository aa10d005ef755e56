// Versioned records and text fields: the format-version acceptance test with its notes (and
// their absence in batch), and the tilde, trimming, padding, case and limited-copy helpers.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "itools/position_context.h"
#include "itools/text_fields.h"
#include "zqhost/cp850.h"
#include "zqhost/test_api.h"

namespace {

// The note as the user reads it: its lines joined with "\n".
std::string joined(const zqhost::test::BoxRecord &box) {
    std::string text;
    for (const std::string &line : box.lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

TEST(CheckFileVersion, AcceptsOlderAndSpecialVersions) {
    zqhost::test::Session s;
    struct Case {
        int file, program, is_import, accepted;
    };
    const Case cases[] = {
        {5, 6, 0, 1}, {6, 6, 0, 1}, {9999, 6, 1, 1}, {10000, 6, 0, 1}, {-3, 0, 0, 1},
        {1, 0, 0, 0}, {9998, 6, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Check_File_Version(c.file, c.program, c.is_import), c.accepted)
            << c.file << " against " << c.program;
    }
}

TEST(CheckFileVersion, NewerFileIsRefusedWithItsNote) {
    zqhost::test::Session s;
    EXPECT_EQ(Check_File_Version(7, 6, 0), 0);
    ASSERT_EQ(s.boxes().size(), 1u);
    EXPECT_EQ(joined(s.boxes()[0]),
              "!! ACHTUNG !!\nDie Eingabedatei ist aktueller als die Programmversion\n"
              "Bitte aktualisieren Sie das Programm."_cp);

    EXPECT_EQ(Check_File_Version(8, 7, 1), 0);
    ASSERT_EQ(s.boxes().size(), 2u);
    EXPECT_EQ(joined(s.boxes()[1]),
              "!! ACHTUNG !!\nDie Importdatei ist aktueller als die Programmversion\n"
              "Bitte fordern Sie eine neue Programmversion an."_cp);
}

TEST(CheckFileVersion, BatchRefusesSilently) {
    zqhost::test::Session s;
    Position_Context()->BatchRefreshFlag = 1;
    EXPECT_EQ(Check_File_Version(7, 6, 1), 0);
    EXPECT_EQ(Check_File_Version(7, 6, 0), 0);
    EXPECT_TRUE(s.boxes().empty());
    Position_Context()->BatchRefreshFlag = 0;
}

TEST(TextTokens, TildesAndBlanks) {
    char tildes[] = "~~~";
    EXPECT_EQ(Tilde_To_Blank(tildes), 0);
    EXPECT_STREQ(tildes, "   ");
    char mixed[] = "a~b";
    EXPECT_EQ(Tilde_To_Blank(mixed), 1);
    EXPECT_STREQ(mixed, "a b");
    char empty[] = "";
    EXPECT_EQ(Tilde_To_Blank(empty), 0);
    char name[] = "Lk 1 max";
    EXPECT_EQ(Blank_To_Tilde(name), 1);
    EXPECT_STREQ(name, "Lk~1~max");
}

TEST(TextTokens, TrimmingAndRemoval) {
    struct Case {
        const char *text;
        int (*fn)(char *);
        int result;
        const char *after;
    };
    const Case cases[] = {
        {"    ", Trim_Blanks, 1, ""},
        {"", Trim_Blanks, 0, ""},
        {"  Lk 1  ", Trim_Blanks, 1, "Lk 1"},
        {"\tLk ", Trim_Blanks, 1, "\tLk"},   // only the blank counts
        {"  L k 1 ", Remove_Blanks, 1, "Lk1"},
        {"", Remove_Blanks, 0, ""},
    };
    for (const Case &c : cases) {
        char buffer[32];
        std::strcpy(buffer, c.text);
        EXPECT_EQ(c.fn(buffer), c.result) << '"' << c.text << '"';
        EXPECT_STREQ(buffer, c.after) << '"' << c.text << '"';
    }
}

TEST(TextFields, PaddingCaseAndLimitedCopy) {
    char field[41] = "Lk 1";
    Pad_Blanks(field, 41);
    EXPECT_EQ(std::string(field), "Lk 1" + std::string(36, ' '));
    char longer[8] = "abcdefg";
    Pad_Blanks(longer, 4);
    EXPECT_STREQ(longer, "abc");
    Pad_Blanks(nullptr, 41);

    char word[] = "stütze 1a";   // UTF-8 bytes of ü stay as they are
    Upper_Case(word);
    EXPECT_STREQ(word, "STüTZE 1A");
    char cp[16];
    std::strcpy(cp, "stütze"_cp);
    Upper_Case(cp);
    EXPECT_STREQ(cp, "STüTZE"_cp);

    const std::string source(50, 'q');
    char name[41];
    std::memset(name, 0, sizeof name);
    Pad_Blanks(name, 41);
    Copy_Limited(name, source.c_str(), 41);
    EXPECT_EQ(std::string(name), source.substr(0, 40));

    char empty[41] = "";
    Copy_Limited(empty, "abc", 41);   // an empty destination stays empty
    EXPECT_STREQ(empty, "");
    char kept[41] = "old";
    Copy_Limited(kept, "", 41);
    EXPECT_STREQ(kept, "old");
    Copy_Limited(kept, "abc", 1);
    EXPECT_STREQ(kept, "old");
    Copy_Limited(kept, "abc", 0);     // no room at all: nothing written
    EXPECT_STREQ(kept, "old");
}

}  // namespace
