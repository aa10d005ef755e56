// Versioned data file: the written bytes of every field type, the round trip, older files read with
// their defaults, newer files refused with their box, comments, and the bounds of the reader.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "extras/material/verfile.h"
#include "support/test_support.h"
#include "zqhost/cp850.h"
#include "zqhost/test_api.h"

namespace {

// A file in memory that is written, then read from its start.
struct MemFile {
    zq_test::Output written;
    FILE *out = written.get();
    std::unique_ptr<zq_test::Input> read_back;
    std::string text() { return written.text(); }
    FILE *reopen() {
        read_back = std::make_unique<zq_test::Input>(written.text());
        return read_back->get();
    }
};

// A fixture file to read.
using Fixture = zq_test::Input;

TEST(VerFile, WritesEveryFieldTypeAndReadsItBack) {
    MemFile f;
    char c = 'x';
    double d = 1234.5678912;
    int i = -42;
    char s[VERFILE_TEXT_SIZE] = "Token#1";     // a "#" inside a token is data
    char two_words[VERFILE_TEXT_SIZE];
    std::strcpy(two_words, "zwei Wörter"_cp);
    char empty[VERFILE_TEXT_SIZE] = "";
    char blank[VERFILE_TEXT_SIZE] = " ";
    char *blob = strdup("Zeile 1\nZeile  2 mit Blanks \n");
    char *no_blob = nullptr;

    ASSERT_EQ(VerFile_Begin_Write(f.out, 2.0), 0);
    ASSERT_EQ(VerFile_Write_StructVersion(1.5), 0);
    EXPECT_EQ(VerFile_Write_Field(&c, 'c'), 0);
    EXPECT_EQ(VerFile_Write_Field(&d, 'd'), 0);
    EXPECT_EQ(VerFile_Write_Field(&i, 'i'), 0);
    EXPECT_EQ(VerFile_Write_Field(s, 's'), 0);
    EXPECT_EQ(VerFile_Write_Field(two_words, 't'), 0);
    EXPECT_EQ(VerFile_Write_Field(empty, 't'), 0);
    EXPECT_EQ(VerFile_Write_Field(blank, 't'), 0);
    EXPECT_EQ(VerFile_Write_Newline(), 0);
    EXPECT_EQ(VerFile_Write_Comment("Platzhalter"), 0);
    for (char t : {'c', 'd', 'i', 's', 't'}) EXPECT_EQ(VerFile_Write_Placeholder(t), 0);
    EXPECT_EQ(VerFile_Write_Blob(&blob), 0);
    EXPECT_EQ(VerFile_Write_Blob(&no_blob), 0);
    EXPECT_EQ(VerFile_Write_End_Record(), 0);

    // Written by hand from the forms of the fields: " %e " keeps seven significant digits, blanks
    // of a text become 0x8C, the empty text is the marker, a blob is its length and its bytes.
    const std::string expected =
        " 2.000000  # Datenversionsnummer\n"
        " 1.500000 # Strukturversionsnummer\n"
        " x  1.234568e+03  -42  Token#1  zwei\x8CW\x94rter  !\xA7$%&/()=?  \x8C \n"
        "# Platzhalter\n"
        " *  -1.000000e+00  0  ***  *** "
        " 29 Zeile 1\nZeile  2 mit Blanks \n\n"
        " 0 \n";
    EXPECT_EQ(f.text(), expected);

    ASSERT_EQ(VerFile_Begin_Read(f.reopen(), 2.0), 0);
    ASSERT_EQ(VerFile_Begin_Record(1.5), 0);
    EXPECT_EQ(VerFile_Current_Version(), 1.5);
    char c2 = 0;
    double d2 = 0;
    int i2 = 0;
    char s2[VERFILE_TEXT_SIZE], t2[VERFILE_TEXT_SIZE], t3[VERFILE_TEXT_SIZE] = "x", t4[VERFILE_TEXT_SIZE] = "x";
    EXPECT_EQ(VerFile_Read_Field(&c2, 'c', 1.0, 0), 0);
    EXPECT_EQ(VerFile_Read_Field(&d2, 'd', 1.5, 0), 0);   // since = current: present
    EXPECT_EQ(VerFile_Read_Field(&i2, 'i', 0.0, 0), 0);
    EXPECT_EQ(VerFile_Read_Field(s2, 's', 0.0, 0), 0);
    EXPECT_EQ(VerFile_Read_Field(t2, 't', 0.0, 0), 0);
    EXPECT_EQ(VerFile_Read_Field(t3, 't', 0.0, 0), 0);
    EXPECT_EQ(VerFile_Read_Text_Default(t4, 0.0, "Vorgabe"), 0);
    EXPECT_EQ(c2, 'x');
    EXPECT_EQ(d2, 1234.568);
    EXPECT_EQ(i2, -42);
    EXPECT_STREQ(s2, "Token#1");
    EXPECT_STREQ(t2, "zwei Wörter"_cp);
    EXPECT_STREQ(t3, "");
    EXPECT_STREQ(t4, "");   // a text of one blank reads back empty
    for (char t : {'c', 'd', 'i', 's', 't'}) EXPECT_EQ(VerFile_Skip_Field(t), 0);
    char *blob2 = strdup("alt");
    EXPECT_EQ(VerFile_Read_Blob(&blob2, 1.0, nullptr), 0);
    ASSERT_NE(blob2, nullptr);
    EXPECT_STREQ(blob2, blob);
    char *blob3 = nullptr;
    EXPECT_EQ(VerFile_Read_Blob(&blob3, 1.0, "Vorgabe"), 0);
    EXPECT_EQ(blob3, nullptr);   // length 0
    EXPECT_EQ(VerFile_End_Record(), 0);
    EXPECT_EQ(VerFile_Current_Version(), 2.0);
    std::free(blob);
    std::free(blob2);
}

TEST(VerFile, OlderFileTakesTheDefaultsOfTheFieldsItLacks) {
    // Written by a writer of structure version 1.0: the fields since 1.1 and 2.0 are absent and
    // consume no token, so the last field still finds its value.
    Fixture f(" 1.0  # Datenversionsnummer\n 1.000000 # Strukturversionsnummer\n 7 Rest\n");
    ASSERT_EQ(VerFile_Begin_Read(f.get(), 3.0), 0);
    ASSERT_EQ(VerFile_Begin_Record(2.0), 0);
    int seven = 0, up = 0, down = 0;
    double d = 0;
    char c = 'q', s[VERFILE_TEXT_SIZE] = "alt", t[VERFILE_TEXT_SIZE] = "alt", rest[VERFILE_TEXT_SIZE];
    char *blob = nullptr;
    EXPECT_EQ(VerFile_Read_Field(&seven, 'i', 1.0, 0), 0);
    EXPECT_EQ(VerFile_Read_Field(&up, 'i', 1.1, 2.5), 0);
    EXPECT_EQ(VerFile_Read_Field(&down, 'i', 2.0, -2.5), 0);
    EXPECT_EQ(VerFile_Read_Field(&d, 'd', 1.1, 0.85), 0);
    EXPECT_EQ(VerFile_Read_Field(&c, 'c', 1.1, 0), 0);
    EXPECT_EQ(VerFile_Read_Field(s, 's', 1.1, 0), 0);
    EXPECT_EQ(VerFile_Read_Text_Default(t, 1.1, "Vorgabe"), 0);
    EXPECT_EQ(VerFile_Read_Blob(&blob, 1.1, "Text\nmit Zeilen"), 0);
    EXPECT_EQ(VerFile_Read_Int_Since(1.1, -1.5), -2);
    EXPECT_EQ(VerFile_Skip_Field_Since('t', 1.1), 0);
    EXPECT_EQ(VerFile_Read_Field(rest, 's', 1.0, 0), 0);
    EXPECT_EQ(seven, 7);
    EXPECT_EQ(up, 3);      // 2.5 rounded away from zero
    EXPECT_EQ(down, -3);
    EXPECT_EQ(d, 0.85);
    EXPECT_EQ(c, 0);
    EXPECT_STREQ(s, "");
    EXPECT_STREQ(t, "Vorgabe");
    ASSERT_NE(blob, nullptr);
    EXPECT_STREQ(blob, "Text\nmit Zeilen");
    EXPECT_STREQ(rest, "Rest");
    std::free(blob);
}

TEST(VerFile, VersionsDecidedOnTwoDecimals) {
    // 1.995 against 2.0: the difference -0.005 counts as present for texts and blobs.
    Fixture f(" 1.995\n da \n 3 abc\n");
    ASSERT_EQ(VerFile_Begin_Read(f.get(), 2.0), 0);
    char t[VERFILE_TEXT_SIZE];
    char *blob = nullptr;
    EXPECT_EQ(VerFile_Read_Text_Default(t, 2.0, "Vorgabe"), 0);
    EXPECT_STREQ(t, "da");
    EXPECT_EQ(VerFile_Read_Blob(&blob, 2.0, "Vorgabe"), 0);
    ASSERT_NE(blob, nullptr);
    EXPECT_STREQ(blob, "abc");
    std::free(blob);
    // The exact comparison of the other fields: 2.0 is newer than 1.995.
    int i = 0;
    EXPECT_EQ(VerFile_Read_Field(&i, 'i', 2.0, 4), 0);
    EXPECT_EQ(i, 4);
    VerFile_Set_Current_Version(1.99);   // -0.01: absent for texts too
    EXPECT_EQ(VerFile_Read_Text_Default(t, 2.0, nullptr), 0);
    EXPECT_STREQ(t, "");
}

TEST(VerFile, NewerFileIsRefusedWithItsBox) {
    struct Case {
        const char *name;
        const char *file;
        double supported_file, supported_record;
        int begin, record;   // results of Begin_Read and of Begin_Record (9: not called)
    };
    const Case cases[] = {
        {"data version equal to the supported one", " 2.0 1.0", 2.0, 1.0, 0, 0},
        {"newer data version", " 2.1 1.0", 2.0, 1.0, 2, 9},
        {"newer record", " 2.0 1.3", 2.0, 1.2, 0, 2},
        {"data version -1", " -1 1.0", 2.0, 1.0, -1, 9},
        {"no number", " Beton 1.0", 2.0, 1.0, 1, 9},
        {"empty file", "", 2.0, 1.0, 1, 9},
        {"record without a number", " 2.0 # nur ein Kommentar\n", 2.0, 1.0, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zqhost::test::Session s;
        Fixture f(c.file);
        EXPECT_EQ(VerFile_Begin_Read(f.get(), c.supported_file), c.begin);
        if (c.record != 9) {
            EXPECT_EQ(VerFile_Begin_Record(c.supported_record), c.record);
        }
        const bool refused = c.begin == 2 || c.record == 2;
        ASSERT_EQ(s.boxes().size(), refused ? 1u : 0u);
        if (refused) {
            EXPECT_EQ(s.boxes()[0].kind, "note");
            EXPECT_EQ(s.boxes()[0].lines, std::vector<std::string>{"Alte Programmversion -> kann Daten nicht lesen!"});
        }
    }
}

TEST(VerFile, CommentsBlankLinesAndWindowsLineEnds) {
    // A comment line far longer than any line buffer, with numbers in it, is passed over whole.
    const std::string long_comment = "# " + std::string(400, '9') + " 5 6 7";
    Fixture f(" 1.0  # Datenversionsnummer\r\n\r\n\n" + long_comment + "\r\n 11\r\n# zwischen\r\n\r\n 12 #kein Kommentar\n");
    ASSERT_EQ(VerFile_Begin_Read(f.get(), 1.0), 0);
    int a = 0, b = 0;
    char s[VERFILE_TEXT_SIZE];
    EXPECT_EQ(VerFile_Read_Field(&a, 'i', 0.0, 0), 0);
    EXPECT_EQ(VerFile_Read_Field(&b, 'i', 0.0, 0), 0);
    EXPECT_EQ(a, 11);
    EXPECT_EQ(b, 12);
    // A "#" at the start of a token opens a comment: nothing is left to read.
    EXPECT_EQ(VerFile_Read_Field(s, 's', 0.0, 0), 1);
}

TEST(VerFile, ReadsAreBoundedAndLongTokensStayInStep) {
    const std::string long_token(300, 'L');
    Fixture f(" 1.0 " + long_token + " " + long_token + " 5\n");
    ASSERT_EQ(VerFile_Begin_Read(f.get(), 1.0), 0);
    char s[VERFILE_TEXT_SIZE + 8];
    std::memset(s, '#', sizeof s);
    EXPECT_EQ(VerFile_Read_Field(s, 's', 0.0, 0), 0);
    EXPECT_EQ(std::string(s), std::string(254, 'L'));
    EXPECT_EQ(s[VERFILE_TEXT_SIZE], '#');    // nothing written beyond the stated size
    EXPECT_EQ(VerFile_Skip_Field('t'), 0);
    int five = 0;
    EXPECT_EQ(VerFile_Read_Field(&five, 'i', 0.0, 0), 0);
    EXPECT_EQ(five, 5);
    EXPECT_EQ(VerFile_Read_Field(&five, 'x', 0.0, 0), 1);
    EXPECT_EQ(VerFile_Skip_Field('x'), 1);
}

// A number that no record holds is a damaged file, not a value: infinities, NaN, numbers beyond
// a double (1e309 reads as infinity) and absurd magnitudes in a double field, an int field beyond
// the int range, and such a data or structure version are read errors. The values just within the
// bounds are read.
TEST(VerFile, NonFiniteAndAbsurdNumbersAreReadErrors) {
    struct Case {
        const char *token;
        char type;
        bool read;
    } cases[] = {
        {"inf", 'd', false},   {"-INFINITY", 'd', false}, {"nan", 'd', false},     {"-nan", 'd', false},
        {"1e309", 'd', false}, {"-1e300", 'd', false},    {"1.1e15", 'd', false},  {"1e15", 'd', true},
        {"-210000.5", 'd', true},
        {"2147483648", 'i', false}, {"-2147483649", 'i', false}, {"99999999999999999999", 'i', false},
        {"2147483647", 'i', true},  {"-2147483648", 'i', true}, {"+17", 'i', true},
        {"1234567890123456789012345678901234567890", 'i', false}, {"12-3", 'i', false}, {"-", 'i', false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.token);
        Fixture f(std::string(" 1.0\n 1.0 ") + c.token + " 7\n");
        ASSERT_EQ(VerFile_Begin_Read(f.get(), 1.0), 0);
        ASSERT_EQ(VerFile_Begin_Record(1.0), 0);
        double d = 0;
        int i = 0;
        void *field = c.type == 'd' ? static_cast<void *>(&d) : static_cast<void *>(&i);
        EXPECT_EQ(VerFile_Read_Field(field, c.type, 0.0, 0.0), c.read ? 0 : 1);
        EXPECT_EQ(VerFile_Skip_Field(c.type), 0);  // the reader stays on the token after it
        EXPECT_EQ(c.type == 'd' ? d : i, c.read ? std::strtod(c.token, nullptr) : 0);
    }
    for (const char *version : {"nan", "inf", "1e309", "-1e20"}) {
        SCOPED_TRACE(version);
        Fixture data(std::string(" ") + version + "\n 1.0 5\n");
        EXPECT_EQ(VerFile_Begin_Read(data.get(), 1.0), 1);
        Fixture record(std::string(" 1.0\n ") + version + " 5\n");
        ASSERT_EQ(VerFile_Begin_Read(record.get(), 1.0), 0);
        EXPECT_EQ(VerFile_Begin_Record(1.0), 1);
        VerFile_End_Record();
    }
}

TEST(VerFile, TextOf300BytesIsWrittenAsItsFirst254) {
    MemFile f;
    VerFile_Begin_Write(f.out, 1.0);
    std::string text(300, 'a');
    text[10] = ' ';
    EXPECT_EQ(VerFile_Write_Field(text.data(), 't'), 0);
    std::string stored(254, 'a');
    stored[10] = '\x8C';
    EXPECT_EQ(f.text(), " 1.000000  # Datenversionsnummer\n " + stored + " ");
}

TEST(VerFile, WriterRefusesTokensThatCouldNotBeReadBack) {
    struct Case {
        const char *value;
        char type;
    };
    const Case cases[] = {
        {"#Kommentar", 't'}, {"Zeile\nzwei", 't'}, {"Tab\tulator", 't'}, {"#", 's'},
        {"mit Blank", 's'},  {"", 's'},            {"a\rb", 's'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        MemFile f;
        VerFile_Begin_Write(f.out, 1.0);
        const size_t before = f.text().size();
        char buf[VERFILE_TEXT_SIZE];
        std::strcpy(buf, c.value);
        EXPECT_EQ(VerFile_Write_Field(buf, c.type), 1);
        EXPECT_EQ(f.text().size(), before);
    }
    MemFile f;
    VerFile_Begin_Write(f.out, 1.0);
    int i = 1;
    EXPECT_EQ(VerFile_Write_Field(&i, 'q'), 1);
    EXPECT_EQ(VerFile_Write_Placeholder('q'), 1);
}

TEST(VerFile, BlobsThatCannotBeReadLeaveNothingAllocated) {
    const char *files[] = {
        " 1.0 1048577 x",   // above the limit
        " 1.0 -3 x",        // negative length
        " 1.0 10 kurz",     // fewer bytes than its length
        " 1.0 Text",        // no length
    };
    for (const char *file : files) {
        SCOPED_TRACE(file);
        Fixture f(file);
        ASSERT_EQ(VerFile_Begin_Read(f.get(), 1.0), 0);
        char *blob = strdup("alt");
        EXPECT_EQ(VerFile_Read_Blob(&blob, 0.0, nullptr), 1);
        EXPECT_EQ(blob, nullptr);
    }
    EXPECT_EQ(VerFile_Read_Blob(nullptr, 0.0, nullptr), 1);
}

TEST(VerFile, TextConversionsOnTheirOwn) {
    char buf[16] = "a b";
    EXPECT_EQ(VerFile_Encode_Text(buf), 3);
    EXPECT_STREQ(buf, "a\x8C" "b");
    EXPECT_EQ(VerFile_Decode_Text(buf), 3);
    EXPECT_STREQ(buf, "a b");
    char empty[2] = "";
    EXPECT_EQ(VerFile_Encode_Text(empty), 1);
    EXPECT_STREQ(empty, "\x8C");
    EXPECT_EQ(VerFile_Decode_Text(empty), 1);   // the length before the lone blank is dropped
    EXPECT_STREQ(empty, "");
}

TEST(VerFile, PeekAndSeekBack) {
    Fixture f(" 1.0 Name 2");
    ASSERT_EQ(VerFile_Begin_Read(f.get(), 1.0), 0);
    const long at = VerFile_Tell();
    char s[VERFILE_TEXT_SIZE];
    EXPECT_EQ(VerFile_Read_Field(s, 's', 0.0, 0), 0);
    EXPECT_EQ(VerFile_Seek(at), 0);
    EXPECT_EQ(VerFile_Read_Field(s, 's', 0.0, 0), 0);
    EXPECT_STREQ(s, "Name");
    EXPECT_EQ(VerFile_Input_File(), f.get());
    EXPECT_EQ(VerFile_Push_Version(0.0), 0);
    EXPECT_EQ(VerFile_Current_Version(), 0.0);
    VerFile_End_Record();
    EXPECT_EQ(VerFile_Current_Version(), 1.0);
}

}  // namespace
