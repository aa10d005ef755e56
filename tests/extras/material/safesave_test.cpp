// Safe-save backups: the recovery question with scripted answers, the change tests and the byte
// comparison, the disabled module, a writer that fails halfway, and the two position-file copies
// with their opposite argument orders.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extras/material/safesave.h"
#include "itools/position_files.h"
#include "support/test_support.h"
#include "zqhost/cp850.h"
#include "zqhost/test_api.h"

namespace {

// The editing program's data: the writer stores it, the reader restores it. A stored "kaputt"
// cannot be read; a writer with fail_after >= 0 writes that many bytes and then fails.
std::string g_data;
std::string g_restored;
int g_fail_after = -1;

int write_data(FILE *f) {
    if (g_fail_after >= 0) {
        std::fwrite(g_data.data(), 1, std::min<size_t>(g_fail_after, g_data.size()), f);
        return 1;
    }
    return std::fputs(g_data.c_str(), f) < 0 ? 1 : 0;
}

int read_data(FILE *f) {
    std::string s;
    int c;
    while ((c = std::fgetc(f)) != EOF) s += char(c);
    if (s == "kaputt") return 1;
    g_restored = s;
    return 0;
}

int read_and_close(FILE *f) {
    const int r = read_data(f);
    std::fclose(f);
    return r;
}

std::string file_text(const std::string &path) {
    if (!std::ifstream(path, std::ios::binary)) return "<none>";
    return zq_test::Read_File(path);
}

void put_file(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

bool exists(const std::string &path) { return access(path.c_str(), F_OK) == 0; }

const std::vector<std::string> kQuestion = {
    "Es existiert noch eine temporäre Sicherung, die während"_cp,
    "der letzten Bearbeitung der Position angelegt wurde.",
    "Dies läßt auf einen irregulären Abbruch schließen."_cp,
    "",
    "Soll die temporäre Sicherung anstelle der"_cp,
    "älteren regulären Sicherung geladen werden?"_cp,
};

// The error caption adds its own "!" behind the message's.
const std::vector<std::string> kUnreadable = {"FEHLER: Datensatz der temporären Sicherung nicht lesbar!!"_cp};

class SafeSave : public ::testing::Test {
protected:
    std::string dir;
    std::string bak, clcbak, cmp, data, calc;
    void SetUp() override {
        char tmpl[] = "/tmp/zq_safesave_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = std::string(tmpl) + "/";
        bak = dir + "Pos.bak";
        clcbak = dir + "Pos.clcbak";
        cmp = dir + "Pos.cmp";
        data = dir + "Pos.dat";
        calc = dir + "Pos.clc";
        g_data = "Stütze 1\nLast 12.5\n"_cp;
        g_restored.clear();
        g_fail_after = -1;
        SafeSave_Reset_For_Tests();
        SafeSave_Setup_In_Dir(read_data, write_data, dir.c_str(), "Pos", "Pos.dat", "Pos.clc");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(SafeSave, RecoveryFlowsWithScriptedAnswers) {
    struct Case {
        const char *name;
        const char *left_over;   // the temporary backup found at start; null: none
        int answer;              // -1: no question expected
        int result;
        std::string restored;
        bool backups_kept;
        bool error_box;
    };
    const Case cases[] = {
        {"no temporary backup", nullptr, -1, 0, "", false, false},
        {"a backup equal to the current data: removed without a question",
         "Stütze 1\nLast 12.5\n"_cp, -1, 0, "", false, false},
        {"No: the current data stay, the backups go", "Stütze 1\nLast 99\n"_cp, 0, 0, "", false, false},
        {"Yes: restored through the reader", "Stütze 1\nLast 99\n"_cp, 1, 0, "Stütze 1\nLast 99\n"_cp, false, false},
        {"Yes with a backup that cannot be read: the message, 1, and the backups stay", "kaputt", 1, 1, "",
         true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zqhost::test::Session s;
        g_restored.clear();
        std::remove(bak.c_str());
        std::remove(clcbak.c_str());
        if (c.left_over) {
            put_file(bak, c.left_over);
            put_file(clcbak, "Rechenstand");
        }
        if (c.answer >= 0) s.answer(c.answer == 1);
        EXPECT_EQ(SafeSave_Check_Recovery(), c.result);
        EXPECT_EQ(g_restored, c.restored);
        const size_t boxes = (c.answer >= 0 ? 1u : 0u) + (c.error_box ? 1u : 0u);
        ASSERT_EQ(s.boxes().size(), boxes);
        if (c.answer >= 0) {
            EXPECT_EQ(s.boxes()[0].kind, "question");
            EXPECT_EQ(s.boxes()[0].lines, kQuestion);
            EXPECT_EQ(s.boxes()[0].answer, c.answer ? "Ja" : "Nein");
        }
        if (c.error_box) {
            EXPECT_EQ(s.boxes()[1].lines,
                      kUnreadable);
        }
        EXPECT_EQ(exists(bak), c.backups_kept);
        EXPECT_EQ(exists(clcbak), c.backups_kept);
        EXPECT_FALSE(exists(cmp));
        EXPECT_TRUE(s.queue_empty());
    }
}

TEST_F(SafeSave, BackupWritesReplaceTheLastGoodCopyOnlyWhenComplete) {
    ASSERT_EQ(SafeSave_Write_Backup(), 0);
    EXPECT_EQ(file_text(bak), g_data);
    EXPECT_EQ(SafeSave_Backup_Differs(), 0);
    EXPECT_EQ(SafeSave_Backup_Exists(), 1);

    // The writer fails halfway: its result comes back and the last good backup is untouched.
    const std::string good = g_data;
    g_data = "ganz neue Daten, die nicht fertig werden";
    g_fail_after = 8;
    EXPECT_EQ(SafeSave_Write_Backup(), 1);
    EXPECT_EQ(SafeSave_Write_Calc_Backup(), 1);
    EXPECT_EQ(file_text(bak), good);
    EXPECT_FALSE(exists(clcbak));
    EXPECT_EQ(SafeSave_Backup_Differs(), 1);   // the comparison's own writer fails too
    g_fail_after = -1;
    EXPECT_EQ(SafeSave_Backup_Differs(), 1);
    EXPECT_EQ(SafeSave_Read_Backup(read_and_close), 0);
    EXPECT_EQ(g_restored, good);

    ASSERT_EQ(SafeSave_Write_To(data.c_str()), 0);
    EXPECT_EQ(SafeSave_Data_Differs(), 0);
    EXPECT_EQ(SafeSave_Differs_From(data.c_str()), 0);
    // Only the backup, the calculation backup and the comparison file are removed.
    SafeSave_Write_Calc_Backup();
    EXPECT_EQ(SafeSave_Remove_All(), 0);
    EXPECT_FALSE(exists(bak));
    EXPECT_FALSE(exists(clcbak));
    EXPECT_FALSE(exists(cmp));
    EXPECT_TRUE(exists(data));
    EXPECT_EQ(SafeSave_Read_Backup(read_and_close), 1);
    EXPECT_EQ(SafeSave_Open_Backup(), nullptr);
}

TEST_F(SafeSave, CalculationBackupAgainstAMissingCalculationFile) {
    ASSERT_EQ(SafeSave_Write_Calc_Backup(), 0);
    // A calculation path is set, but that file does not exist: 1, and nothing is written.
    EXPECT_EQ(SafeSave_Calc_Differs(), 1);
    EXPECT_FALSE(exists(cmp));
    put_file(calc, "Rechnung");
    EXPECT_EQ(SafeSave_Calc_Differs(), 0);   // then the calculation backup is compared
    EXPECT_EQ(SafeSave_Read_Calc_Backup(read_and_close), 0);
    EXPECT_EQ(g_restored, g_data);
}

TEST_F(SafeSave, ByteComparison) {
    struct Case {
        const char *a, *b;
        int result;
    };
    const Case cases[] = {
        {"", "", 0},
        {"abc", "abc", 0},
        {"abc", "abd", 1},
        {"abc", "abcd", 1},   // equal common prefix, different length
        {"abcd", "abc", 1},
        {"a\r\nb", "a\nb", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        put_file(dir + "a", c.a);
        put_file(dir + "b", c.b);
        EXPECT_EQ(Compare_Files((dir + "a").c_str(), (dir + "b").c_str()), c.result);
        EXPECT_EQ(SafeSave_Compare_Files((dir + "a").c_str(), (dir + "b").c_str()), c.result);
    }
    EXPECT_EQ(Compare_Files((dir + "a").c_str(), (dir + "fehlt").c_str()), 1);
    EXPECT_EQ(Compare_Files((dir + "fehlt").c_str(), (dir + "a").c_str()), 1);
}

TEST_F(SafeSave, DisabledModuleWritesComparesAndRemovesNothing) {
    put_file(bak, "übrig"_cp);
    put_file(clcbak, "Rechenstand");
    SafeSave_Disable();
    EXPECT_EQ(SafeSave_Write_Backup(), 1);
    EXPECT_EQ(SafeSave_Write_To(data.c_str()), 1);
    EXPECT_FALSE(exists(data));
    EXPECT_EQ(SafeSave_Backup_Differs(), 1);
    put_file(dir + "a", "x");
    EXPECT_EQ(Compare_Files((dir + "a").c_str(), (dir + "a").c_str()), 1);
    EXPECT_EQ(SafeSave_Remove_Backup(), 0);
    EXPECT_EQ(SafeSave_Remove_Calc_Backup(), 0);
    EXPECT_EQ(SafeSave_Remove_All(), 0);
    EXPECT_TRUE(exists(bak));
    EXPECT_EQ(SafeSave_Backup_Exists(), 1);
    EXPECT_EQ(SafeSave_Open_Backup(), nullptr);
    // The reads do not look at the switch.
    EXPECT_EQ(SafeSave_Read_Backup(read_and_close), 0);
    EXPECT_EQ(g_restored, "übrig"_cp);

    // A left-over backup still raises the question; Yes cannot load it, and nothing is removed.
    zqhost::test::Session s;
    s.answer(true);
    EXPECT_EQ(SafeSave_Check_Recovery(), 1);
    ASSERT_EQ(s.boxes().size(), 2u);
    EXPECT_EQ(s.boxes()[0].lines, kQuestion);
    EXPECT_EQ(s.boxes()[1].lines,
              kUnreadable);
    EXPECT_TRUE(exists(bak));
    EXPECT_TRUE(exists(clcbak));
}

TEST_F(SafeSave, PathsTooLongAreNeverCut) {
    const std::string long_dir = dir + std::string(250, 'd') + "/";
    SafeSave_Setup(read_data, write_data, long_dir.c_str(), "Pos", nullptr, nullptr);
    EXPECT_EQ(SafeSave_Write_Backup(), 1);
    EXPECT_EQ(SafeSave_Backup_Exists(), 0);
}

// The position files' copy names the source first and answers 1 on success; the safe-save copy
// names the destination first and answers 0. Each is called here with its own order, and each
// must copy in the direction its order says.
TEST_F(SafeSave, BothPositionFileCopiesWithTheirArgumentOrders) {
    Set_Position_Base_Path((dir + "TRAEGER").c_str());
    put_file(dir + "TRAEGER_01.INP", "Eingabe");
    put_file(dir + "TRAEGER_TMP.EXP", "Sicherung");

    EXPECT_EQ(Copy_Position_File("_01.INP", "_02.INP", 0), 1);   // source, target
    EXPECT_EQ(file_text(dir + "TRAEGER_02.INP"), "Eingabe");

    EXPECT_EQ(safesave::Copy_Position_File("_03.INP", "_TMP.EXP"), 0);   // destination, source
    EXPECT_EQ(file_text(dir + "TRAEGER_03.INP"), "Sicherung");
    EXPECT_EQ(file_text(dir + "TRAEGER_TMP.EXP"), "Sicherung");

    // A source that cannot be opened writes nothing: the destination keeps what it held.
    EXPECT_EQ(safesave::Copy_Position_File("_03.INP", "_99.INP"), 1);
    EXPECT_EQ(file_text(dir + "TRAEGER_03.INP"), "Sicherung");
    EXPECT_EQ(Copy_File((dir + "neu").c_str(), (dir + "fehlt").c_str()), 1);
    EXPECT_FALSE(exists(dir + "neu"));
    EXPECT_EQ(File_Exists((dir + "TRAEGER_03.INP").c_str()), 1);
    EXPECT_EQ(File_Exists((dir + "neu").c_str()), 0);
}

}  // namespace
