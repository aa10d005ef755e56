// The program as the environment starts it: command line and exit statuses, the names of the
// position's files, the batch run of every example position against its reviewed print list, the
// head of a list as the page layout sets it, the clean-up of the temporary files, and the runs that
// cannot read their input or write their list. Each test starts the real program as a process in a
// copy of the example environment.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "beton_ec2/aussparung/input_file.h"
#include "program_process.h"
#include "render/oli_model.h"
#include "render/oli_pages.h"
#include "support/test_support.h"
#include "zqhost/platform.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path &path) { return zq_test::Read_File(path.string()); }

void Write(const fs::path &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

using zq_test::Shown;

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
        unsetenv("ZQHOST_SCRIPT");
        unsetenv("DISPLAY");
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
        // Only whole decimal numbers: "0x10" would be read as 0 and write the position's _00 files.
        {"UZ01", "0", "0x10", "1", "-refresh"},
        {"UZ01", "0", "1x", "1", "-refresh"},
        {"UZ01", "0", "1e3", "1", "-refresh"},
        {"UZ01", "0", " 1", "1", "-refresh"},
        {"UZ01", "0", "", "1", "-refresh"},
        {"UZ01", "0", "1", "2147483648", "-refresh"},
        {"UZ01", "1.5", "1", "1", "-refresh"},
        // An identifier that would reach outside the position folder.
        {"../UZ01", "0", "1", "1", "-refresh"},
        {"x/UZ01", "0", "1", "1", "-refresh"},
        {"..\\UZ01", "0", "1", "1", "-refresh"},
        {"UZ01..", "0", "1", "1", "-refresh"},
    };
    for (const auto &args : cases) {
        EXPECT_EQ(Run(args), 0) << args[0] << " " << args[1] << " " << args[2] << " " << args[3];
        EXPECT_FALSE(output_.empty());
        EXPECT_FALSE(Exists("UZ01_01.OLI"));
        EXPECT_FALSE(Exists("UZ01_00.OLI"));
        EXPECT_FALSE(fs::exists(root_ / "UZ01_01.OLI"));
    }
    // Leading zeros are still whole numbers.
    EXPECT_EQ(Run({"UZ01", "0", "01", "0001", "-refresh"}), 1);
    EXPECT_TRUE(Exists("UZ01_01.OLI"));
}

// Started outside the environment, the run names on one line what is missing, touches no file and
// ends with a status that is neither a finished batch run (1) nor success to a shell (0); the
// interactive run alike.
TEST_F(BatchRun, WithoutTheEnvironmentValuesTheRunSaysWhichOneIsMissing) {
    struct Case {
        std::vector<const char *> unset, empty;
        const char *line;
    } cases[] = {
        {{"EXEC", "DATA", "DRAM", "TEMP"}, {},
         "Umgebungswerte EXEC, DATA, DRAM, TEMP sind nicht gesetzt; die Position bleibt unveraendert\n"},
        {{"EXEC"}, {}, "Umgebungswert EXEC ist nicht gesetzt; die Position bleibt unveraendert\n"},
        {{"DRAM"}, {}, "Umgebungswert DRAM ist nicht gesetzt; die Position bleibt unveraendert\n"},
        {{"DATA"}, {"TEMP"},
         "Umgebungswerte DATA, TEMP sind nicht gesetzt; die Position bleibt unveraendert\n"},
    };
    const std::string input = Read(project_ / "UZ01_01.INP");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        for (const char *name : {"EXEC", "DATA", "DRAM", "TEMP"})
            setenv(name, (root_ / name).c_str(), 1);
        for (const char *name : c.unset) unsetenv(name);
        for (const char *name : c.empty) setenv(name, "", 1);
        for (const std::vector<std::string> &args :
             {std::vector<std::string>{"UZ01", "0", "1", "1", "-refresh"}, {"UZ01", "0", "1", "1"}}) {
            EXPECT_EQ(Run(args), 2) << args.size();
            EXPECT_EQ(output_, c.line);
            EXPECT_FALSE(Exists("UZ01_01.OLI"));
            EXPECT_FALSE(Exists("UZ0100001.SPF"));
            EXPECT_EQ(Read(project_ / "UZ01_01.INP"), input);
        }
    }
}

// Four arguments start the interactive run, and so does a fifth whose first word is not "-refresh";
// further arguments are ignored. Without a display and without a script nobody could answer the
// sheet: the run says so in one line and ends as discarded (status 0), leaving the position's input
// file, print list and import log as they were and writing no plot file. A fifth argument that
// begins with the word "-refresh" starts the batch run.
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
            EXPECT_EQ(output_, "Bearbeitung von Position UZ01 braucht eine Anzeige (DISPLAY nicht "
                               "gesetzt); ohne Anzeige nur mit -refresh\n");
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

// DISPLAY names a display that cannot be reached: the interactive run names that display instead
// of taking it for a missing one, and leaves the position as it was. A control sign of the value
// is named by its code: the escape of "\e[2J" would clear the terminal that shows the line.
TEST_F(BatchRun, AnUnreachableDisplayIsNamed) {
    const struct {
        const char *display, *named;
    } cases[] = {
        {":6543", ":6543"},  // no server: no socket of that number
        {"\x1b[2J\x07:6543", "<U+001B>[2J<U+0007>:6543"},
    };
    const std::string input = Read(project_ / "UZ01_01.INP");
    Write("UZ01_01.OLI", "alte Druckliste\n");
    unsetenv("ZQHOST_BACKEND");
    for (const auto &c : cases) {
        setenv("DISPLAY", c.display, 1);
        const int status = Run({"UZ01", "0", "1", "1"});
        unsetenv("DISPLAY");
        EXPECT_EQ(status, 0);
        EXPECT_EQ(output_, std::string("Bearbeitung von Position UZ01 braucht eine Anzeige (keine Verbindung zur "
                                       "Anzeige ") + c.named + "); ohne Anzeige nur mit -refresh\n")
            << Shown(output_);
        EXPECT_EQ(Read(project_ / "UZ01_01.INP"), input);
        EXPECT_EQ(Read(project_ / "UZ01_01.OLI"), "alte Druckliste\n");
    }
}

// The folder of the user's own annex sets cannot be had (DRAM a file, a file where its folder NADS
// belongs): the run says once, in a sentence, which folder is wrong and how, and designs with the
// shipped sets.
TEST_F(BatchRun, AUserFolderThatIsNoFolderIsSaidInASentence) {
    const std::string sentence = "Die eigenen Parametersaetze der nationalen Anhaenge sind nicht erreichbar: ";
    const std::string dram = (root_ / "DRAM").string();
    const struct {
        const char *what;
        std::function<void()> spoil;
        std::string said;
    } cases[] = {
        {"DRAM a file",
         [&] {
             fs::remove_all(dram);
             Write(dram, "keine Ablage\n");
         },
         "DRAM " + dram + " ist kein Ordner, sondern eine Datei"},
        {"NADS a file",
         [&] {
             fs::remove_all(dram);
             fs::create_directories(dram);
             Write(root_ / "DRAM" / "NADS", "keine Ablage\n");
         },
         dram + "/NADS ist kein Ordner, sondern eine Datei"},
    };
    for (const auto &c : cases) {
        c.spoil();
        Write("UZ01_01.OLI", "alte Druckliste\n");
        EXPECT_EQ(Batch("UZ01"), 1) << c.what;
        EXPECT_EQ(output_.find("ERROR"), std::string::npos) << c.what << "\n" << output_;
        const std::string line = sentence + c.said + "\n";
        const size_t at = output_.find(line);
        EXPECT_NE(at, std::string::npos) << c.what << "\n" << output_;
        if (at != std::string::npos) EXPECT_EQ(output_.find(line, at + 1), std::string::npos) << "said twice\n" << output_;
        EXPECT_NE(Read(project_ / "UZ01_01.OLI"), "alte Druckliste\n") << c.what << ": no new print list";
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

// After every run the three temporary print lists are gone, and so is what a killed run of the
// position left (the working copy of the import log, the kept copy of the print list, the
// temporary file of a writer that no longer exists), but never the temporary file of a process
// that lives; the import log itself stays.
TEST_F(BatchRun, TheCleanUpLeavesTheImportLogAndRemovesEverythingTemporary) {
    Write("UZ01_01.EXP", "Import Lk 1 aus Pos. 4.10\n");
    for (const char *name : {"UZ01_01_TPR.oli", "UZ01_01_SED.oli", "UZ01_01_MSQ.oli", "UZ01_01_TMP.EXP",
                             "UZ01_01_TMP.OLI"})
        Write(name, "alt\n");
    pid_t gone = -1;
    const char *true_argv[] = {"true", nullptr};
    ASSERT_EQ(posix_spawnp(&gone, "true", nullptr, nullptr, const_cast<char **>(true_argv), environ), 0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string dead = "UZ01_01.OLI.tmp" + std::to_string(gone) + "-2";
    const std::string living = "UZ01_01.INP.tmp" + std::to_string(getpid()) + "-1";
    Write(dead, "halb\n");
    Write(living, "halb\n");
    EXPECT_EQ(Batch("UZ01"), 1);
    EXPECT_EQ(Read(project_ / "UZ01_01.EXP"), "Import Lk 1 aus Pos. 4.10\n");
    for (const char *name : {"UZ01_01_TMP.EXP", "UZ01_01_TMP.OLI", "UZ01_01_TPR.oli", "UZ01_01_SED.oli",
                             "UZ01_01_MSQ.oli", "UZ01_01.LCK"})
        EXPECT_FALSE(Exists(name)) << name;
    EXPECT_FALSE(Exists(dead));
    EXPECT_TRUE(Exists(living));
}

// An input file that cannot be read: status 1 as the environment expects, the old print list
// untouched, one line naming the file and the problem, no backup of the import log left.
TEST_F(BatchRun, AnUnreadableInputWritesNoPrintListAndSaysWhy) {
    // A load table larger than the program holds is named with the limit, not as a damaged file.
    std::string too_many = Read(project_ / "UZ01_01.INP");
    ASSERT_TRUE(zq_test::Put_Long_Load_Table(too_many, " 0\n 0 2\n", "0.0", 10001));
    struct Case {
        std::string input;
        const char *problem;
    } cases[] = {
        {" 6\n 4 1 0\n", "(Lesefehler)"},
        {"", "(Lesefehler)"},
        {" " + std::to_string(INPUT_FILE_VERSION + 1) + "\n", "neueres Format als das Programm"},
        {too_many, "(10001 Lastkombinationen, das Programm fasst bis zu 10000)"},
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

// A real value of the input beyond its range (the share of V in the compression chord, the basic
// reinforcement of the upper chord, the drawing's scale) is a read error as the other refusals are:
// status 1, the old list as it was, one line naming the input file; no list with "nan" or "inf".
TEST_F(BatchRun, ARealValueBeyondItsRangeIsAReadError) {
    const std::string example = Read(project_ / "UZ04_01.INP");
    struct Case {
        const char *what;
        int line, value;  // the value's line of the file and its place on it (from 1)
        const char *text;
    } cases[] = {
        {"share of V 1e308", 13, 2, "1e308"},
        {"share of V 5 (500 %)", 13, 2, "5"},
        {"A_so,0 1e308", 13, 5, "1e308"},
        {"A_so,0 negative", 13, 5, "-0.5"},
        {"drawing scale 1e308", 24, 6, "1e308"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream lines(example);
        std::string input, line;
        for (int n = 1; std::getline(lines, line); ++n) {
            if (n == c.line) {
                std::istringstream words(line);
                std::vector<std::string> values;
                for (std::string w; words >> w;) values.push_back(w);
                ASSERT_GE(values.size(), static_cast<size_t>(c.value));
                values[static_cast<size_t>(c.value) - 1] = c.text;
                line.clear();
                for (const std::string &v : values) line += " " + v;
            }
            input += line + "\n";
        }
        Write(project_ / "UZ04_01.INP", input);
        Write(project_ / "UZ04_01.OLI", "alte Druckliste\n");
        EXPECT_EQ(Batch("UZ04"), 1);
        EXPECT_EQ(Read(project_ / "UZ04_01.OLI"), "alte Druckliste\n");
        EXPECT_NE(output_.find((project_ / "UZ04_01.INP").string() + " kann nicht gelesen werden (Lesefehler)"),
                  std::string::npos)
            << output_;
    }
}

// An input file or an annex set file that is there but cannot be opened is a read error, never a
// new position or the EC values: status 1, the old print list and plot file as they were, one line
// naming the file and the reason, the position's lock let go and no temporary file left. The
// failures of another user's file, of memory that runs out inside the open and of a process at its
// limit of open files are made by the platform's fault setting (tests may run as root, for whom
// mode 000 stops no reading: that case runs only where it stops it).
TEST_F(BatchRun, AFileThatIsThereButCannotBeOpenedIsAReadError) {
    const fs::path annex = root_ / "DATA" / "NAD" / "Deutschland.NAD";
    const fs::path user_set = root_ / "DRAM" / "NADS" / "1.NAD";
    struct Case {
        const char *what;
        const char *fault;   // ZQHOST_OPEN_FAULT; null: mode 000 of the file
        fs::path file;       // the file named in the line
        const char *reason;
        bool user_set;       // UZ04 asks for the user set "Hamburg" of DRAM
    } cases[] = {
        {"input mode 000", nullptr, project_ / "UZ04_01.INP", "keine Leseberechtigung", false},
        {"input of another user", "uz04_01.inp:EACCES", project_ / "UZ04_01.INP", "keine Leseberechtigung", false},
        {"memory gone in the input's open", "UZ04_01.INP:ENOMEM", project_ / "UZ04_01.INP", "kein Speicher frei", false},
        {"no file handle for the input", "UZ04_01.INP:EMFILE", project_ / "UZ04_01.INP", "zu viele offene Dateien", false},
        {"annex set mode 000", nullptr, annex, "keine Leseberechtigung", false},
        {"no file handle for the annex set", "Deutschland.NAD:EMFILE", annex, "zu viele offene Dateien", false},
        {"annex set unreadable", "Deutschland.NAD:EIO", annex, "Ein-/Ausgabefehler", false},
        {"user set of another user", "1.NAD:EACCES", user_set, "keine Leseberechtigung", true},
    };
    const std::string input = Read(project_ / "UZ04_01.INP");
    fs::create_directories(user_set.parent_path());
    std::string hamburg = Read(root_ / "DATA" / "NAD" / "Standard.NAD");
    hamburg.replace(hamburg.find("EC-Standardparameter"), std::strlen("EC-Standardparameter"), "Hamburg");
    Write(user_set, hamburg);
    std::string asks_hamburg = input;
    asks_hamburg.replace(asks_hamburg.find("\xAE" "Deutschland\xAF"), 13, "\xAEHamburg\xAF");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Write(project_ / "UZ04_01.INP", c.user_set ? asks_hamburg : input);
        Write(project_ / "UZ04_01.OLI", "alte Druckliste\n");
        Write(project_ / "UZ040001.SPF", "alte Plotdatei\n");
        if (c.fault) {
            setenv("ZQHOST_OPEN_FAULT", c.fault, 1);
        } else {
            fs::permissions(c.file, fs::perms::none);
            if (access(c.file.c_str(), R_OK) == 0) {
                fs::permissions(c.file, fs::perms::owner_read | fs::perms::owner_write);
                std::printf("[ SKIPPED  ] %s: mode 000 does not stop this user from reading\n", c.what);
                continue;
            }
        }
        EXPECT_EQ(Batch("UZ04"), 1);
        unsetenv("ZQHOST_OPEN_FAULT");
        fs::permissions(c.file, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(Read(project_ / "UZ04_01.OLI"), "alte Druckliste\n");
        EXPECT_EQ(Read(project_ / "UZ040001.SPF"), "alte Plotdatei\n");
        EXPECT_EQ(std::count(output_.begin(), output_.end(), '\n'), 1) << output_;
        EXPECT_NE(output_.find(c.file.string()), std::string::npos) << output_;
        EXPECT_NE(output_.find(c.reason), std::string::npos) << output_;
        EXPECT_NE(output_.find("keine Druckliste"), std::string::npos) << output_;
        for (const fs::directory_entry &e : fs::directory_iterator(project_)) {
            const std::string name = e.path().filename().string();
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
            EXPECT_NE(name, "UZ04_01.LCK");
            EXPECT_NE(name, "UZ04_01_TMP.EXP");
        }
    }
}

// Only a file that is not there is a new position: an input that is not there in any case, and a
// link that leads nowhere.
TEST_F(BatchRun, OnlyAnInputThatIsNotThereIsANewPosition) {
    fs::create_symlink(project_ / "nirgends.INP", project_ / "NEU2_01.INP");
    for (const char *id : {"NEU1", "NEU2"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Batch(id), 1);
        EXPECT_EQ(output_, "");
        EXPECT_NE(Read(project_ / (std::string(id) + "_01.OLI")).find("Rechteck: h = 0.0 cm, b = 0.0 cm"), std::string::npos);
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
// the EC defaults are in use, and the list says so in its head and in its hints (which set was
// asked for, why it could not be used, which one was), the run in one line on standard error.
TEST_F(BatchRun, TheListNamesTheAnnexSetWhoseValuesWereUsed) {
    ASSERT_EQ(Batch("UZ01"), 1);
    EXPECT_EQ(output_, "");
    EXPECT_EQ(Read(project_ / "UZ01_01.OLI").find("nicht verwendbar"), std::string::npos);
    EXPECT_NE(Read(project_ / "UZ01_01.OLI").find(", NA: Deutschland\n"), std::string::npos);
    EXPECT_NE(Read(project_ / "UZ01_01.OLI").find("EN 1992-1-1/NA"), std::string::npos);
    // A damaged set file counts as unreadable, as a missing one: the header line alone, a file cut
    // inside its EN 1992 section, a shear factor C_Rd,c of -1.
    const fs::path annex = root_ / "DATA" / "NAD" / "Deutschland.NAD";
    const std::string shipped = Read(annex);
    const size_t header_end = shipped.find("\n\n\n#EC0"), ec2 = shipped.find("#EC2\n");
    const char *const c_rd_c = "\n 0.700000 0.850000 0.525000 0.150000 ";
    ASSERT_NE(header_end, std::string::npos);
    ASSERT_NE(ec2, std::string::npos);
    ASSERT_NE(shipped.find(c_rd_c), std::string::npos);
    std::string negative = shipped;
    negative.replace(shipped.find(c_rd_c), std::strlen(c_rd_c), "\n 0.700000 0.850000 0.525000 -1.000000 ");
    const struct {
        const char *what;
        std::string file;  // empty: no file
        const char *why;
    } cases[] = {
        {"missing", "", "fehlt"},
        {"header only", shipped.substr(0, header_end + 1), "fehlerhaft"},
        {"cut inside EN 1992", shipped.substr(0, shipped.find('\n', ec2 + 80) + 1), "fehlerhaft"},
        {"C_Rd,c -1", negative, "fehlerhaft"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(annex);
        if (!c.file.empty()) Write(annex, c.file);
        ASSERT_EQ(Batch("UZ01"), 1);
        const std::string oli = Read(project_ / "UZ01_01.OLI");
        EXPECT_NE(oli.find(", NA: EC-Standardparameter\n"), std::string::npos);
        EXPECT_EQ(oli.find("NA: Deutschland"), std::string::npos);
        EXPECT_EQ(oli.find("EN 1992-1-1/NA"), std::string::npos);  // no German annex document cited
        const std::string said = "Nationaler Anhang \"Deutschland\" nicht verwendbar (Datei " + annex.string() +
                                 " " + c.why + "), verwendet: EC-Standardparameter";
        EXPECT_EQ(output_, "Position UZ01: " + said + "\n");
        const size_t hints = oli.find("Hinweise"), hint = oli.find(said + " !");
        EXPECT_NE(hint, std::string::npos) << Shown(oli);
        EXPECT_LT(hints, hint);
        EXPECT_LT(hint, oli.find("Allgemeine Bewehrungsregeln"));  // the first of the hints
    }
}

// The examples copied without their links followed: DATA/NAD points nowhere, and UZ04, which asks
// for the German annex, is designed with the EC defaults, as a position that asks for them (its
// upper stirrups are no longer the 18.71 cm²/m of the German annex). A position that names a set
// that is not there is designed under "Deutschland". Both lists and both runs say what was asked
// for, why and what was used.
TEST_F(BatchRun, APositionWhoseAnnexSetCannotBeUsedSaysSo) {
    const fs::path nad = root_ / "DATA" / "NAD";
    fs::remove_all(nad);
    fs::create_symlink(root_ / "nirgends" / "NAD", nad);
    ASSERT_EQ(Batch("UZ04"), 1);
    std::string oli = Read(project_ / "UZ04_01.OLI");
    const std::string fallback = "Nationaler Anhang \"Deutschland\" nicht verwendbar (Datei " +
                                 (nad / "Deutschland.NAD").string() + " fehlt), verwendet: EC-Standardparameter";
    EXPECT_EQ(output_, "Position UZ04: " + fallback + "\n");
    EXPECT_NE(oli.find(fallback + " !"), std::string::npos) << Shown(oli);
    EXPECT_NE(oli.find(", NA: EC-Standardparameter\n"), std::string::npos);
    EXPECT_EQ(oli.find("a\xCE\\sb,o\xCEr = 18.71 cm\xFD/m"), std::string::npos);
    const char *const design = "Bemessungsgr\x94\xE1" "en im Mittelschnitt";
    ASSERT_NE(oli.find(design), std::string::npos);
    const std::string fallback_design = oli.substr(oli.find(design));

    fs::remove(nad);
    fs::create_symlink(fs::path(ZQ_EXAMPLES_DIR) / "DATA" / "NAD", nad);
    std::string input = Read(project_ / "UZ04_01.INP");
    const std::string named = "\xAE" "Deutschland\xAF";
    ASSERT_NE(input.find(named), std::string::npos);
    std::string asked = input;
    asked.replace(input.find(named), named.size(), "\xAE" "EC-Standardparameter\xAF");
    Write(project_ / "UZ04_01.INP", asked);
    ASSERT_EQ(Batch("UZ04"), 1);
    EXPECT_EQ(output_, "");
    oli = Read(project_ / "UZ04_01.OLI");
    ASSERT_NE(oli.find(design), std::string::npos);
    EXPECT_EQ(oli.substr(oli.find(design)), fallback_design);

    input.replace(input.find(named), named.size(), "\xAE\x99sterreich\xAF");
    Write(project_ / "UZ04_01.INP", input);
    ASSERT_EQ(Batch("UZ04"), 1);
    oli = Read(project_ / "UZ04_01.OLI");
    // The list keeps the program's code page 850; the run's line is UTF-8, as a terminal reads it.
    const std::string missing = "Nationaler Anhang \"\x99sterreich\" nicht verwendbar (nicht vorhanden), verwendet: Deutschland";
    EXPECT_EQ(output_, "Position UZ04: Nationaler Anhang \"\xC3\x96sterreich\" nicht verwendbar (nicht vorhanden), "
                       "verwendet: Deutschland\n");
    EXPECT_NE(oli.find(missing + " !"), std::string::npos) << Shown(oli);
    EXPECT_NE(oli.find(", NA: Deutschland\n"), std::string::npos);
    EXPECT_NE(oli.find("a\xCE\\sb,o\xCEr = 18.71 cm\xFD/m"), std::string::npos);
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

// ---- The head of the list on paper --------------------------------------------------------------

using zqhost::oli::SetLine;

bool Overlap(const SetLine &a, const SetLine &b) {
    return a.page == b.page && a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

std::string Box(const SetLine &l) {
    char text[160];
    std::snprintf(text, sizeof text, " [%.2f, %.2f] x [%.2f, %.2f] cm", l.x1, l.x2, l.y1, l.y2);
    return "\"" + l.utf8 + "\"" + text;
}

// Page 1 opens with the version line of the program, 12.5 cm from the left, level with the first
// line of the calculation, which names the standard and the annex set whose values were used. The
// two must stand apart whatever the set's name: the shipped sets, and a user's set with the longest
// name a set file holds (99 characters), which the list shortens to 43 so that the mark of a user
// set, " (benutzerdefiniert)", always shows: 63 characters. A head that does not fit beside the
// version line puts the standard and the set on the line below it. The page layout of the renderer,
// which the preview and the PDF share, records the room each line took; the text has the name whole
// on the line of the standard.
TEST_F(BatchRun, TheLinesOfThePageHeadStandApartForEveryAnnexSetName) {
    const std::string example = Read(fs::path(ZQ_EXAMPLES_DIR) / "projekt" / "UZ04_01.INP");
    const std::string named = "\xAE" "Deutschland\xAF";
    ASSERT_NE(example.find(named), std::string::npos);
    const std::string long_name(99, 'X');
    const std::string shown = std::string(43, 'X') + " (benutzerdefiniert)";
    const std::string title = "Bemessung eines Trägerdurchbruchs";
    const struct {
        std::string set, shown;
        bool user_set;
        std::vector<std::string> heading;  // its lines as set on the page (UTF-8)
    } cases[] = {
        {"Deutschland", "Deutschland", false, {title + "  EC 2 (1.11), NA: Deutschland"}},
        {"EC-Standardparameter", "EC-Standardparameter", false, {title, "EC 2 (1.11), NA: EC-Standardparameter"}},
        {long_name, shown, true, {title, "EC 2 (1.11), NA: " + shown}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        if (c.user_set) {  // the EN values under a name of their own, the first user file
            std::string set = Read(root_ / "DATA" / "NAD" / "Standard.NAD");
            const std::string header = "\xAE" "EC-Standardparameter\xAF";
            ASSERT_NE(set.find(header), std::string::npos);
            set.replace(set.find(header), header.size(), "\xAE" + c.set + "\xAF");
            fs::create_directories(root_ / "DRAM" / "NADS");
            Write(root_ / "DRAM" / "NADS" / "1.NAD", set);
        }
        std::string input = example;
        input.replace(input.find(named), named.size(), "\xAE" + c.set + "\xAF");
        Write(project_ / "UZ04_01.INP", input);
        ASSERT_EQ(Batch("UZ04"), 1);
        EXPECT_EQ(output_, "");
        const std::string oli = Read(project_ / "UZ04_01.OLI");
        ASSERT_NE(oli.find("NA: " + c.shown + "\n"), std::string::npos) << Shown(oli);

        FILE *in = std::fopen((project_ / "UZ04_01.OLI").c_str(), "rb");
        ASSERT_NE(in, nullptr);
        zqhost::oli::Document doc;
        ASSERT_TRUE(zqhost::oli::Read(in, doc));
        std::fclose(in);
        EXPECT_NE(zqhost::oli::Render_Text(doc).find("NA: " + c.shown + "\n"), std::string::npos);

        std::vector<SetLine> preview, pdf;
        std::vector<std::string> notes;
        std::vector<zqhost::oli::PageImage> pages;
        zqhost::oli::PageOptions options;
        zqhost::oli::Record_Lines(&preview);
        const int shown_pages = zqhost::oli::Render_Images(doc, options, 1, 1, pages, notes);
        zqhost::oli::Record_Lines(&pdf);
        const int printed_pages = zqhost::oli::Render_Pdf(doc, (root_ / "UZ04.pdf").c_str(), options, notes);
        zqhost::oli::Record_Lines(nullptr);
        ASSERT_GT(shown_pages, 0);
        ASSERT_GT(printed_pages, 0);
        ASSERT_EQ(preview.size(), pdf.size());
        for (size_t i = 0; i < preview.size(); ++i) EXPECT_EQ(Box(preview[i]), Box(pdf[i]));

        // The head: the version line and the lines of the calculation's first paragraph.
        std::vector<SetLine> head;
        for (const SetLine &l : preview) {
            if (l.page != 1) continue;
            head.push_back(l);
            if (l.utf8.find("NA: ") != std::string::npos) break;
        }
        ASSERT_FALSE(head.empty());
        EXPECT_NE(head[0].utf8.find("ZQ-EC2 Aussparung Version"), std::string::npos) << head[0].utf8;
        for (size_t i = 0; i < head.size(); ++i)
            for (size_t k = i + 1; k < head.size(); ++k)
                EXPECT_FALSE(Overlap(head[i], head[k])) << Box(head[i]) << "\n" << Box(head[k]);
        std::vector<std::string> heading;
        for (size_t k = 1; k < head.size(); ++k) heading.push_back(head[k].utf8);
        EXPECT_EQ(heading, c.heading);
    }
}

// The version file is the environment's and may be anything. One of a gigabyte without a line end
// (sparse: its text, then zeros) is read only as far as its first signs: the run reads no more than
// a megabyte and holds no more than 50 MB beyond a run with the shipped file, and its list's head
// names the text. A version text with a carriage return, an escape sequence or a tab prints without
// its control signs (the tab as a blank), and no such sign reaches the list at all.
TEST_F(BatchRun, TheVersionFileIsReadOnlyToItsFirstLineAndPrintsWithoutControlSigns) {
    const fs::path version = root_ / "EXEC" / "ZQ-EC201" / "VERSION";
    const std::string shipped = Read(version);
    ASSERT_EQ(shipped.rfind("Modul AB ZQ-EC2 Aussparung Version", 0), 0u) << shipped;
    // A batch run of UZ04: the bytes it read and the largest memory it held (kilobytes).
    const auto measured = [&](long long &bytes, long &kilobytes) {
        const pid_t pid = zq_test::Spawn({"UZ04", "0", "1", "1", "-refresh"}, root_ / "measured.log");
        siginfo_t ended {};
        ASSERT_EQ(waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT), 0);
        bytes = zq_test::Bytes_Read(pid);
        ASSERT_GE(bytes, 0) << "the system does not say what a process has read";
        int status = 0;
        struct rusage usage {};
        EXPECT_EQ(wait4(pid, &status, 0, &usage), pid);
        kilobytes = usage.ru_maxrss;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << Read(root_ / "measured.log");
    };
    long long plain_bytes = 0, bytes = 0;
    long plain_kilobytes = 0, kilobytes = 0;
    measured(plain_bytes, plain_kilobytes);
    Write(version, "Modul AB ZQ-EC2 Aussparung Version 1/2026-a");
    fs::resize_file(version, 1ull << 30);
    measured(bytes, kilobytes);
    EXPECT_LT(bytes, plain_bytes + (1 << 20));
    EXPECT_LT(kilobytes, plain_kilobytes + 50 * 1024);
    std::string list = Read(project_ / "UZ04_01.OLI");
    EXPECT_NE(list.find(" ZQ-EC2 Aussparung Version 1/2026-a\n"), std::string::npos) << Shown(list.substr(0, 300));

    Write(version, "Modul AB ZQ-EC2\r Aussparung \x1b[1mVersion\t1/2026-a\x1b[0m\r\n");
    ASSERT_EQ(Batch("UZ04"), 1) << output_;
    list = Read(project_ / "UZ04_01.OLI");
    EXPECT_NE(list.find(" ZQ-EC2 Aussparung [1mVersion 1/2026-a[0m\n"), std::string::npos) << Shown(list.substr(0, 300));
    EXPECT_EQ(list.find_first_of("\r\x1b"), std::string::npos);
}

// ---- Runs that break off, fill the disk or meet another run of the same position ----------------

using zq_test::Spawn;
using zq_test::Wait_For;

const std::vector<std::string> kBatchUZ01 = {"UZ01", "0", "1", "1", "-refresh"};
const std::vector<std::string> kBatchUZ04 = {"UZ04", "0", "1", "1", "-refresh"};

// Files in the project folder whose name holds text.
int Files_With(const fs::path &dir, const std::string &text) {
    int n = 0;
    for (const auto &e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(text) != std::string::npos) ++n;
    return n;
}

// A full disk while the list is written: the old list stays, nothing is left beside it, and the
// run says that its list could not be written. The plot file is the old one or a whole new one.
TEST_F(BatchRun, AFullDiskLeavesTheOldPrintList) {
    Write("UZ01_01.OLI", "alte Druckliste\n");
    for (const char *fault : {"0", "3000", "20000"}) {
        SCOPED_TRACE(fault);
        Write("UZ010001.SPF", "alter Plan\n");
        setenv("ZQHOST_WRITE_FAULT", fault, 1);
        EXPECT_EQ(Batch("UZ01"), 1);
        unsetenv("ZQHOST_WRITE_FAULT");
        EXPECT_EQ(Read(project_ / "UZ01_01.OLI"), "alte Druckliste\n");
        EXPECT_EQ(Read(project_ / "UZ010001.SPF"), "alter Plan\n");  // the list's drawing goes with it
        EXPECT_NE(output_.find("nicht vollstaendig geschrieben"), std::string::npos) << output_;
        EXPECT_EQ(Files_With(project_, ".tmp"), 0);
    }
}

// The disk filling up byte by byte: each safe stream allowed n bytes, or all of them sharing n bytes
// free (a temporary taken back gives its bytes back), in steps from nothing to more than the list
// and its plot file need. The list and its plot file are both replaced, or both stay the old ones
// and the run says so; never a new list beside the old drawing or the other way round.
TEST_F(BatchRun, AListAndItsPlotFileAreReplacedTogetherOnAFillingDisk) {
    ASSERT_EQ(Batch("UZ04"), 1);
    const std::string list = Read(project_ / "UZ04_01.OLI"), plot = Read(project_ / "UZ040001.SPF");
    const long l = static_cast<long>(list.size()), p = static_cast<long>(plot.size());
    ASSERT_GT(p, 1000);
    struct Step {
        const char *form;  // "" each stream, "free:" shared
        long bytes;
    };
    std::vector<Step> steps;
    for (const char *form : {"", "free:"}) {
        const long most = *form ? l + p : std::max(l, p);
        for (int i = 0; i <= 8; ++i) steps.push_back({form, most * i / 8});
        for (const long edge : {p - 1, p, l - 1, l, l + p - 1}) steps.push_back({form, edge});
    }
    for (const Step &step : steps) {
        const std::string fault = step.form + std::to_string(step.bytes);
        SCOPED_TRACE("ZQHOST_WRITE_FAULT=" + fault + " (list " + std::to_string(l) + ", plot file " +
                     std::to_string(p) + " bytes)");
        Write("UZ04_01.OLI", "alte Druckliste\n");
        Write("UZ040001.SPF", "alter Plan\n");
        setenv("ZQHOST_WRITE_FAULT", fault.c_str(), 1);
        EXPECT_EQ(Batch("UZ04"), 1);
        unsetenv("ZQHOST_WRITE_FAULT");
        const std::string now_list = Read(project_ / "UZ04_01.OLI"), now_plot = Read(project_ / "UZ040001.SPF");
        const bool both_new = now_list == list && now_plot == plot;
        const bool both_old = now_list == "alte Druckliste\n" && now_plot == "alter Plan\n";
        EXPECT_TRUE(both_new || both_old) << "list " << (now_list == list ? "new" : "old") << ", plot file "
                                          << (now_plot == plot ? "new" : "old") << "; " << output_;
        if (both_old) EXPECT_NE(output_.find("bleiben unveraendert"), std::string::npos) << output_;
        if (step.bytes >= (*step.form ? l + p : std::max(l, p))) EXPECT_TRUE(both_new) << output_;
        EXPECT_EQ(Files_With(project_, ".tmp"), 0);
    }
}

// Standard output a pipe whose reader has gone (a closed terminal, a log reader that ended), alone
// or with standard error: with a line to say (DRAM a file, said on standard output) and without,
// the run ends with its documented status 1, never by SIGPIPE, and its list and plot file are
// whole, the same as a run with a terminal writes.
TEST_F(BatchRun, AClosedStandardOutputNeverDecidesTheStatus) {
    const fs::path dram = root_ / "DRAM";
    struct Case {
        const char *what;
        bool dram_a_file;   // a line on standard output
        bool errors_too;    // standard error the same closed pipe
    } cases[] = {
        {"nothing to say", false, false},
        {"a line to say", true, false},
        {"a line to say, standard error closed as well", true, true},
        {"nothing to say, standard error closed as well", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dram);
        if (c.dram_a_file) Write(dram, "keine Ablage\n");
        else fs::create_directories(dram);
        ASSERT_EQ(Batch("UZ04"), 1);
        EXPECT_EQ(output_.empty(), !c.dram_a_file) << output_;
        const std::string list = Read(project_ / "UZ04_01.OLI"), plot = Read(project_ / "UZ040001.SPF");
        ASSERT_FALSE(list.empty() || plot.empty());
        fs::remove(project_ / "UZ04_01.OLI");
        fs::remove(project_ / "UZ040001.SPF");

        int gone[2];
        ASSERT_EQ(pipe(gone), 0);
        close(gone[0]);  // the reader has gone before the run writes
        std::vector<char *> argv{const_cast<char *>(ZQ_PROGRAM)};
        for (const std::string &a : kBatchUZ04) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, gone[1], 1);
        if (c.errors_too) posix_spawn_file_actions_adddup2(&actions, gone[1], 2);
        else posix_spawn_file_actions_addopen(&actions, 2, (root_ / "errors.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, ZQ_PROGRAM, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(gone[1]);
        EXPECT_EQ(Wait_For(pid), 1) << (c.errors_too ? "" : Read(root_ / "errors.log"));
        EXPECT_TRUE(Read(project_ / "UZ04_01.OLI") == list) << "the list is not whole";
        EXPECT_TRUE(Read(project_ / "UZ040001.SPF") == plot) << "the plot file is not whole";
        EXPECT_FALSE(Exists("UZ04_01.LCK"));
    }
}

// A second run of the position waits while the first holds the position, says so, and runs when
// the first has ended; two runs started at once leave one whole list.
TEST_F(BatchRun, TwoRunsOfOnePositionOneAfterTheOther) {
    ASSERT_EQ(Batch("UZ01"), 1);
    const std::string whole = Read(project_ / "UZ01_01.OLI");
    ASSERT_FALSE(whole.empty());

    Write("UZ01_01.OLI", "alte Druckliste\n");
    const int lock = Plat_Lock_File((project_ / "UZ01_01.LCK").c_str(), 0);
    ASSERT_GE(lock, 0);
    const pid_t second = Spawn(kBatchUZ01, root_ / "second.log");
    ASSERT_GT(second, 0);
    // The second run says that it waits (a slow start may take a while), and keeps waiting.
    const auto said_so = [&] { return Read(root_ / "second.log").find("warte auf sein Ende") != std::string::npos; };
    EXPECT_TRUE(zq_test::Eventually(said_so)) << Read(root_ / "second.log");
    usleep(300 * 1000);
    EXPECT_EQ(waitpid(second, nullptr, WNOHANG), 0);  // still waiting
    EXPECT_EQ(Read(project_ / "UZ01_01.OLI"), "alte Druckliste\n");
    Plat_Unlock_File(lock);
    EXPECT_EQ(Wait_For(second), 1);
    EXPECT_EQ(Read(project_ / "UZ01_01.OLI"), whole);

    Write("UZ01_01.OLI", "alte Druckliste\n");
    const pid_t a = Spawn(kBatchUZ01, root_ / "a.log"), b = Spawn(kBatchUZ01, root_ / "b.log");
    EXPECT_EQ(Wait_For(a), 1);
    EXPECT_EQ(Wait_For(b), 1);
    EXPECT_EQ(Read(project_ / "UZ01_01.OLI"), whole);
    EXPECT_EQ(Files_With(project_, ".tmp"), 0);
    EXPECT_FALSE(Exists("UZ01_01.LCK"));
}

// The program run as another user (nobody) in a copy that belongs to that user, except for the file
// mine, which stays the test's: another user's file to the program. -1 when the test cannot change
// its user (it does not run as root), -2 when that user cannot start the program (the build lies in
// a folder only its owner may enter, as a checkout in a private temporary folder does).
int Run_As_Other_User(const fs::path &root, const fs::path &mine, const std::vector<std::string> &args,
                      const fs::path &log) {
    if (geteuid() != 0) return -1;
    constexpr uid_t kNobody = 65534;
    for (const auto &e : fs::recursive_directory_iterator(root))
        if (e.path() != mine && lchown(e.path().c_str(), kNobody, kNobody) != 0) return -1;
    if (lchown(root.c_str(), kNobody, kNobody) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (fd < 0 || dup2(fd, 1) < 0 || dup2(fd, 2) < 0) _exit(125);
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(126);
        if (access(ZQ_PROGRAM, X_OK) != 0) _exit(124);
        std::vector<char *> argv{const_cast<char *>(ZQ_PROGRAM)};
        for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(ZQ_PROGRAM, argv.data());
        _exit(127);
    }
    if (pid < 0) return -1;
    const int status = Wait_For(pid);
    return status == 124 ? -2 : status;
}

// A lock that cannot be taken, in each form it takes, never lets the run go on without it: the run
// names the lock file and leaves the position as it was (the list, the import log and the working
// copy of another run's log). A lock file that another user's killed run left (mode 0644) is no
// obstacle: it is locked without being written, and removed at the end.
TEST_F(BatchRun, ALockThatCannotBeTakenLeavesThePositionAlone) {
    const std::string lock = (project_ / "UZ01_01.LCK").string();
    struct Case {
        const char *form;
        std::function<void()> make;
        bool other_user;  // the lock file is another user's
        bool runs;        // the lock is taken and the list written
    } cases[] = {
        {"a folder", [&] { fs::create_directory(lock); }, false, false},
        {"a link", [&] { fs::create_symlink("fehlt/UZ01_01.LCK", lock); }, false, false},
        {"another user's, unreadable",
         [&] {
             Write(lock, "");
             fs::permissions(lock, fs::perms::none);
         },
         true, false},
        {"another user's, mode 0644",
         [&] {
             Write(lock, "");
             fs::permissions(lock, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                       fs::perms::others_read);
         },
         true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        Write("UZ01_01.OLI", "alte Druckliste\n");
        Write("UZ01_01.EXP", "Import\n");
        Write("UZ01_01_TMP.EXP", "Import eines anderen Laufs\n");
        c.make();
        int status;
        if (c.other_user) {
            status = Run_As_Other_User(root_, lock, kBatchUZ01, root_ / "other.log");
            if (status == -2) {  // the other user cannot reach the program: the form cannot be made
                fs::remove(lock);
                continue;
            }
            if (status == -1 && c.runs) continue;  // not root: no other user's file to be had
            if (status == -1) {
                status = Batch("UZ01");  // a file of our own that we may not open
            } else {
                output_ = Read(root_ / "other.log");
            }
        } else {
            status = Batch("UZ01");
        }
        EXPECT_EQ(status, 1) << output_;
        if (c.runs) {
            EXPECT_NE(Read(project_ / "UZ01_01.OLI"), "alte Druckliste\n");
            EXPECT_EQ(output_, "");
            EXPECT_FALSE(fs::exists(fs::symlink_status(lock)));
        } else {
            EXPECT_EQ(output_, "Position UZ01: Sperrdatei " + lock +
                                   " kann nicht angelegt oder gesperrt werden, keine Druckliste\n");
            EXPECT_EQ(Read(project_ / "UZ01_01.OLI"), "alte Druckliste\n");
            EXPECT_EQ(Read(project_ / "UZ01_01_TMP.EXP"), "Import eines anderen Laufs\n");
            EXPECT_FALSE(Exists("UZ010001.SPF"));
        }
        EXPECT_EQ(Read(project_ / "UZ01_01.EXP"), "Import\n");
        std::error_code ec;
        fs::remove_all(lock, ec);
        fs::remove("UZ01_01_TMP.EXP", ec);
    }
}

// A run of 10,000 combinations killed at several moments while it writes its list (when the new
// list beside the old one has grown to one, two and three fifths of its whole size): the old
// list stays as it was, never a cut one; a run that is not killed leaves the whole new list.
TEST_F(BatchRun, AKilledRunLeavesTheOldListOrTheWholeNewOne) {
    std::string input = Read(project_ / "UZ01_01.INP");
    ASSERT_TRUE(zq_test::Put_Long_Load_Table(input, " 0\n 0 2\n", "0.0"));
    Write(project_ / "UZ01_01.INP", input);

    ASSERT_EQ(Batch("UZ01"), 1);
    const std::string whole = Read(project_ / "UZ01_01.OLI");
    ASSERT_NE(whole.find("Lk 10000"), std::string::npos);

    // The size of the list being written beside the old one; -1 while there is none.
    const auto growing = [&]() -> long {
        std::error_code ec;
        for (const auto &e : fs::directory_iterator(project_, ec))
            if (e.path().filename().string().rfind("UZ01_01.OLI.tmp", 0) == 0) {
                const auto size = fs::file_size(e.path(), ec);
                return ec ? 0 : static_cast<long>(size);
            }
        return -1;
    };
    for (const int fifths : {1, 2, 3}) {
        SCOPED_TRACE(fifths);
        Write("UZ01_01.OLI", "alte Druckliste\n");
        const pid_t pid = Spawn(kBatchUZ01, root_ / "killed.log");
        ASSERT_GT(pid, 0);
        const long at = static_cast<long>(whole.size()) * fifths / 5;
        bool killed = false;
        while (!killed && waitpid(pid, nullptr, WNOHANG) == 0) {
            if (growing() >= at) killed = kill(pid, SIGKILL) == 0;
            else usleep(2000);
        }
        if (killed) {
            EXPECT_EQ(Wait_For(pid), 128 + SIGKILL);
        }
        EXPECT_TRUE(killed) << "the run ended before its list had grown so far";
        EXPECT_EQ(Read(project_ / "UZ01_01.OLI"), "alte Druckliste\n");
        // What a killed run leaves beside the list is its unfinished new list, never the list.
        for (const auto &e : fs::directory_iterator(project_))
            if (e.path().filename().string().find(".tmp") != std::string::npos) fs::remove(e.path());
    }
}

}  // namespace
