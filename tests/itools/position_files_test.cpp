// Position files: directory derivation, the 260-character limit of composed names, the
// position description in its two forms, file operations by suffix and the temporary files.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "itools/position_context.h"
#include "itools/position_files.h"
#include "support/test_support.h"
#include "zqhost/test_api.h"

namespace {

namespace fs = std::filesystem;

// A folder of our own that is also the current directory while the test runs.
class PositionFilesTest : public testing::Test {
protected:
    void SetUp() override {
        old_cwd_ = fs::current_path();
        dir_ = zq_test::Own_Temp_Dir("position-files");
        fs::create_directories(dir_ / "temp");
        fs::current_path(dir_);
        session_.set_env("TEMP", (dir_ / "temp").c_str());
    }
    void TearDown() override {
        fs::current_path(old_cwd_);
        fs::remove_all(dir_);
    }

    static void write(const fs::path &path, const std::string &bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string read(const fs::path &path) { return zq_test::Read_File(path.string()); }

    zqhost::test::Session session_;
    fs::path old_cwd_, dir_;
};

TEST(PositionSuffix, AtLeastTwoDigits) {
    struct Case {
        int file_id;
        const char *suffix;
    } cases[] = {{0, "_00"}, {3, "_03"}, {42, "_42"}, {123, "_123"}};
    for (const Case &c : cases) {
        Position_Context()->file_id = c.file_id;
        EXPECT_STREQ(Position_Suffix(), c.suffix);
    }
}

TEST_F(PositionFilesTest, DirectoryOfTheBasePath) {
    const std::string cwd = fs::current_path().string();
    struct Case {
        const char *path;
        std::string directory;
    };
    const Case cases[] = {
        {"C:PROJ\\POS1", "C:PROJ"}, {"C:POS1", "C:"}, {"POS1", cwd},
        {"/data/proj/POS1", "/data/proj"}, {"A:B:POS1", "A:B:"}, {nullptr, cwd},
    };
    for (const Case &c : cases) {
        const char *stored = Set_Position_Base_Path(c.path);
        EXPECT_STREQ(stored, c.path != nullptr ? c.path : "");
        EXPECT_EQ(std::string(Get_Position_Directory()), c.directory) << (c.path ? c.path : "null");
        EXPECT_EQ(Get_Position_Base_Path(), stored);
    }
}

TEST_F(PositionFilesTest, NamesBeyond260CharactersAreRefused) {
    const std::string base(260, 'p');
    Set_Position_Base_Path((base + "overlong").c_str());   // cut to 260 without a word
    EXPECT_EQ(std::string(Get_Position_Base_Path()), base);

    ASSERT_NE(Position_Path(""), nullptr);
    EXPECT_EQ(std::string(Position_Path(nullptr)), base);
    EXPECT_EQ(Position_Path("_03.INP"), nullptr);
    EXPECT_EQ(Open_Position_File("_03.INP", "w"), nullptr);
    EXPECT_EQ(Position_File_Exists("_03.INP"), 0);
    EXPECT_EQ(Remove_Position_File("_03.INP"), 1);
    EXPECT_EQ(Copy_Position_File("", "_03.INP", 0), 0);
    EXPECT_EQ(Rename_Position_File("", "_03.INP"), 0);
    EXPECT_EQ(Remove_Position_Files("_*.oli"), -1);
    char out[POSITION_PATH_SIZE];
    EXPECT_EQ(Compose_Position_Path(out, "_03.INP", sizeof out), nullptr);
    EXPECT_EQ(std::string(out), base);
    EXPECT_EQ(Compose_Position_Path(out, "", sizeof out), out);
}

TEST_F(PositionFilesTest, ComposeIntoACallersBuffer) {
    Set_Position_Base_Path("ABCDEFGHIJKLMNOPQRSTUVW");   // 23 characters
    char out[32];
    EXPECT_EQ(Compose_Position_Path(out, "_03.INP", 20), nullptr);   // 30 characters
    EXPECT_EQ(std::string(out), "ABCDEFGHIJKLMNOPQRS");                // 19 kept
    Set_Position_Base_Path("ABCDEFGHIJKL");
    EXPECT_EQ(Compose_Position_Path(out, "_03.INP", 20), out);         // exactly 19
    EXPECT_STREQ(out, "ABCDEFGHIJKL_03.INP");
    EXPECT_EQ(Compose_Position_Path(out, "_03.INP", 10), nullptr);     // cut inside the base
    EXPECT_STREQ(out, "ABCDEFGHI");
    EXPECT_EQ(Compose_Position_Path(nullptr, "_03.INP", 20), nullptr);
    EXPECT_EQ(Compose_Position_Path(out, nullptr, 20), out);
    EXPECT_STREQ(out, "ABCDEFGHIJKL");
}

TEST_F(PositionFilesTest, DescriptionFileOfTheComponent) {
    std::snprintf(Position_File_Names()->description_suffix, POSITION_SUFFIX_SIZE, "_%02d.TXT", 3);
    write("B01_03.TXT", "12:Unterzug Achse B\n");
    EXPECT_EQ(Read_Position_Description("B01"), 0);
    EXPECT_STREQ(Get_Position_Title()->number, "12");
    EXPECT_STREQ(Get_Position_Title()->title, "Unterzug Achse B");

    // Only the first four characters of a long identifier name the file.
    write("ABCD_03.TXT", "Projekt\n7\nStuetze\n");
    EXPECT_EQ(Read_Position_Description("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"), 0);
    EXPECT_STREQ(Get_Position_Title()->number, "7");
    EXPECT_STREQ(Get_Position_Title()->title, "Stuetze");

    EXPECT_EQ(Read_Position_Description("XY"), 1);   // no file: both empty
    EXPECT_STREQ(Get_Position_Title()->number, "");
    EXPECT_STREQ(Get_Position_Title()->title, "");
}

TEST_F(PositionFilesTest, DescriptionForms) {
    struct Case {
        std::string file;
        int result;
        const char *number, *title;
    };
    const std::string long_title(70, 't');
    const Case cases[] = {
        {"12:Unterzug Achse B", 0, "12", "Unterzug Achse B"},   // one line, no line end
        {"12:Unterzug Achse B\r\n", 0, "12", "Unterzug Achse B"},
        {"1234567:T\n", 0, "123456", "T"},                       // number cut at 6
        {"12:" + long_title + "\n", 0, "12", nullptr},           // title cut at 50
        {"nur Nummer\n", 0, "nur Nu", ""},                       // no colon: all is the number
        {":Titel\n", 0, "", "Titel"},
        {"Projekt\n1234567890123\n", 0, "123456", "123"},        // line 2 runs into piece 3
        {"Projekt\n12\n", 1, "12", ""},                          // two lines: number only
        {"Projekt\r\n12\r\nUnterzug\r\n", 0, "12", "Unterzug"},
        {"Projekt\n12\n" + long_title + "\n", 0, "12", nullptr},
        {"", 1, "", ""},
        // control signs of a file written by other means: a tab is a blank, the others left out
        {"Projekt\n12\x07\n\x1b[31mUnter\x0czug\x7f\tB\n", 0, "12", "[31mUnterzug B"},
        {"1\x1b" "2:Unterzug\x07\x7f\n", 0, "12", "Unterzug"},
    };
    for (const Case &c : cases) {
        write("POS.TXT", c.file);
        EXPECT_EQ(Read_Position_Text("POS.TXT"), c.result) << c.file;
        EXPECT_STREQ(Get_Position_Title()->number, c.number) << c.file;
        const std::string title = c.title != nullptr ? c.title : long_title.substr(0, 50);
        EXPECT_EQ(std::string(Get_Position_Title()->title), title) << c.file;
    }
    EXPECT_EQ(Read_Position_Text(nullptr), 1);
}

TEST_F(PositionFilesTest, FilesBySuffix) {
    Set_Position_Base_Path((dir_ / "B001").c_str());
    FILE *f = Open_Position_File("_03.INP", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("6\n", f);
    std::fclose(f);
    EXPECT_EQ(Position_File_Exists("_03.INP"), 1);
    EXPECT_EQ(Position_File_Exists("_03.EXP"), 0);

    EXPECT_EQ(Copy_Position_File("_03.INP", "_03_TMP.EXP", 0), 1);
    EXPECT_EQ(read(dir_ / "B001_03_TMP.EXP"), "6\n");
    EXPECT_EQ(Copy_Position_File("_99.INP", "_99.EXP", 0), 0);   // no source

    EXPECT_EQ(Rename_Position_File("_03_TMP.EXP", "_03.EXP"), 1);
    EXPECT_FALSE(fs::exists(dir_ / "B001_03_TMP.EXP"));
    EXPECT_EQ(read(dir_ / "B001_03.EXP"), "6\n");
    EXPECT_EQ(Rename_Position_File("_03_TMP.EXP", "_03.EXP"), 0);

    EXPECT_EQ(Remove_Position_File("_03.EXP"), 0);
    EXPECT_EQ(Remove_Position_File("_03.EXP"), 1);

    for (const char *name : {"B001_03_TPR.oli", "B001_03_SED.oli", "B001_03_MSQ.oli", "B002_03_X.oli"})
        write(dir_ / name, "x");
    EXPECT_EQ(Remove_Position_Files("_03_*.oli"), 3);
    EXPECT_FALSE(fs::exists(dir_ / "B001_03_SED.oli"));
    EXPECT_TRUE(fs::exists(dir_ / "B002_03_X.oli"));
    EXPECT_EQ(Remove_Position_Files("_03_*.oli"), 0);
    EXPECT_TRUE(fs::exists(dir_ / "B001_03.INP"));
}

TEST_F(PositionFilesTest, RemoveByPatternWithoutDirectory) {
    Set_Position_Base_Path("B001");   // relative: matches in the current directory
    write("B001_03_TPR.oli", "x");
    write("B001_03_SED.oli", "x");
    EXPECT_EQ(Remove_Position_Files("_03_*.oli"), 2);
    EXPECT_FALSE(fs::exists(dir_ / "B001_03_TPR.oli"));
}

TEST_F(PositionFilesTest, TemporaryFiles) {
    char name[POSITION_PATH_SIZE];
    ASSERT_EQ(Temp_File_Name(name), name);
    const fs::path made(name);
    EXPECT_EQ(made.parent_path(), dir_ / "temp");
    EXPECT_EQ(made.filename().string().rfind("KVE", 0), 0u);
    EXPECT_FALSE(fs::exists(made));   // the name only: the file is gone again
    EXPECT_EQ(Temp_File_Name(nullptr), nullptr);

    FILE *open[TEMP_FILE_SLOTS];
    for (FILE *&f : open) {
        f = Open_Temp_File("w+");
        ASSERT_NE(f, nullptr);
    }
    EXPECT_EQ(Open_Temp_File("w+"), nullptr);   // a sixth while five are open
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "temp"), fs::directory_iterator()), 5);
    for (FILE *f : open) EXPECT_EQ(Close_Temp_File(f), 1);
    EXPECT_TRUE(fs::is_empty(dir_ / "temp"));   // each file removed with its stream

    FILE *other = std::tmpfile();
    EXPECT_EQ(Close_Temp_File(other), 0);   // not one of the table's
    std::fclose(other);
    EXPECT_EQ(Close_Temp_File(nullptr), 0);
    FILE *again = Open_Temp_File("w");   // slots are free again
    EXPECT_NE(again, nullptr);
    Close_Temp_File(again);
}

}  // namespace
