// The program as the environment starts it: command line and exit statuses, the names of the
// position's files, the batch run of every example position against its reviewed print list, the
// clean-up of the temporary files, and the runs that cannot read their input or write their list.
// Each test starts the real program as a process in a copy of the example environment.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "zqhost/platform.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Bytes with escapes, so that a failing comparison reads.
std::string Shown(const std::string &s) {
    std::string out;
    for (unsigned char c : s) {
        if (c == '\n') out += "\\n\n";
        else if (c >= 0x20 && c < 0x7F) out += char(c);
        else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

// A copy of the example environment in a scratch directory; the program runs in its project
// folder with EXEC, DATA, DRAM and TEMP pointing into the copy.
class BatchRun : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/batch_run_XXXXXX";
        root_ = mkdtemp(pattern);
        fs::copy(ZQ_EXAMPLES_DIR, root_, fs::copy_options::recursive);  // links followed
        project_ = root_ / "projekt";
        for (const char *name : {"EXEC", "DATA", "DRAM", "TEMP"})
            setenv(name, (root_ / name).c_str(), 1);
        setenv("ZQHOST_BACKEND", "null", 1);
        setenv("ZQHOST_OUT", (root_ / "out").c_str(), 1);
        fs::current_path(project_);
    }
    void TearDown() override {
        fs::current_path("/");
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Runs the program with the arguments; answers the exit status, its output in output_.
    int Run(const std::vector<std::string> &args) {
        std::vector<const char *> argv{ZQ_PROGRAM};
        for (const std::string &a : args) argv.push_back(a.c_str());
        argv.push_back(nullptr);
        const fs::path log = root_ / "program.log";
        const int status = Plat_Run(argv.data(), log.c_str());
        output_ = Read(log);
        return status;
    }
    int Batch(const std::string &id, int file_id = 1, int position_id = 1) {
        return Run({id, "0", std::to_string(file_id), std::to_string(position_id), "-refresh"});
    }
    bool Exists(const std::string &name) const { return fs::exists(project_ / name); }

    fs::path root_, project_;
    std::string output_;
};

TEST_F(BatchRun, TooFewArgumentsPrintTheUsageLine) {
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{}, {"UZ01"}, {"UZ01", "0", "1"}}) {
        EXPECT_EQ(Run(args), 0);
        EXPECT_EQ(output_, std::string("usage: ") + ZQ_PROGRAM +
                               " Bauteilkennung Icon-Id File-Id Pos-Id\n");
    }
}

// Arguments the environment never passes are refused before any file is touched.
TEST_F(BatchRun, UnusableArgumentsAreRefusedWithoutTouchingAFile) {
    const std::vector<std::vector<std::string>> cases = {
        {"UZ01", "0", "eins", "1", "-refresh"},                      // file id not a number
        {"UZ01", "0", "-1", "1", "-refresh"},                        // negative file id
        {"UZ01", "0", "1", "x", "-refresh"},                         // position id not a number
        {"UZ01_mit_einer_zu_langen_Kennung", "0", "1", "1", "-refresh"},  // 24 characters and more
    };
    for (const auto &args : cases) {
        EXPECT_EQ(Run(args), 0) << args[0] << " " << args[2];
        EXPECT_FALSE(output_.empty());
        EXPECT_FALSE(Exists("UZ01_01.OLI"));
    }
}

TEST_F(BatchRun, WithoutExecNothingIsWritten) {
    unsetenv("EXEC");
    EXPECT_EQ(Batch("UZ01"), 0);
    EXPECT_EQ(output_, "");
    EXPECT_FALSE(Exists("UZ01_01.OLI"));
    EXPECT_FALSE(Exists("UZ0100001.SPF"));
}

// Four arguments start the interactive run, and so does a fifth whose first word is not "-refresh";
// further arguments are ignored. The property sheet is not part of this build: the run says so in
// one line and ends as discarded (status 0), leaving the position's input file, print list and
// import log as they were and writing no plot file. A fifth argument that begins with the word
// "-refresh" starts the batch run.
TEST_F(BatchRun, WithoutRefreshTheRunIsInteractiveAndLeavesThePositionAlone) {
    const std::string input = Read(project_ / "UZ01_01.INP");
    struct Case {
        std::vector<std::string> args;
        bool interactive;
    } cases[] = {
        {{"UZ01", "0", "1", "1"}, true},
        {{"UZ01", "0", "1", "1", "-x"}, true},
        {{"UZ01", "0", "1", "1", "-refreshed"}, true},
        {{"UZ01", "0", "1", "1", "refresh"}, true},
        {{"UZ01", "0", "1", "1", "-x", "-refresh"}, true},
        {{"UZ01", "0", "1", "1", "-refresh jetzt"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.size() > 4 ? c.args[4] : "(four arguments)");
        Write("UZ01_01.OLI", "alte Druckliste\n");
        Write("UZ01_01.EXP", "Import Lk 1 aus Pos. 4.10\n");
        if (c.interactive) {
            EXPECT_EQ(Run(c.args), 0);
            EXPECT_EQ(output_, "Bearbeitungsblatt nicht verfuegbar: Position UZ01 wird nur mit "
                               "-refresh berechnet\n");
            EXPECT_EQ(Read(project_ / "UZ01_01.OLI"), "alte Druckliste\n");
            EXPECT_FALSE(Exists("UZ0100001.SPF"));
        } else {
            EXPECT_EQ(Run(c.args), 1);
            EXPECT_EQ(output_, "");
            EXPECT_NE(Read(project_ / "UZ01_01.OLI"), "alte Druckliste\n");
        }
        EXPECT_EQ(Read(project_ / "UZ01_01.INP"), input);
        EXPECT_EQ(Read(project_ / "UZ01_01.EXP"), "Import Lk 1 aus Pos. 4.10\n");
        EXPECT_FALSE(Exists("UZ01_01_TMP.EXP"));
    }
}

// File id 3 and position id 7: the input file and print list follow the whole identifier, the
// description its first four characters, the plot file the identifier and "%04d".
TEST_F(BatchRun, NamesOfThePositionFiles) {
    fs::copy_file("UZ01_01.INP", "ABCD123_03.INP");
    Write("ABCD_03.TXT", "Projekt\n12\nUnterzug\n");
    EXPECT_EQ(Batch("ABCD123", 3, 7), 1);
    EXPECT_TRUE(Exists("ABCD123_03.OLI"));
    EXPECT_TRUE(Exists("ABCD1230007.SPF"));
    EXPECT_NE(Read("ABCD123_03.OLI").find("#CONTENTS\n POS. 12: Unterzug\n"), std::string::npos);
}

// After every run the backup of the import log and the three temporary print lists are gone;
// the import log itself stays.
TEST_F(BatchRun, TheCleanUpLeavesTheImportLogAndRemovesEverythingTemporary) {
    Write("UZ01_01.EXP", "Import Lk 1 aus Pos. 4.10\n");
    for (const char *name : {"UZ01_01_TPR.oli", "UZ01_01_SED.oli", "UZ01_01_MSQ.oli"})
        Write(name, "alt\n");
    EXPECT_EQ(Batch("UZ01"), 1);
    EXPECT_EQ(Read(project_ / "UZ01_01.EXP"), "Import Lk 1 aus Pos. 4.10\n");
    for (const char *name :
         {"UZ01_01_TMP.EXP", "UZ01_01_TPR.oli", "UZ01_01_SED.oli", "UZ01_01_MSQ.oli"})
        EXPECT_FALSE(Exists(name)) << name;
}

// An input file that cannot be read: status 1 as the environment expects, the old print list
// untouched, one line naming the file and the problem, no backup of the import log left.
TEST_F(BatchRun, AnUnreadableInputWritesNoPrintListAndSaysWhy) {
    struct Case {
        const char *input;
        const char *problem;
    } cases[] = {
        {" 6\n 4 1 0\n", "Lesefehler"},
        {"", "Lesefehler"},
        {" 7\n", "neueres Format als das Programm"},
    };
    for (const Case &c : cases) {
        Write("UZ01_01.INP", c.input);
        Write("UZ01_01.OLI", "alte Druckliste\n");
        Write("UZ01_01.EXP", "Import\n");
        EXPECT_EQ(Batch("UZ01"), 1);
        EXPECT_EQ(Read(project_ / "UZ01_01.OLI"), "alte Druckliste\n");
        EXPECT_FALSE(Exists("UZ01_01_TMP.EXP"));
        EXPECT_NE(output_.find((project_ / "UZ01_01.INP").string()), std::string::npos) << output_;
        EXPECT_NE(output_.find(c.problem), std::string::npos) << output_;
        EXPECT_EQ(std::count(output_.begin(), output_.end(), '\n'), 1) << output_;
    }
}

TEST_F(BatchRun, APrintListThatCannotBeOpenedIsNamed) {
    fs::create_directory("UZ01_01.OLI");  // a folder where the list belongs
    EXPECT_EQ(Batch("UZ01"), 1);
    EXPECT_NE(output_.find("Druckliste"), std::string::npos) << output_;
    EXPECT_NE(output_.find((project_ / "UZ01_01.OLI").string()), std::string::npos) << output_;
}

// A position without input file gets the list of a cleared model: zero geometry, which the data
// check refuses.
TEST_F(BatchRun, APositionWithoutInputFileGetsTheListOfAClearedModel) {
    EXPECT_EQ(Batch("NEU1"), 1);
    const std::string oli = Read(project_ / "NEU1_01.OLI");
    EXPECT_NE(oli.find("Rechteck: h = 0.0 cm, b = 0.0 cm"), std::string::npos);
    EXPECT_NE(oli.find("Fehler in den Eingabedaten"), std::string::npos);
    EXPECT_EQ(output_, "");
}

// The list names the annex set whose values were used: when the position's set cannot be read,
// the EC defaults are in use, and the list says so.
TEST_F(BatchRun, TheListNamesTheAnnexSetWhoseValuesWereUsed) {
    ASSERT_EQ(Batch("UZ01"), 1);
    EXPECT_NE(Read(project_ / "UZ01_01.OLI").find(", NA: Deutschland\n"), std::string::npos);
    fs::remove(root_ / "DATA" / "NAD" / "Deutschland.NAD");
    ASSERT_EQ(Batch("UZ01"), 1);
    const std::string oli = Read(project_ / "UZ01_01.OLI");
    EXPECT_NE(oli.find(", NA: EC-Standardparameter\n"), std::string::npos);
    EXPECT_EQ(oli.find("NA: Deutschland"), std::string::npos);
}

// Every example position: status 1, and the print list byte for byte as reviewed.
TEST_F(BatchRun, EveryExamplePositionWritesItsReviewedPrintList) {
    struct Case {
        const char *id;
        bool final_result;  // every value of every combination designed
    } cases[] = {
        {"UZ01", true}, {"UZ02", true}, {"UZ03", true}, {"UZ04", true}, {"PB01", true},
        {"DT01", true}, {"PL01", true}, {"FE01", false}, {"FE02", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_EQ(Batch(c.id), 1) << output_;
        EXPECT_EQ(output_, "");
        const std::string list = std::string(c.id) + "_01.OLI";
        const std::string oli = Read(project_ / list);
        const std::string golden = Read(fs::path(ZQ_TEST_SOURCE_DIR) / "golden" / list);
        EXPECT_EQ(Shown(oli), Shown(golden));
        if (oli != golden) {
            // The list as written, for a person to compare with the reviewed one.
            const fs::path actual = fs::temp_directory_path() / "batch_run_actual";
            fs::create_directories(actual);
            Write(actual / list, oli);
        }
        EXPECT_EQ(oli.find("Endergebnis") != std::string::npos, c.final_result);
    }
}

}  // namespace
