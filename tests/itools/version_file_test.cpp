// Program version file and version words: reading and patching the VERSION file below "EXEC",
// its faults at the edges (no line end, long lines), parsing and comparing version words.
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_support.h"

#include "itools/memory.h"
#include "itools/version_file.h"
#include "zqhost/test_api.h"

namespace {

namespace fs = std::filesystem;

// An EXEC folder of our own with a program directory "BETN".
class VersionFileTest : public testing::Test {
protected:
    void SetUp() override {
        exec_ = zq_test::Own_Temp_Dir("version-exec");
        fs::create_directories(exec_ / "BETN");
        session_.set_env("EXEC", exec_.c_str());
        // The module keeps the last version number read for the whole run. A version text
        // without a version word sets it back to 0, the value of a run that has read nothing, so
        // that no test sees the number an earlier test of this process read.
        write_version("");
        ASSERT_EQ(Program_Version_Number("BETN"), 0);
        fs::remove(exec_ / "BETN" / "VERSION");
    }
    void TearDown() override { fs::remove_all(exec_); }

    void write_version(const std::string &bytes) {
        std::ofstream(exec_ / "BETN" / "VERSION", std::ios::binary) << bytes;
    }

    // Each case's bytes, written as the version file, read as its text.
    struct Case {
        std::string file, text;
    };
    void expect_texts(const std::vector<Case> &cases) {
        for (const Case &c : cases) {
            write_version(c.file);
            const char *text = Read_Version_File("BETN");
            ASSERT_NE(text, nullptr) << zq_test::Shown(c.file);
            EXPECT_EQ(std::string(text), c.text) << zq_test::Shown(c.file);
        }
    }

    zqhost::test::Session session_;
    fs::path exec_;
};

TEST_F(VersionFileTest, FirstLinePatchedByLaterLines) {
    expect_texts({
        {"Bemessung 7/2025-b\nPatch <c1\n", "Bemessung 7/2025c1"},
        {"Bemessung 7/2025-b\n<x1\n<y2\n", "Bemessung 7/2025y2"},
        {"Bemessung 7/2025-b\nzwei <x1 und <y2\n", "Bemessung 7/2025y2"},
        {"Bemessung 7/2025-b\r\n<c1\r\n", "Bemessung 7/2025c1"},
        // Without a line end the last character is part of the text, not a line end to drop.
        {"Bemessung 7/2025-b", "Bemessung 7/2025-b"},
        {"\n<c1\n", ""},                        // an empty text has nothing to patch
        {"x\n<ab\n", "x"},                      // nor has a text of one character
        {"Version 1\nend <c\n", "Version 1"},   // "<" needs two characters after it
        {"", ""},
    });
}

TEST_F(VersionFileTest, LongFirstLineIsCutAndItsRestIsNoPatch) {
    // The rest of an overlong first line must not be read as a later line: its "<zz" is text.
    write_version(std::string(254, 'v') + "12<zz\nPatch <c1\n");
    const char *text = Read_Version_File("BETN");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), std::string(253, 'v') + "c1");
    EXPECT_EQ(std::string(text).size(), 255u);
}

// A version file written by other means than the environment: its control signs are no signs of
// the text (a carriage return would move the print list's head back to its start, an escape begin
// a terminal's sequence); a tab is the blank it looks like, and a patch pair with a control sign is
// no patch.
TEST_F(VersionFileTest, ControlSignsAreLeftOut) {
    expect_texts({
        {"Bemessung\r 7/2025-b\n", "Bemessung 7/2025-b"},
        {"Bemessung \x1b[1m7/2025-b\x1b[0m\n", "Bemessung [1m7/2025-b[0m"},
        {"Bemessung\t7/2025-b\n", "Bemessung 7/2025-b"},
        {std::string("Bemessung 7/\0\x7f" "2025-b\n", 21), "Bemessung 7/2025-b"},
        {"Bemessung 7/2025-b\nPatch <\x1b" "1 <c\r\n", "Bemessung 7/2025-b"},
        {"\x0c\x07\n<c1\n", ""},
    });
}

// A version file of a gigabyte without a line end (sparse, so that it costs no disk) is read only
// as far as its first line's 255 signs: no more than a megabyte of it read, and the file not taken
// into memory.
TEST_F(VersionFileTest, AGigabyteWithoutALineEndIsReadOnlyToItsFirstSigns) {
    write_version("Bemessung 7/2025-b");
    fs::resize_file(exec_ / "BETN" / "VERSION", 1ull << 30);
    struct rusage before {}, after {};
    getrusage(RUSAGE_SELF, &before);
    const long long read_before = zq_test::Bytes_Read();
    ASSERT_GE(read_before, 0) << "the system does not say what a process has read";
    const char *text = Read_Version_File("BETN");
    const long long read = zq_test::Bytes_Read() - read_before;
    getrusage(RUSAGE_SELF, &after);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), "Bemessung 7/2025-b");
    EXPECT_LT(read, 1 << 20);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 50 * 1024);  // kilobytes
}

TEST_F(VersionFileTest, MissingEnvironmentOrFile) {
    EXPECT_EQ(Read_Version_File("NONE"), nullptr);
    EXPECT_EQ(Program_Version_Number("NONE"), 0);   // no version word read yet
    write_version("Bemessung 7/2025-b\n");
    EXPECT_EQ(Program_Version_Number("BETN"), 2025);
    EXPECT_EQ(Program_Version_Number("NONE"), 2025);   // the last value read stays
    session_.set_env("EXEC", nullptr);
    EXPECT_EQ(Read_Version_File("BETN"), nullptr);
}

TEST_F(VersionFileTest, ProgramVersionNumberGivesItsCopyBack) {
    write_version("Bemessung 3/2024\n");
    Mem_Reset_Block_Count();
    // The directory name may be the version buffer itself, which the read overwrites.
    EXPECT_EQ(Program_Version_Number("BETN"), 2024);
    EXPECT_EQ(Mem_Block_Count(), 0);
}

TEST(VersionToken, ParseFillsWhatIsGiven) {
    struct Case {
        const char *text;
        int first, second;
        const char *suffix;
    };
    const Case cases[] = {
        {"Bemessung 7/2025-b", 7, 2025, "b"},
        {"Bemessung 12/2024", 12, 2024, "???"},
        {"Bemessung 7/2025-beta", 7, 2025, "bet"},   // three characters count
        {"Bemessung7/2025-b", 0, 0, "???"},          // no blank
        {"ab", 0, 0, "???"},
        {"x 7/", 7, 0, "???"},
        {"Bemessung 7/2025-b ", 7, 2025, "b"},       // a last blank is never the word's start
    };
    for (const Case &c : cases) {
        int first = -1, second = -1;
        char suffix[VERSION_SUFFIX_SIZE];
        Version_Token_Parse(c.text, &first, &second, suffix);
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(second, c.second) << c.text;
        EXPECT_STREQ(suffix, c.suffix) << c.text;
    }
    Version_Token_Parse(nullptr, nullptr, nullptr, nullptr);
}

TEST(VersionToken, CompareByYearThenNumberThenSuffix) {
    EXPECT_EQ(Version_Token_Compare("Bemessung 12/2024", "Bemessung 1/2025"), -1);
    EXPECT_EQ(Version_Token_Compare("Bemessung 1/2025", "Bemessung 12/2024"), 1);
    EXPECT_EQ(Version_Token_Compare("Bemessung 4/2025", "Bemessung 3/2025"), 1);
    EXPECT_LT(Version_Token_Compare("Bemessung 3/2025-a", "Bemessung 3/2025-b"), 0);
    EXPECT_GT(Version_Token_Compare("Bemessung 3/2025-b", "Bemessung 3/2025-a"), 0);
    EXPECT_EQ(Version_Token_Compare("Bemessung 3/2025-a", "Statik 3/2025-a"), 0);
}

}  // namespace
