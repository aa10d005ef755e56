// A new position from the README's command to its print list: "scripts/edit --new" makes it in
// the copy of the example environment as the environment does (no display needed: the program
// then says it needs one and leaves the position as made), the program opens it on its defaults
// (a session on the headless screen as a person gives it: the title in the frame, the defaults on
// the registers, a load combination typed, saved), and "scripts/example" designs what was saved.
// Names and titles the copy cannot take are refused with a message, and nothing changes.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "script_run.h"
#include "itools/position_files.h"
#include "zqhost/cp850.h"

namespace {

namespace fs = std::filesystem;

// The position folder's files and their bytes.
std::map<std::string, std::string> Folder(const fs::path &dir) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry &e : fs::directory_iterator(dir))
        files[e.path().filename().string()] = zq_test::Read_File(e.path().string());
    return files;
}

// The defaults on the three registers and a load combination typed on register 2 (N, M, V and the
// name of the first row), then saved at the end.
const char *const kSession = R"(screen 1280x1024
expect-title "Position NB01: Unterzug Achse 5 - Durchbruch Lüftung"
expect-text "C30/37"
expect-text "B500A"
expect-text "80.0"
expect-text "1.50"
expect-text "1.15"
screenshot neu-register1
click-element register=2
click-text "1:" 70 -4
type "-10"
key Tab
type "150"
key Tab
type "60"
key Enter
type "Stütze B, max M"
key Enter
screenshot neu-register2
click-element register=3
screenshot neu-register3
click W-30 27
expect-sheet "BEARBEITUNG BEENDEN"
click-text "speichern und beenden" -14 -4
click-element ok
expect-file NB01_01.INP contains " 80.000000 30.000000"
expect-file NB01_01.INP contains "Stütze~B,~max~M~"
expect-exit 1
)";

class NewPosition : public zqtest::ScriptsBuild {};

TEST_F(NewPosition, MadeOpenedOnTheDefaultsSavedAndDesigned) {
    // The title as a person types it on Linux: UTF-8, with an en dash the program's character set
    // lacks (it becomes "-").
    ASSERT_EQ(Run("edit", {"--new", "NB01", "--title", "Unterzug Achse 5 – Durchbruch Lüftung"}), 0) << output_;
    EXPECT_NE(output_.find("== neue Position NB01"), std::string::npos) << output_;
    EXPECT_NE(output_.find("braucht"), std::string::npos) << output_;  // no display: nothing opened
    EXPECT_EQ(zq_test::Read_File((project_ / "NB01_01.INP").string()), "-1\n");
    const std::string project_line = "Bürohaus Lindenstraße 14, Tragwerksplanung"_cp;
    EXPECT_EQ(zq_test::Read_File((project_ / "NB01_01.TXT").string()),
              project_line + "\nNB01\n" + "Unterzug Achse 5 - Durchbruch Lüftung\n"_cp);

    // The program on the copy under a script, on the headless screen; the copy is then the
    // session's folder again, for the batch run.
    const fs::path copy = root_ / "copy";
    fs::rename(build_ / "run", copy);
    const fs::path script = root_ / "neu.zqs";
    std::ofstream(script) << kSession;
    const std::string cmd = std::string("'") + ZQ_SESSION + "' --name run --program '" + ZQ_PROGRAM +
                            "' --fixture '" + copy.string() + "' --out '" + build_.string() + "' --script '" +
                            script.string() + "' -- NB01 0 1 1 > '" + (root_ / "session.log").string() + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    ASSERT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0)
        << zq_test::Read_File((root_ / "session.log").string())
        << zq_test::Read_File((build_ / "run" / "program.log").string());

    // The default bottom bars (ø25 inside the lower chord's ø6 stirrups along the opening, ø10
    // hangers beside it) ask a cover of 35 - 6 = 29 mm for their bond, more than the default 2.0 cm:
    // the list designs the combination and ends with the error verdict for that cover, and the
    // script's status says so.
    ASSERT_EQ(Run("example", {"NB01"}), 3) << output_;
    const std::string list = zq_test::Read_File((project_ / "NB01_01.OLI.txt").string());
    // The title heads the list, the defaults and the typed combination are its input, and the
    // combination was designed.
    EXPECT_NE(output_.find("== Ergebnis: Fehler bei der Bemessung"), std::string::npos) << output_;
    for (const char *shown : {"POS. NB01: Unterzug Achse 5 - Durchbruch Lüftung",
                              "Beton: C30/37\nBewehrung: B500A, εud = 25.0‰, fyd = 434.78 N/mm²",
                              "h = 80.0 cm, b = 30.0 cm", "NEd = -10.0 kN, My,Ed = 150.0 kNm, Vz,Ed = 60.0 kN",
                              "Stütze B, max M", "4. Endergebnis", "unten  cvu = 2.0 cm  <  cnom = 2.90 cm  nicht ok"})
        EXPECT_NE(list.find(shown), std::string::npos) << shown << "\n" << list;
}

// The folder's first description opens with a line longer than the program's reader takes in one
// piece: the new position's print list is still headed by its number and title.
TEST_F(NewPosition, AProjectLineLongerThanTheReaderTakesLeavesTheListsHead) {
    ASSERT_EQ(Run("edit", {"--new", "UZ04"}), 2) << output_;  // the copy is made, nothing else
    const fs::path first = project_ / "DT01_01.TXT";
    const std::string description = zq_test::Read_File(first.string());
    std::ofstream(first, std::ios::binary) << std::string(100, 'P') + description.substr(description.find('\n'));

    ASSERT_EQ(Run("edit", {"--new", "NB01", "--title", "Neu"}), 0) << output_;
    Run("example", {"NB01"});
    const std::string list = zq_test::Read_File((project_ / "NB01_01.OLI.txt").string());
    EXPECT_NE(list.find("POS. NB01: Neu"), std::string::npos) << output_ << list;
}

struct RefusedCase {
    const char *name;
    std::vector<std::string> args;
    const char *message;
};

const RefusedCase kRefused[] = {
    {"ExistingPosition", {"--new", "UZ04"}, "Position UZ04 gibt es schon (UZ04_01.INP)"},
    {"ExistingInOtherCase", {"--new", "uz04"}, "Position uz04 gibt es schon (UZ04_01.INP)"},
    {"DescriptionOfAnother", {"--new", "UZ045"}, "Positionsbeschreibung UZ04_01.TXT gibt es schon"},
    {"SlashInTheName", {"--new", "NB/01"}, "nur Buchstaben, Ziffern"},
    {"NameTooLong", {"--new", "NB0123456789012345678901"}, "höchstens 23 Zeichen"},
    {"TitleTooLong", {"--new", "NB01", "--title", std::string(51, 'x')}, "Titel: 51 Zeichen, höchstens 50."},
    {"SignWithoutForm", {"--new", "NB01", "--title", "Schneemann ☃"}, "Zeichensatz des Programms: U+2603."},
    {"NoName", {"--new"}, "--new ohne Namen"},
    {"OptionForAName", {"--new", "--title", "Neu"}, "--new ohne Namen"},
    {"TitleWithoutNew", {"UZ04", "--title", "Neu"}, "--title nur mit --new"},
    // a name typed with a blank arrives as two words: neither becomes the position
    {"NameWithABlank", {"--new", "NB", "02"}, "zweiter Name \"02\" nach \"NB\""},
    {"SecondName", {"--new", "NB01", "UZ04"}, "zweiter Name"},
    {"UnknownOption", {"--neu", "NB01"}, "unbekannte Option --neu"},
    {"TitleWithoutValue", {"--new", "NB01", "--title"}, "--title ohne Titel"},
    {"TwoTitles", {"--new", "NB01", "--title", "a", "--title", "b"}, "--title zweimal"},
    // control signs in a title or a name: commands to a terminal or printer, not text
    {"EscapeInTheTitle", {"--new", "NB01", "--title", "rot \x1b[31m"}, "Titel: Steuerzeichen U+001B"},
    {"FormFeedInTheTitle", {"--new", "NB01", "--title", "Seite\fzwei"}, "Titel: Steuerzeichen U+000C"},
    {"BellAndDeleteInTheTitle", {"--new", "NB01", "--title", "a\ab\x7f"}, "Steuerzeichen U+0007, U+007F"},
    {"LineEndInTheTitle", {"--new", "NB01", "--title", "a\nb"}, "Titel: nur eine Zeile."},
    {"EscapeInTheName", {"--new", "NB\x1b" "01"}, "Bauteilkennung \"NB<U+001B>01\": nur Buchstaben"},
};

TEST_F(NewPosition, RefusedNamesAndTitlesChangeNothing) {
    // The copy is made by the first refused run; every later one must leave it as it is.
    ASSERT_EQ(Run("edit", {"--new", "UZ04"}), 2) << output_;
    const auto before = Folder(project_);
    for (const RefusedCase &c : kRefused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run("edit", c.args), 2) << output_;
        EXPECT_NE(output_.find(c.message), std::string::npos) << output_;
        EXPECT_EQ(output_.find("zq-aussparung"), std::string::npos) << output_;  // the program never started
        EXPECT_EQ(output_.find('\x1b'), std::string::npos);  // a refused sign is named, not sent on
        EXPECT_TRUE(Folder(project_) == before);
    }

    // What is taken: a tab as the blank it looks like, "€" in its plain form.
    ASSERT_EQ(Run("edit", {"--new", "NB02", "--title", "Achse\t5, 120 €"}), 0) << output_;
    const std::string description = zq_test::Read_File((project_ / "NB02_01.TXT").string());
    EXPECT_EQ(description.substr(description.find('\n')), "\nNB02\nAchse 5, 120 EUR\n");
}

// The calls of the tool on its way to NB01, in order: at each it waits while the mark of that name
// in the hold folder exists (ZQNEWPOS_HOLD).
const char *const kSteps[] = {"create-.zq-newpos", "write-.zq-newpos",  "create-NB01_01.INP", "write-NB01_01.INP",
                              "create-NB01_01.TXT", "write-NB01_01.TXT", "remove-.zq-newpos"};

// The new-position tool itself on a small project folder, held where a test needs it: at each of
// its calls on a file it waits while the mark of that call in hold_ exists.
class NewPositionTool : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "newpos_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        folder_ = root_ / "projekt";
        hold_ = root_ / "hold";
        fs::create_directories(folder_);
        fs::create_directories(hold_);
        std::ofstream(folder_ / "UZ04_01.TXT") << "Projekt\nUZ04\nUnterzug\n";
        std::ofstream(folder_ / "UZ04_01.INP") << "7\n";
    }
    void TearDown() override {
        for (pid_t p : running_) {
            kill(p, SIGKILL);
            waitpid(p, nullptr, 0);
        }
        if (!HasFailure()) fs::remove_all(root_);
    }

    // zq-newpos FOLDER NAME TITLE, held or not; its output in root_/<log>.
    pid_t Start(const std::string &name, const std::string &title, bool held, const std::string &log) {
        const pid_t pid = fork();
        if (pid == 0) {
            if (held) setenv("ZQNEWPOS_HOLD", hold_.c_str(), 1);
            else unsetenv("ZQNEWPOS_HOLD");
            if (!freopen((root_ / log).c_str(), "w", stdout)) _exit(126);
            execl(ZQ_NEWPOS, ZQ_NEWPOS, folder_.c_str(), name.c_str(), title.c_str(), static_cast<char *>(nullptr));
            _exit(127);
        }
        running_.push_back(pid);
        return pid;
    }
    // Its status, or -1 when it has not ended within the milliseconds (by default the cap of a wait
    // for a state: minutes).
    int Wait(pid_t pid, int ms = -1) {
        if (ms < 0) ms = static_cast<int>(zq_test::State_Wait_Cap().count());
        const int status = zqtest::Wait_Script_Ms(pid, ms);
        if (status != -1) running_.erase(std::find(running_.begin(), running_.end(), pid));
        return status;
    }
    // Waits until the held tool is at the step (its mark is there); false when it ended first or
    // did not get there within minutes.
    bool At(const std::string &step, pid_t pid = 0) {
        bool ended_first = false;
        const bool there = zq_test::Eventually([&] {
            if (fs::exists(hold_ / step)) return true;
            siginfo_t ended{};
            ended_first = pid != 0 &&
                          waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                          ended.si_pid == pid;
            return ended_first;
        });
        return there && !ended_first;
    }
    void Release(const std::string &step) { fs::remove(hold_ / step); }
    // Lets the held tool pass every step before stop and waits until it is at stop.
    bool Held_At(pid_t pid, const std::string &stop) {
        for (const char *step : kSteps) {
            if (!At(step, pid)) return false;
            if (step == stop) return true;
            Release(step);
        }
        return false;
    }
    // Lets the held tool pass every step from here on; its status.
    int Finish(pid_t pid) {
        for (int i = 0; i < 9000; ++i) {
            for (const fs::directory_entry &e : fs::directory_iterator(hold_)) fs::remove(e.path());
            if (const int status = Wait(pid, 20); status != -1) return status;
        }
        return -1;
    }
    int Make(const std::string &name, const std::string &title) { return Wait(Start(name, title, false, "make.log")); }
    std::string Log(const std::string &log) { return zq_test::Read_File((root_ / log).string()); }

    fs::path root_, folder_, hold_;
    std::vector<pid_t> running_;
};

// The whole new position NB01 beside the fixture's UZ04, with the title.
std::map<std::string, std::string> With_NB01(const std::string &title) {
    return {{"NB01_01.INP", "-1\n"},
            {"NB01_01.TXT", "Projekt\nNB01\n" + title + "\n"},
            {"UZ04_01.INP", "7\n"},
            {"UZ04_01.TXT", "Projekt\nUZ04\nUnterzug\n"}};
}

// Standard output a pipe whose reader has gone: the tool's status still says what it did, with a
// message (a name refused: 2, nothing made) and without (NB01 made: 0), never SIGPIPE.
TEST_F(NewPositionTool, AClosedStandardOutputNeverDecidesTheStatus) {
    const struct {
        const char *name;
        int status;
    } cases[] = {{"../NB01", 2}, {"NB01", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const pid_t pid = fork();
        if (pid == 0) {
            int gone[2];
            if (pipe(gone) != 0) _exit(126);
            close(gone[0]);
            dup2(gone[1], 1);
            execl(ZQ_NEWPOS, ZQ_NEWPOS, folder_.c_str(), c.name, "Titel", static_cast<char *>(nullptr));
            _exit(127);
        }
        running_.push_back(pid);
        EXPECT_EQ(Wait(pid), c.status);
    }
    EXPECT_EQ(Folder(folder_), With_NB01("Titel"));
}

// NB01 and nb01 made at the same time: the first is held after its check, before it makes its
// input file; the second must not pass its own check meanwhile. One position, the other refused.
TEST_F(NewPositionTool, TwoNamesDifferingInCaseMeetOnePositionIsMade) {
    const pid_t first = Start("NB01", "Erster", true, "first.log");
    ASSERT_TRUE(Held_At(first, "create-NB01_01.INP"));
    const pid_t second = Start("nb01", "Zweiter", false, "second.log");
    EXPECT_EQ(Wait(second, 1000), -1) << Log("second.log");  // it waits for the first
    EXPECT_EQ(Finish(first), 0) << Log("first.log");
    EXPECT_EQ(Wait(second), 2);
    EXPECT_NE(Log("second.log").find("Position nb01 gibt es schon (NB01_01.INP)"), std::string::npos) << Log("second.log");
    EXPECT_EQ(Folder(folder_), With_NB01("Erster"));
}

// A tool killed at any of its calls (a file created but not yet written included): the next
// attempt removes what it left and makes the whole position; nothing half is left in between that
// the program would open, and nothing the killed tool left blocks the name.
TEST_F(NewPositionTool, KilledAtAnyCallTheNextAttemptMakesItWhole) {
    for (const char *killed_at : kSteps) {
        SCOPED_TRACE(killed_at);
        fs::remove(folder_ / "NB01_01.INP");
        fs::remove(folder_ / "NB01_01.TXT");
        const pid_t pid = Start("NB01", "Halb", true, "killed.log");
        ASSERT_TRUE(Held_At(pid, killed_at));
        kill(pid, SIGKILL);
        EXPECT_EQ(Wait(pid), 128 + SIGKILL);
        Release(killed_at);

        EXPECT_EQ(Make("NB01", "Ganz"), 0) << Log("make.log");
        EXPECT_EQ(Folder(folder_), With_NB01("Ganz"));
    }

    // Killed between the files, then the half position saved by the program: it is the engineer's
    // now and stays; the next attempt says it exists.
    fs::remove(folder_ / "NB01_01.INP");
    fs::remove(folder_ / "NB01_01.TXT");
    const pid_t pid = Start("NB01", "Halb", true, "killed.log");
    ASSERT_TRUE(Held_At(pid, "create-NB01_01.TXT"));
    kill(pid, SIGKILL);
    Wait(pid);
    Release("create-NB01_01.TXT");
    std::ofstream(folder_ / "NB01_01.INP") << "7\n gespeichert\n";
    EXPECT_EQ(Make("NB01", "Ganz"), 2);
    EXPECT_NE(Log("make.log").find("Position NB01 gibt es schon"), std::string::npos) << Log("make.log");
    EXPECT_EQ(zq_test::Read_File((folder_ / "NB01_01.INP").string()), "7\n gespeichert\n");
    EXPECT_FALSE(fs::exists(folder_ / ".zq-newpos"));
}

// A journal is what the tool writes for a plain name, or it is refused: a person who can drop a
// file into a shared project folder must not make the next run of the tool delete with the rights
// of whoever runs it. Each attack is laid into the folder beside saved positions and a file outside
// it; the tool then makes NB01. A journal refused is left as it is and nothing is made (status 2);
// a journal of the tool's own is done and removed, and NB01 is made (status 0). Nothing but a half
// new position ("-1") and its own description is ever removed.
struct JournalCase {
    const char *name;
    std::function<bool(const fs::path &root, const fs::path &folder)> lay;  // false: cannot here
    int status;
    const char *message;                  // in the tool's output
    std::vector<std::string> removed;     // of the folder's files besides the journal
};

void Put(const fs::path &path, const std::string &bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::function<bool(const fs::path &, const fs::path &)> Journal(const std::string &text) {
    return [text](const fs::path &, const fs::path &folder) {
        Put(folder / ".zq-newpos", text);
        return true;
    };
}

// The file handed to another user (only root can); false where that cannot be done.
bool Given_To_Another_User(const fs::path &file) { return geteuid() == 0 && chown(file.c_str(), 65534, 65534) == 0; }

const char *const kRefusedJournal = "ist keines, das zq-newpos geschrieben hat";

const JournalCase kJournals[] = {
    {"OutsideTheFolder", Journal("../outside/victim.txt\n"), 2, kRefusedJournal, {}},
    {"AbsolutePath",
     [](const fs::path &root, const fs::path &folder) {
         Put(folder / ".zq-newpos", (root / "outside" / "victim.txt").string() + "\n");
         return true;
     },
     2, kRefusedJournal, {}},
    {"LinkOutOfTheFolder",
     [](const fs::path &root, const fs::path &folder) {
         fs::create_directory_symlink(root / "outside", folder / "sub");
         Put(folder / ".zq-newpos", "sub/victim.txt\n");
         return true;
     },
     2, kRefusedJournal, {}},
    {"DescriptionOfASavedPosition", Journal("UZ03_01.TXT\n"), 2, kRefusedJournal, {}},
    {"PrintListOfASavedPosition", Journal("UZ04_01.OLI\n"), 2, kRefusedJournal, {}},
    {"PlotFileOfASavedPosition", Journal("UZ040001.SPF\n"), 2, kRefusedJournal, {}},
    {"SavedInputAndDescription", Journal("UZ04_01.INP\nUZ04_01.TXT\n"), 0, "", {}},
    // the input test sees the whole line, a removal would stop at the NUL
    {"NulInsideALine", Journal(std::string("UZ02_01.INP\0.x\nUZ02_01.TXT\n", 27)), 2, kRefusedJournal, {}},
    {"SecondLineNotTheDescription", Journal("UZ02_01.INP\nUZ03_01.TXT\n"), 2, kRefusedJournal, {}},
    {"MoreThanTheTwoFiles", Journal("UZ02_01.INP\nUZ02_01.TXT\nUZ03_01.TXT\n"), 2, kRefusedJournal, {}},
    {"AFolder",
     [](const fs::path &, const fs::path &folder) { return fs::create_directory(folder / ".zq-newpos"); },
     2, "(ein Ordner)", {}},
    {"AFifo",
     [](const fs::path &, const fs::path &folder) { return mkfifo((folder / ".zq-newpos").c_str(), 0600) == 0; },
     2, "(keine gewöhnliche Datei)", {}},
    {"ALinkToAJournal",
     [](const fs::path &root, const fs::path &folder) {
         Put(root / "outside" / "journal", "UZ02_01.INP\nUZ02_01.TXT\n");
         fs::create_symlink(root / "outside" / "journal", folder / ".zq-newpos");
         return true;
     },
     2, "(ein Verweis)", {}},
    {"AnotherUsersJournal",
     [](const fs::path &, const fs::path &folder) {
         Put(folder / ".zq-newpos", "UZ02_01.INP\nUZ02_01.TXT\n");
         return Given_To_Another_User(folder / ".zq-newpos");
     },
     2, "(gehört einem anderen Benutzer)", {}},
    // the tool's own journal: the half new position goes, unless its input is in use
    {"HalfNewPosition", Journal("UZ02_01.INP\nUZ02_01.TXT\n"), 0, "", {"UZ02_01.INP", "UZ02_01.TXT"}},
    {"EmptyInput",
     [](const fs::path &, const fs::path &folder) {
         Put(folder / "UZ02_01.INP", "");
         Put(folder / ".zq-newpos", "UZ02_01.INP\nUZ02_01.TXT\n");
         return true;
     },
     0, "", {}},
    {"UnreadableInput",
     [](const fs::path &, const fs::path &folder) {
         Put(folder / ".zq-newpos", "UZ02_01.INP\nUZ02_01.TXT\n");
         fs::permissions(folder / "UZ02_01.INP", fs::perms::none);
         return access((folder / "UZ02_01.INP").c_str(), R_OK) != 0;  // mode 000 does not stop root
     },
     0, "", {}},
    {"AnotherUsersInput",
     [](const fs::path &, const fs::path &folder) {
         Put(folder / ".zq-newpos", "UZ02_01.INP\nUZ02_01.TXT\n");
         return Given_To_Another_User(folder / "UZ02_01.INP");
     },
     0, "", {}},
    {"InputALinkToANewPosition",
     [](const fs::path &root, const fs::path &folder) {
         fs::remove(folder / "UZ02_01.INP");
         Put(root / "outside" / "neu.INP", "-1\n");
         fs::create_symlink(root / "outside" / "neu.INP", folder / "UZ02_01.INP");
         Put(folder / ".zq-newpos", "UZ02_01.INP\nUZ02_01.TXT\n");
         return true;
     },
     0, "", {}},
    // a description of the same four signs that belongs to another position stays
    {"DescriptionOfAnotherNumber",
     [](const fs::path &, const fs::path &folder) {
         Put(folder / "UZ04X_01.INP", "-1\n");
         Put(folder / ".zq-newpos", "UZ04X_01.INP\nUZ04_01.TXT\n");
         return true;
     },
     0, "", {"UZ04X_01.INP"}},
    // a tool killed between creating a file and writing it: the empty file is its own and goes
    {"DescriptionCreatedNotWritten",
     [](const fs::path &, const fs::path &folder) {
         Put(folder / "UZ02_01.TXT", "");
         Put(folder / ".zq-newpos", "UZ02_01.INP\nUZ02_01.TXT\n");
         return true;
     },
     0, "", {"UZ02_01.INP", "UZ02_01.TXT"}},
    {"InputCreatedNotWritten",
     [](const fs::path &, const fs::path &folder) {
         fs::remove(folder / "UZ02_01.TXT");
         Put(folder / "UZ02_01.INP", "");
         Put(folder / ".zq-newpos", "UZ02_01.INP\nUZ02_01.TXT\n");
         return true;
     },
     0, "", {"UZ02_01.INP"}},
    // ... but not beside a position in use
    {"EmptyDescriptionOfASavedInput",
     [](const fs::path &, const fs::path &folder) {
         Put(folder / "UZ02_01.INP", "7\n");
         Put(folder / "UZ02_01.TXT", "");
         Put(folder / ".zq-newpos", "UZ02_01.INP\nUZ02_01.TXT\n");
         return true;
     },
     0, "", {}},
    // journals cut while they were written, before any file was made: signs of a plain name (not
    // starting with "-", at most 23), then a beginning of "_01.INP"
    {"CutEmpty", Journal(""), 0, "", {}},
    {"CutInTheName", Journal("UZ02_0"), 0, "", {}},
    {"CutAfterTheLongestName", Journal(std::string(23, 'N') + "_01.IN"), 0, "", {}},
    {"CutBeforeTheLineEnd", Journal("UZ02_01.INP"), 0, "", {}},
    {"CutInTheSecondLine", Journal("UZ02_01.INP\nUZ0"), 0, "", {}},
    {"CutOptionLike", Journal("-a"), 2, kRefusedJournal, {}},
    {"CutDash", Journal("-"), 2, kRefusedJournal, {}},
    {"CutDot", Journal("."), 2, kRefusedJournal, {}},
    {"CutSuffixWithoutName", Journal("_01."), 2, kRefusedJournal, {}},
    {"CutNameWithoutFileId", Journal("x.INP"), 2, kRefusedJournal, {}},
    {"CutOtherFileId", Journal("UZ02_02.I"), 2, kRefusedJournal, {}},
    {"CutNameTooLong", Journal("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 2, kRefusedJournal, {}},
    {"CutNameOneTooLong", Journal(std::string(24, 'N') + "_0"), 2, kRefusedJournal, {}},
};

// The folder's entries: a regular file with its bytes, anything else (a folder, a link, a FIFO)
// by its kind, never opened.
std::map<std::string, std::string> Entries(const fs::path &dir) {
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry &e : fs::directory_iterator(dir)) {
        const fs::file_status st = fs::symlink_status(e.path());
        const std::string name = e.path().filename().string();
        entries[name] = fs::is_regular_file(st) ? zq_test::Read_File(e.path().string())
                        : fs::is_symlink(st)    ? "<link to " + fs::read_symlink(e.path()).string() + ">"
                        : fs::is_directory(st)  ? "<folder>"
                                                : "<other>";
    }
    return entries;
}

TEST_F(NewPositionTool, AJournalNotWrittenByTheToolIsRefusedAndLeftAlone) {
    for (const JournalCase &c : kJournals) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        fs::remove_all(root_ / "outside");
        fs::create_directories(folder_);
        fs::create_directories(root_ / "outside");
        const std::map<std::string, std::string> saved = {
            {"UZ04_01.TXT", "Projekt\nUZ04\nUnterzug\n"}, {"UZ04_01.INP", "7\n"},
            {"UZ04_01.OLI", "Druckliste\n"},              {"UZ040001.SPF", "Plot\n"},
            {"UZ03_01.TXT", "Projekt\nUZ03\nStütze\n"},   {"UZ03_01.INP", "7\n"},
            {"UZ02_01.INP", "-1\n"},                      {"UZ02_01.TXT", "Projekt\nUZ02\nNeu\n"}};
        for (const auto &[name, bytes] : saved) Put(folder_ / name, bytes);
        Put(root_ / "outside" / "victim.txt", "fremd\n");
        if (!c.lay(root_, folder_)) {
            std::printf("[ SKIPPED  ] %s: cannot be laid out as this user\n", c.name);
            std::fflush(stdout);
            continue;
        }
        const auto before = Entries(folder_);
        EXPECT_EQ(Make("NB01", "Neu"), c.status) << Log("make.log");
        EXPECT_NE(Log("make.log").find(c.message), std::string::npos) << Log("make.log");
        EXPECT_EQ(zq_test::Read_File((root_ / "outside" / "victim.txt").string()), "fremd\n");
        std::map<std::string, std::string> expected = before;
        if (c.status == 0) {
            expected.erase(".zq-newpos");
            expected["NB01_01.INP"] = "-1\n";
            expected["NB01_01.TXT"] = "Projekt\nNB01\nNeu\n";
            for (const std::string &gone : c.removed) expected.erase(gone);
        }
        EXPECT_EQ(Entries(folder_), expected);
        if (c.status == 2) {
            EXPECT_TRUE(fs::exists(fs::symlink_status(folder_ / ".zq-newpos")));
        }
    }
}

// The project folder renamed by a neighbour while the tool works in it, at each of its calls, the
// path left empty or given to another folder: the tool works on the folder it locked, which gets
// the whole position, its journal removed; nothing lands in the folder now at the path.
TEST_F(NewPositionTool, TheFolderRenamedAtAnyCallGetsTheWholePosition) {
    const fs::path moved = root_ / "umbenannt";
    for (const bool other_folder : {false, true})
        for (const char *renamed_at : kSteps) {
            SCOPED_TRACE(std::string(renamed_at) + (other_folder ? ", another folder at its path" : ""));
            fs::remove_all(folder_);
            fs::remove_all(moved);
            fs::create_directories(folder_);
            Put(folder_ / "UZ04_01.TXT", "Projekt\nUZ04\nUnterzug\n");
            Put(folder_ / "UZ04_01.INP", "7\n");
            const pid_t pid = Start("NB01", "Neu", true, "renamed.log");
            ASSERT_TRUE(Held_At(pid, renamed_at));
            fs::rename(folder_, moved);
            if (other_folder) fs::create_directory(folder_);
            EXPECT_EQ(Finish(pid), 0) << Log("renamed.log");
            EXPECT_EQ(Entries(moved), With_NB01("Neu"));
            if (other_folder) {
                EXPECT_TRUE(Entries(folder_).empty());
            }
        }
}

// The same as a neighbour does it without waiting for the tool: a second process renames the
// project folder back and forth while the tool makes and the test removes NB01, 50 times. Each
// run either makes the whole position, in the folder wherever it is then, or says that nothing
// was made and leaves nothing; a made position is never removed by a later run.
TEST_F(NewPositionTool, TheFolderRenamedBackAndForthWhileTheToolRuns) {
    const fs::path away = root_ / "weg";
    const pid_t renamer = fork();
    if (renamer == 0) {
        for (;;) {
            rename(folder_.c_str(), away.c_str());
            rename(away.c_str(), folder_.c_str());
        }
    }
    running_.push_back(renamer);
    int made = 0;
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const int status = Make("NB01", "Neu");
        kill(renamer, SIGSTOP);  // the folder at one of its two names while it is looked at
        siginfo_t stopped{};
        waitid(P_PID, static_cast<id_t>(renamer), &stopped, WSTOPPED);
        const fs::path at = fs::exists(folder_) ? folder_ : away;
        const auto entries = Entries(at);
        if (status == 0) {
            ++made;
            EXPECT_EQ(entries, With_NB01("Neu")) << Log("make.log");
        } else {
            EXPECT_NE(Log("make.log").find("wurde nichts angelegt"), std::string::npos) << Log("make.log");
            EXPECT_EQ(entries, (std::map<std::string, std::string>{{"UZ04_01.INP", "7\n"},
                                                                   {"UZ04_01.TXT", "Projekt\nUZ04\nUnterzug\n"}}))
                << Log("make.log");
        }
        fs::remove(at / "NB01_01.INP");
        fs::remove(at / "NB01_01.TXT");
        kill(renamer, SIGCONT);
        if (HasFailure()) break;
    }
    std::printf("%d of 50 runs made the position\n", made);
}

// A name the tool is about to create taken meanwhile by someone who does not wait for its lock:
// the tool says so, takes back what it made, leaves the other's file and says that nothing was
// made only when nothing of its own is left.
struct TakenCase {
    const char *step;     // where the name is taken
    const char *file;     // the name taken
    const char *message;  // in the tool's output
};

const TakenCase kTaken[] = {
    {"create-.zq-newpos", ".zq-newpos", ".zq-newpos ist inzwischen von anderer Seite angelegt worden"},
    {"create-NB01_01.INP", "NB01_01.INP", "Position NB01 (NB01_01.INP) ist inzwischen"},
    {"create-NB01_01.TXT", "NB01_01.TXT", "Die Positionsbeschreibung NB01_01.TXT ist inzwischen"},
};

TEST_F(NewPositionTool, ANameTakenMeanwhileIsSaidAndNothingIsLeft) {
    for (const TakenCase &c : kTaken) {
        SCOPED_TRACE(c.step);
        for (const char *f : {".zq-newpos", "NB01_01.INP", "NB01_01.TXT"}) fs::remove(folder_ / f);
        const pid_t pid = Start("NB01", "Neu", true, "taken.log");
        ASSERT_TRUE(Held_At(pid, c.step));
        Put(folder_ / c.file, "fremd\n");
        EXPECT_EQ(Finish(pid), 2) << Log("taken.log");
        const std::string log = Log("taken.log");
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_NE(log.find("wurde nichts angelegt"), std::string::npos) << log;
        EXPECT_EQ(log.find("kann nicht"), std::string::npos) << log;
        EXPECT_EQ(Entries(folder_), (std::map<std::string, std::string>{{c.file, "fremd\n"},
                                                                        {"UZ04_01.INP", "7\n"},
                                                                        {"UZ04_01.TXT", "Projekt\nUZ04\nUnterzug\n"}}));
    }
}

// A folder where the tool can create no description (write access taken away at that call, by a
// user other than root, whom it does not stop): the input it made cannot be removed either. The
// tool says what stays instead of "nothing made", and the next run removes it and makes the
// position.
TEST_F(NewPositionTool, WhatCannotBeTakenBackIsNamed) {
    const pid_t pid = Start("NB01", "Neu", true, "stuck.log");
    ASSERT_TRUE(Held_At(pid, "create-NB01_01.TXT"));
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    if (access(folder_.c_str(), W_OK) == 0) {
        fs::permissions(folder_, fs::perms::owner_all);
        EXPECT_EQ(Finish(pid), 0);
        std::printf("[ SKIPPED  ] write access cannot be taken from this user\n");
        return;
    }
    EXPECT_EQ(Finish(pid), 1) << Log("stuck.log");
    fs::permissions(folder_, fs::perms::owner_all);
    const std::string log = Log("stuck.log");
    EXPECT_EQ(log.find("nichts angelegt"), std::string::npos) << log;
    EXPECT_NE(log.find("NB01_01.INP, .zq-newpos"), std::string::npos) << log;
    EXPECT_EQ(zq_test::Read_File((folder_ / "NB01_01.INP").string()), "-1\n");
    EXPECT_EQ(Make("NB01", "Ganz"), 0) << Log("make.log");
    EXPECT_EQ(Entries(folder_), With_NB01("Ganz"));
}

// The description the tool writes is read by the program as it was written: the project's line,
// copied from the folder's first description (else the folder's name), keeps to the first line the
// program's reader takes (at most 99 signs before its line end) and never carries a line end of
// its own; the number and the title then stand where the reader looks for them.
struct ProjectLineCase {
    const char *name;
    std::string first_description;  // the folder's first description, laid before UZ04's
    std::string project_line;       // as the new description carries it
};

const ProjectLineCase kProjectLines[] = {
    {"NinetyNineSigns", std::string(99, 'P') + "\nAA01\nTitel\n", std::string(99, 'P')},
    {"AHundredSigns", std::string(100, 'P') + "\nAA01\nTitel\n", std::string(99, 'P')},
    {"AHundredAndFiftySigns", std::string(150, 'P') + "\nAA01\nTitel\n", std::string(99, 'P')},
    {"NoLineEndAtAll", std::string(300, 'P'), std::string(99, 'P')},
    {"CarriageReturns", "Projekt\rAA01\rTitel\r", "Projekt"},
    {"WindowsLineEnds", "Projekt\r\nAA01\r\nTitel\r\n", "Projekt"},
    {"EmptyFirstLineTakesTheNext", "\nAA01\nTitel\n", "Projekt"},
};

TEST_F(NewPositionTool, TheDescriptionReadsBackAsWritten) {
    for (const ProjectLineCase &c : kProjectLines) {
        SCOPED_TRACE(c.name);
        for (const char *f : {"AA01_01.TXT", "NB01_01.INP", "NB01_01.TXT"}) fs::remove(folder_ / f);
        Put(folder_ / "AA01_01.TXT", c.first_description);
        ASSERT_EQ(Make("NB01", "Neu"), 0) << Log("make.log");
        const fs::path made = folder_ / "NB01_01.TXT";
        EXPECT_EQ(zq_test::Read_File(made.string()), c.project_line + "\nNB01\nNeu\n");
        EXPECT_EQ(Read_Position_Text(made.c_str()), 0);
        EXPECT_STREQ(Get_Position_Title()->number, "NB01");
        EXPECT_STREQ(Get_Position_Title()->title, "Neu");
    }

    // Without another description the folder's name is the project's line, under the same rules.
    for (const std::string &folder_name : {std::string(120, 'Q'), std::string("Projekt\nzweite Zeile")}) {
        const fs::path other = root_ / folder_name;
        fs::create_directories(other);
        ASSERT_EQ(std::system(("'" + std::string(ZQ_NEWPOS) + "' '" + other.string() + "' NB01 Neu > /dev/null").c_str()),
                  0);
        const fs::path made = other / "NB01_01.TXT";
        const std::string expected_line = folder_name.size() > 99 ? folder_name.substr(0, 99) : "Projekt";
        EXPECT_EQ(zq_test::Read_File(made.string()), expected_line + "\nNB01\nNeu\n");
        EXPECT_EQ(Read_Position_Text(made.c_str()), 0);
        EXPECT_STREQ(Get_Position_Title()->number, "NB01");
        EXPECT_STREQ(Get_Position_Title()->title, "Neu");
    }
}

}  // namespace
