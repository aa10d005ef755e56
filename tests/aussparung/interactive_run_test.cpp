// The interactive run as the environment starts it, beside other runs of the same position and on a
// failing machine: batch runs started while it saves a position of 10,000 combinations, a second
// run that waits for the position, a run killed while it imports section forces, runs of either
// kind killed or signalled at exact moments (the program's pauses for tests), and what such runs
// leave behind. Each test starts the real program as a process, driven by a script, in a copy of
// the example environment with the tool stub as the environment's tools.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "killed_at_call.h"
#include "program_process.h"
#include "support/test_support.h"
#include "zqhost/platform.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path &path) { return fs::exists(path) ? zq_test::Read_File(path.string()) : ""; }

void Write(const fs::path &path, const std::string &bytes) { std::ofstream(path, std::ios::binary) << bytes; }

using zq_test::Spawn;
using zq_test::Wait_For;

bool Running(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

// The scripts of a person: the beam height of UZ04 set to 85 cm and saved; the run ended without
// saving; the height set and previewed; two imports from a component, the second one cut short.
const char *const kHeightSaved = R"(screen 1280x1024
click-text "Höhe/Breite" 228 -4
type "85"
key Enter
click W-30 27
expect-sheet "BEARBEITUNG BEENDEN"
click-text "speichern und beenden" -14 -4
click-element ok
expect-exit 1
)";

const char *const kDiscarded = R"(screen 1280x1024
click W-30 27
expect-sheet "BEARBEITUNG BEENDEN"
click-text "beenden ohne zu speichern" -14 -4
click-element ok
expect-exit 0
)";

const char *const kHeightPreviewed = R"(screen 1280x1024
click-text "Höhe/Breite" 228 -4
type "85"
key Enter
click W-165 27
expect-view "h = 85.0 cm"
expect-exit 0
)";

// The discarding end after lines of a test's own that follow the screen line.
std::string Discarded_After(const std::string &lines) {
    const std::string discarded = kDiscarded;
    const size_t screen_line = discarded.find('\n') + 1;
    return discarded.substr(0, screen_line) + lines + discarded.substr(screen_line);
}

const char *const kTwoImports = R"(screen 1280x1024
click-element register=2
click-text "Schnittgrößen aus       Bauteil importieren" -35 -6
expect-sheet "Nachfrage"
click-element ok
expect-text "Import Lk 3"
click-text "Schnittgrößen aus       Bauteil importieren" -35 -6
expect-sheet "Nachfrage"
click-element ok
answer yes
expect-text "Import Lk 6"
expect-exit 0
)";

class InteractiveRun : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/interactive_run_XXXXXX";
        root_ = mkdtemp(pattern);
        fs::copy(ZQ_EXAMPLES_DIR, root_, fs::copy_options::recursive);
        project_ = root_ / "projekt";
        for (const char *tool : {"DarUzuve.exe", "KVOSelct.exe"}) fs::create_symlink(ZQ_ENVTOOL, root_ / "EXEC" / tool);
        for (const char *name : {"EXEC", "DATA", "DRAM", "TEMP"}) setenv(name, (root_ / name).c_str(), 1);
        setenv("ZQTOOL_FIXTURES", (root_ / "EXEC" / "zqtool-fixtures").c_str(), 1);
        setenv("ZQHOST_BACKEND", "null", 1);
        setenv("ZQHOST_UNATTENDED", "fail", 1);
        setenv("ZQHOST_FIXED_TIME", "2026-01-05 09:30", 1);
        setenv("ZQHOST_OUT", (root_ / "out").c_str(), 1);
        unsetenv("DISPLAY");
        unsetenv("ZQHOST_WRITE_FAULT");
        fs::current_path(project_);
    }
    void TearDown() override {
        fs::current_path("/");
        unsetenv("ZQTOOL_DELAY_MS");
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // An interactive run of position id with the script; a batch run of it. Either stops at the
    // program's pause for tests when one is named (ZQHOST_PAUSE_AT, see Paused).
    pid_t Start(const std::string &id, const char *script, const std::string &log, const std::string &pause_at = "") {
        const fs::path file = root_ / (log + ".zqs");
        Write(file, script);
        setenv("ZQHOST_SCRIPT", file.c_str(), 1);
        const pid_t pid = Spawn_Paused({id, "0", "1", "1"}, log, pause_at);
        unsetenv("ZQHOST_SCRIPT");
        return pid;
    }
    pid_t Start_Batch(const std::string &id, const std::string &log, const std::string &pause_at = "") {
        return Spawn_Paused({id, "0", "1", "1", "-refresh"}, log, pause_at);
    }
    pid_t Spawn_Paused(const std::vector<std::string> &args, const std::string &log, const std::string &pause_at) {
        fs::remove(Pause_File());
        if (!pause_at.empty()) {
            setenv("ZQHOST_PAUSE_AT", pause_at.c_str(), 1);
            setenv("ZQHOST_PAUSE_FILE", Pause_File().c_str(), 1);
        }
        const pid_t pid = Spawn(args, root_ / (log + ".log"));
        unsetenv("ZQHOST_PAUSE_AT");
        unsetenv("ZQHOST_PAUSE_FILE");
        return pid;
    }
    fs::path Pause_File() const { return root_ / "paused"; }
    // Waits until the run stands at its pause (true) or has ended without reaching it.
    bool Paused(pid_t pid) const {
        while (!fs::exists(Pause_File()))
            if (!Running(pid)) return false;
            else usleep(1000);
        return true;
    }
    // Waits until the run's log holds the text (true) or the run has ended.
    bool Logged(pid_t pid, const std::string &log, const std::string &text) const {
        while (Log(log).find(text) == std::string::npos)
            if (!Running(pid)) return false;
            else usleep(1000);
        return true;
    }
    std::string Log(const std::string &log) const { return Read(root_ / (log + ".log")); }
    bool Exists(const std::string &name) const { return fs::exists(project_ / name); }
    // The first file of the project folder whose name begins with prefix, or an empty path.
    fs::path File_Beginning(const std::string &prefix) const {
        std::error_code ec;
        for (const auto &e : fs::directory_iterator(project_, ec))
            if (e.path().filename().string().rfind(prefix, 0) == 0) return e.path();
        return {};
    }

    // UZ04 with 10,000 combinations, so that a save takes a while, and without the online
    // calculation: the sheet designs nothing while it is edited.
    void Write_Long_UZ04() {
        std::string input = Read(project_ / "UZ04_01.INP");
        ASSERT_TRUE(zq_test::Put_Long_Load_Table(input, " 0\n 0 ", "1000.0"));
        ASSERT_TRUE(zq_test::Without_Online_Calculation(input));
        Write(project_ / "UZ04_01.INP", input);
    }

    fs::path root_, project_;
};

// A batch run started while an interactive run saves the same position (10,000 combinations, so
// that the save takes a while) waits for the interactive run and says so, and then writes the list
// of the saved input: at every moment of the save it is started at (the new input being written,
// the new list a quarter and three quarters written), input and list end in the same state.
TEST_F(InteractiveRun, BatchRunsDuringASaveFindInputAndListOfTheSameState) {
    ASSERT_NO_FATAL_FAILURE(Write_Long_UZ04());
    ASSERT_EQ(Wait_For(Start_Batch("UZ04", "before")), 1);
    const std::string old_list = Read(project_ / "UZ04_01.OLI");
    ASSERT_NE(old_list.find("h = 80.0 cm"), std::string::npos);
    ASSERT_NE(old_list.find("Lk 10000"), std::string::npos);

    const pid_t editor = Start("UZ04", kHeightSaved, "editor");
    ASSERT_GT(editor, 0);
    // The moments: the new input beside the old one, the new list a quarter and three quarters long.
    const auto input_written = [&] { return !File_Beginning("UZ04_01.INP.tmp").empty(); };
    const auto list_written = [&](size_t quarters) {
        const fs::path f = File_Beginning("UZ04_01.OLI.tmp");
        std::error_code ec;
        return !f.empty() && fs::file_size(f, ec) >= old_list.size() * quarters / 4 && !ec;
    };
    std::vector<std::function<bool()>> moments = {input_written, [&] { return list_written(1); },
                                                  [&] { return list_written(3); }};
    std::vector<pid_t> batch;
    std::vector<bool> during;
    while (batch.size() < moments.size()) {
        const bool alive = Running(editor);
        if (!alive || moments[batch.size()]()) {
            during.push_back(alive);
            batch.push_back(Start_Batch("UZ04", "batch" + std::to_string(batch.size())));
        } else {
            usleep(1000);
        }
    }
    EXPECT_EQ(Wait_For(editor), 1) << Log("editor");
    for (size_t i = 0; i < batch.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Wait_For(batch[i]), 1);
        if (during[i]) {
            EXPECT_NE(Log("batch" + std::to_string(i)).find("warte auf sein Ende"), std::string::npos);
        }
    }
    EXPECT_GE(std::count(during.begin(), during.end(), true), 2) << "the save ended before the moments";
    const std::string list = Read(project_ / "UZ04_01.OLI");
    EXPECT_NE(Read(project_ / "UZ04_01.INP").find(" 85.000000 35.000000"), std::string::npos);
    EXPECT_NE(list.find("h = 85.0 cm"), std::string::npos);
    EXPECT_EQ(list.find("h = 80.0 cm"), std::string::npos);
    EXPECT_NE(list.find("Lk 10000"), std::string::npos);
    EXPECT_TRUE(File_Beginning("UZ04_01.OLI.tmp").empty());
    EXPECT_FALSE(Exists("UZ04_01.LCK"));
}

// The beam height in the saved input and in the print list ("h = 85.0 cm" in the list of
// " 85.000000 35.000000" in the input).
std::string Input_Height(const std::string &input) {
    return input.find(" 85.000000 35.000000") != std::string::npos ? "85" : input.find(" 80.000000 35.000000") != std::string::npos ? "80" : "?";
}
std::string List_Height(const std::string &list) {
    return list.find("h = 85.0 cm") != std::string::npos ? "85" : list.find("h = 80.0 cm") != std::string::npos ? "80" : "?";
}

// A save of 10,000 combinations cut by a kill at several moments (the new input being written; the
// new list a quarter and three quarters written, the input then saved): input and list may then
// differ, and the next run of the position knows it. (A signal does not cut a save: the run
// finishes it first.) A batch run writes the list of the
// saved input and says so on standard error; an interactive run says in a note that the list does
// not belong to the saved input, and when it is discarded the batch run after it completes the list.
TEST_F(InteractiveRun, ASaveCutBetweenInputAndListIsMendedByTheNextRun) {
    ASSERT_NO_FATAL_FAILURE(Write_Long_UZ04());
    ASSERT_EQ(Wait_For(Start_Batch("UZ04", "before")), 1);
    const std::string old_input = Read(project_ / "UZ04_01.INP"), old_list = Read(project_ / "UZ04_01.OLI");
    ASSERT_EQ(List_Height(old_list), "80");
    const auto input_written = [&] { return !File_Beginning("UZ04_01.INP.tmp").empty(); };
    const auto list_written = [&](size_t quarters) {
        const fs::path f = File_Beginning("UZ04_01.OLI.tmp");
        std::error_code ec;
        return !f.empty() && fs::file_size(f, ec) >= old_list.size() * quarters / 4 && !ec;
    };
    struct Case {
        const char *moment;
        std::function<bool()> reached;
        bool interactive_next;  // an interactive run, discarded, before the batch run
    } cases[] = {
        {"input being written", input_written, false},
        {"list a quarter written", [&] { return list_written(1); }, true},
        {"list three quarters written", [&] { return list_written(3); }, false},
    };
    const std::string noted =
        Discarded_After("answer ok\nexpect-box \"Die letzte Sicherung dieser Position wurde unterbrochen:\"\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.moment);
        Write(project_ / "UZ04_01.INP", old_input);
        Write(project_ / "UZ04_01.OLI", old_list);
        const pid_t editor = Start("UZ04", kHeightSaved, "editor");
        ASSERT_GT(editor, 0);
        while (Running(editor) && !c.reached()) usleep(500);
        ASSERT_EQ(kill(editor, SIGKILL), 0);
        ASSERT_EQ(Wait_For(editor), 128 + SIGKILL) << "the save ended before the moment";
        EXPECT_TRUE(Exists("UZ04_01.SAV"));
        const std::string saved = Input_Height(Read(project_ / "UZ04_01.INP"));
        if (c.interactive_next) {
            ASSERT_EQ(saved, "85");
            EXPECT_EQ(Wait_For(Start("UZ04", noted.c_str(), "noted")), 0) << Log("noted");
            EXPECT_EQ(List_Height(Read(project_ / "UZ04_01.OLI")), "80");
            EXPECT_TRUE(Exists("UZ04_01.SAV"));
        }
        EXPECT_EQ(Wait_For(Start_Batch("UZ04", "next")), 1);
        EXPECT_NE(Log("next").find("Position UZ04: die letzte Sicherung war unterbrochen; die Druckliste ist jetzt "
                                   "die der gespeicherten Eingabe\n"),
                  std::string::npos)
            << Log("next");
        EXPECT_EQ(Input_Height(Read(project_ / "UZ04_01.INP")), saved);
        EXPECT_EQ(List_Height(Read(project_ / "UZ04_01.OLI")), saved);
        EXPECT_FALSE(Exists("UZ04_01.SAV"));
        EXPECT_FALSE(Exists("UZ04_01_TMP.OLI"));
        EXPECT_TRUE(File_Beginning("UZ04_01.OLI.tmp").empty());
        EXPECT_TRUE(File_Beginning("UZ04_01.INP.tmp").empty());
    }
}

// A run that had previewed its unsaved edits (the list and the plot file rewritten from them) and
// is then killed, or ended by a signal while it waits for the section-force tool: the list and the
// plot file of the saved input come back (the plot file removed when there was none), put back by
// the run the signal ended (status 0, as a discarded run) or by the next run after a kill; a
// discarded run leaves them so.
TEST_F(InteractiveRun, AfterAKilledPreviewTheNextRunPutsBackListAndPlotFile) {
    const char *const previewed = R"(screen 1280x1024
click-text "Höhe/Breite" 228 -4
type "85"
key Enter
click W-165 27
expect-view "h = 85.0 cm"
click-element register=2
click-text "Schnittgrößen aus       Bauteil importieren" -35 -6
expect-sheet "Nachfrage"
click-element ok
expect-text "Import Lk 3"
expect-exit 0
)";
    struct Case {
        int signal;
        bool plot_file;  // a plot file of the saved input stands beside the list
    } cases[] = {{SIGKILL, true}, {SIGTERM, false}, {SIGINT, true}};
    const std::string input = Read(project_ / "UZ04_01.INP");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.signal);
        Write(project_ / "UZ04_01.OLI", "Druckliste der gespeicherten Eingabe\n");
        if (c.plot_file) Write(project_ / "UZ040001.SPF", "Plan der gespeicherten Eingabe\n");
        else fs::remove(project_ / "UZ040001.SPF");
        setenv("ZQTOOL_DELAY_MS", "20000", 1);
        const fs::path argv = root_ / "TEMP" / "DarUzuve.argv";
        fs::remove(argv);
        const pid_t killed = Start("UZ04", previewed, "killed");
        ASSERT_GT(killed, 0);
        // The section-force tool writes its arguments when it starts: the preview is done then.
        while (Running(killed) && !fs::exists(argv)) usleep(2000);
        unsetenv("ZQTOOL_DELAY_MS");
        ASSERT_TRUE(fs::exists(argv)) << Log("killed");
        EXPECT_EQ(List_Height(Read(project_ / "UZ04_01.OLI")), "85");
        ASSERT_EQ(kill(killed, c.signal), 0);
        EXPECT_EQ(Wait_For(killed), c.signal == SIGKILL ? 128 + SIGKILL : 0) << Log("killed");

        EXPECT_EQ(Wait_For(Start("UZ04", kDiscarded, "next")), 0) << Log("next");
        EXPECT_EQ(Read(project_ / "UZ04_01.OLI"), "Druckliste der gespeicherten Eingabe\n");
        if (c.plot_file) {
            EXPECT_EQ(Read(project_ / "UZ040001.SPF"), "Plan der gespeicherten Eingabe\n");
        } else {
            EXPECT_FALSE(Exists("UZ040001.SPF"));
        }
        EXPECT_EQ(Read(project_ / "UZ04_01.INP"), input);
        for (const char *left : {"UZ04_01_TMP.OLI", "UZ040001_TMP.SPF", "UZ04_01_TMP.EXP", "UZ04_01.LCK"})
            EXPECT_FALSE(Exists(left)) << left;
    }
}

// A second run of a position that another run holds tells the person, waits, and edits the
// position once the other run has ended.
TEST_F(InteractiveRun, ASecondRunWaitsForThePositionAndSaysSo) {
    const int lock = Plat_Lock_File((project_ / "UZ04_01.LCK").c_str(), 0);
    ASSERT_GE(lock, 0);
    const std::string script = Discarded_After("expect-box \"Programmlauf bearbeitet oder berechnet\"\n");
    const pid_t second = Start("UZ04", script.c_str(), "second");
    ASSERT_GT(second, 0);
    const auto said_so = [&] { return Log("second").find("warte auf sein Ende") != std::string::npos; };
    EXPECT_TRUE(zq_test::Eventually(said_so)) << Log("second");
    usleep(300 * 1000);
    EXPECT_TRUE(Running(second));
    Plat_Unlock_File(lock);
    EXPECT_EQ(Wait_For(second), 0) << Log("second");
    EXPECT_FALSE(Exists("UZ04_01.LCK"));
}

// A lock that cannot be taken (here a folder where the lock file belongs) is said in a box that
// names the lock file; the run then ends as discarded, its sheet never shown, the position as it was.
TEST_F(InteractiveRun, ALockThatCannotBeTakenIsSaidAndTheRunEnds) {
    fs::create_directory(project_ / "UZ04_01.LCK");
    Write(project_ / "UZ04_01_TMP.EXP", "Import eines anderen Laufs\n");
    const std::string input = Read(project_ / "UZ04_01.INP");
    const std::string script = "screen 1280x1024\nanswer ok\nexpect-box \"" + (project_ / "UZ04_01.LCK").string() +
                               "\"\nexpect-exit 0\n";
    EXPECT_EQ(Wait_For(Start("UZ04", script.c_str(), "refused")), 0) << Log("refused");
    EXPECT_NE(Log("refused").find("kann nicht angelegt oder gesperrt werden"), std::string::npos) << Log("refused");
    EXPECT_EQ(Read(project_ / "UZ04_01.INP"), input);
    EXPECT_EQ(Read(project_ / "UZ04_01_TMP.EXP"), "Import eines anderen Laufs\n");
    EXPECT_FALSE(Exists("UZ04_01.OLI"));
    EXPECT_TRUE(fs::is_directory(project_ / "UZ04_01.LCK"));
}

// A window run whose input file or annex set is there but cannot be opened (another user's file,
// memory gone inside the open, no file handle left) says so in a note "Lesefehler" naming the file
// and the reason and ends as a discarded run: no sheet on an empty model or on the EC values that a
// save would write over the engineer's input. The position stays as it was, its lock let go.
TEST_F(InteractiveRun, AFileThatIsThereButCannotBeOpenedEndsTheRunWithANote) {
    const fs::path annex = root_ / "DATA" / "NAD" / "Deutschland.NAD";
    const struct {
        const char *fault;
        fs::path file;
        const char *reason;
    } cases[] = {
        {"UZ04_01.INP:EACCES", project_ / "UZ04_01.INP", "keine Leseberechtigung"},
        {"UZ04_01.INP:ENOMEM", project_ / "UZ04_01.INP", "kein Speicher frei"},
        {"Deutschland.NAD:EMFILE", annex, "zu viele offene Dateien"},
    };
    const std::string input = Read(project_ / "UZ04_01.INP");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        const std::string script = "screen 1280x1024\nanswer ok\nexpect-box \"Lesefehler\"\nexpect-box \"" +
                                   c.file.string() + "\"\nexpect-box \"" + c.reason + "\"\nexpect-exit 0\n";
        setenv("ZQHOST_OPEN_FAULT", c.fault, 1);
        const pid_t run = Start("UZ04", script.c_str(), "unreadable");
        unsetenv("ZQHOST_OPEN_FAULT");
        ASSERT_GT(run, 0);
        EXPECT_EQ(Wait_For(run), 0) << Log("unreadable");
        EXPECT_EQ(Read(project_ / "UZ04_01.INP"), input);
        for (const fs::directory_entry &e : fs::directory_iterator(project_)) {
            const std::string name = e.path().filename().string();
            EXPECT_EQ(name.rfind("UZ04", 0) == 0 && name != "UZ04_01.INP" && name != "UZ04_01.TXT", false) << name;
        }
    }

    // A load table larger than the program holds: the note names the limit.
    std::string too_many = input;
    ASSERT_TRUE(zq_test::Put_Long_Load_Table(too_many, " 0\n 0 ", "1000.0", 10001));
    Write(project_ / "UZ04_01.INP", too_many);
    const std::string script = Discarded_After("answer ok\nexpect-box \"Lesefehler\"\n"
                                               "expect-box \"10001 Lastkombinationen, das Programm fasst bis zu 10000\"\n");
    EXPECT_EQ(Wait_For(Start("UZ04", script.c_str(), "too_many")), 0) << Log("too_many");
}

// An interactive run of a position whose annex set cannot be read (the examples copied without
// their links followed: DATA/NAD points nowhere) says so in a note at its start: the set asked for,
// why it cannot be used and the set used instead. The note is the only box before the sheet.
TEST_F(InteractiveRun, AnAnnexSetThatCannotBeReadIsSaidAtTheStart) {
    const fs::path nad = root_ / "DATA" / "NAD";
    fs::remove_all(nad);
    fs::create_symlink(root_ / "nirgends" / "NAD", nad);
    const std::string script = Discarded_After("answer ok\n"
                                               "expect-box \"Nationaler Anhang\"\n"
                                               "expect-box \"nicht verwendbar\"\n"
                                               "expect-box \"(Datei " + (nad / "Deutschland.NAD").string() + " fehlt)\"\n"
                                               "expect-box \"verwendet: EC-Standardparameter\"\n");
    const pid_t run = Start("UZ04", script.c_str(), "annex");
    ASSERT_GT(run, 0);
    EXPECT_EQ(Wait_For(run), 0) << Log("annex");
}

// A run killed during its second import from a component, then a run of the position that is
// discarded: the import log is the one of the start, never the killed run's records; the second
// run removes what the killed one left (its working copy of the log, the copy of the print list it
// kept, its lock file, a temporary file of a writer that no longer exists), but never a temporary
// file of a process that still lives.
TEST_F(InteractiveRun, AKilledImportAndADiscardLeaveTheImportLogAsItWas) {
    const std::string log = "KVE-Export-Bauteil: Pos. 4.10 (letzte Aktion: Berechnung)\n"
                            "Kontrollpunkt: x = 4.20 m\nImport erfolgreich: 12.12.26 09:15\n"
                            "----------------------\n";
    Write(project_ / "UZ04_01.EXP", log);
    Write(project_ / "UZ04_01.OLI", "Druckliste der gespeicherten Eingabe\n");
    const std::string input = Read(project_ / "UZ04_01.INP");
    const std::string list = Read(project_ / "UZ04_01.OLI");
    setenv("ZQTOOL_DELAY_MS", "1500", 1);
    const pid_t killed = Start("UZ04", kTwoImports, "killed");
    ASSERT_GT(killed, 0);
    // The section-force tool writes its arguments when it starts: the second time is the second
    // import, and the program waits for the tool's window then.
    const fs::path argv = root_ / "TEMP" / "DarUzuve.argv";
    int starts = 0;
    while (starts < 2 && Running(killed)) {
        if (fs::exists(argv)) {
            fs::remove(argv);
            ++starts;
        } else {
            usleep(2000);
        }
    }
    ASSERT_EQ(starts, 2) << Log("killed");
    ASSERT_EQ(kill(killed, SIGKILL), 0);
    EXPECT_EQ(Wait_For(killed), 128 + SIGKILL);
    unsetenv("ZQTOOL_DELAY_MS");
    EXPECT_EQ(Read(project_ / "UZ04_01.EXP"), log);
    // What it left: the working copy with the first import's record, the kept print list, the lock.
    EXPECT_NE(Read(project_ / "UZ04_01_TMP.EXP").find("TR01"), std::string::npos);
    EXPECT_TRUE(Exists("UZ04_01_TMP.OLI"));
    EXPECT_TRUE(Exists("UZ04_01.LCK"));
    const std::string dead = "UZ04_01.INP.tmp" + std::to_string(killed) + "-1";
    const std::string living = "UZ04_01.OLI.tmp" + std::to_string(getpid()) + "-7";
    Write(project_ / dead, " 6\n");
    Write(project_ / living, "wird geschrieben\n");

    const pid_t next = Start("UZ04", kDiscarded, "next");
    EXPECT_EQ(Wait_For(next), 0) << Log("next");
    EXPECT_EQ(Read(project_ / "UZ04_01.EXP"), log);
    EXPECT_EQ(Read(project_ / "UZ04_01.INP"), input);
    EXPECT_EQ(Read(project_ / "UZ04_01.OLI"), list);
    for (const char *left : {"UZ04_01_TMP.EXP", "UZ04_01_TMP.OLI", "UZ04_01.LCK"}) EXPECT_FALSE(Exists(left)) << left;
    EXPECT_FALSE(Exists(dead));
    EXPECT_TRUE(Exists(living));
}

// The number of a process that has ended: the writer of what a killed run left.
pid_t Gone_Process() {
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    if (gone > 0) waitpid(gone, nullptr, 0);
    return gone;
}

// Runs of UZ04 cut short at the program's pauses for tests: what they leave beside the position.
// The old list and plot file are marker texts; the new ones are those of a whole batch run.
class CutRun : public InteractiveRun {
protected:
    void SetUp() override {
        InteractiveRun::SetUp();
        input_ = Read(project_ / "UZ04_01.INP");
        ASSERT_EQ(Wait_For(Start_Batch("UZ04", "whole")), 1) << Log("whole");
        new_list_ = List();
        new_plot_ = Plot();
        ASSERT_NE(new_plot_.find("zorf-Grivel"), std::string::npos);
    }
    // A run of UZ04: a window run with the script, or a batch run without one.
    pid_t Run(const char *script, const std::string &log, const std::string &pause_at = "") {
        return script ? Start("UZ04", script, log, pause_at) : Start_Batch("UZ04", log, pause_at);
    }
    // A batch run of UZ04 killed between putting its new list and its new plot file in place, from
    // the old list and plot file: the new list stands beside the old plot file.
    void Cut_Between_List_And_Plot() {
        Write(project_ / "UZ04_01.INP", input_);
        Old_List_And_Plot();
        const pid_t cut = Run(nullptr, "cut", "joint-rename:2");
        ASSERT_TRUE(Paused(cut)) << Log("cut");
        ASSERT_EQ(kill(cut, SIGKILL), 0);
        ASSERT_EQ(Wait_For(cut), 128 + SIGKILL);
        ASSERT_TRUE(List() == new_list_ && Plot() == kOldPlot) << "the kill did not cut the pair apart";
    }
    // Files of UZ04 beside its own (input, description, list, plot file, import log): temporaries,
    // journals, kept copies, the lock, the mark of a save.
    std::vector<std::string> Left() const {
        std::vector<std::string> left;
        for (const auto &e : fs::directory_iterator(project_)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("UZ04", 0) != 0) continue;
            if (name == "UZ04_01.INP" || name == "UZ04_01.TXT" || name == "UZ04_01.OLI" || name == "UZ040001.SPF" ||
                name == "UZ04_01.EXP")
                continue;
            left.push_back(name);
        }
        return left;
    }
    void Old_List_And_Plot() const {
        Write(project_ / "UZ04_01.OLI", kOldList);
        Write(project_ / "UZ040001.SPF", kOldPlot);
    }
    std::string List() const { return Read(project_ / "UZ04_01.OLI"); }
    std::string Plot() const { return Read(project_ / "UZ040001.SPF"); }
    // A run of UZ04 from its input and the old pair with something planted beside them: a batch
    // run, or a window run of the script, discarded. Asserts that no file but the list and the plot
    // file changed, here or outside, that the input is unchanged byte for byte, and that the run
    // ends with its own pair (batch) or the old pair (discarded). Its log.
    std::string Run_Beside_Planted(bool batch, const std::string &script, const fs::path &outside,
                                   const std::function<void()> &plant);

    static constexpr const char *kOldList = "Druckliste der gespeicherten Eingabe\n";
    static constexpr const char *kOldPlot = "Plan der gespeicherten Eingabe\n";
    std::string input_, new_list_, new_plot_;
};

// A batch run killed between putting its new print list and its new plot file in place leaves the
// new list beside the old plot file. The next run of the position, of any kind, puts the list and
// plot file of one input back together before it does anything else: a batch run, a window run
// opened and discarded at once, and a batch run that then cannot read its input and writes nothing.
TEST_F(CutRun, AListAndPlotFileCutApartByAKillAreMendedByTheNextRunOfAnyKind) {
    struct Case {
        const char *next;
        const char *script;  // null: a batch run
        std::string input;   // the input the next run finds
        int status;
    } cases[] = {
        {"batch run", nullptr, input_, 1},
        {"window run discarded at once", kDiscarded, input_, 0},
        {"batch run of an input it cannot read", nullptr, " 6\n kaputt\n", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.next);
        ASSERT_NO_FATAL_FAILURE(Cut_Between_List_And_Plot());
        Write(project_ / "UZ04_01.INP", c.input);
        EXPECT_EQ(Wait_For(Run(c.script, "next")), c.status) << Log("next");
        EXPECT_TRUE(List() == new_list_) << "the list changed";
        EXPECT_TRUE(Plot() == new_plot_) << "the list beside the plot file of another input";
        EXPECT_EQ(Left(), std::vector<std::string>{});
    }

    // Where the plot file cannot be put in place (a folder stands there), the run names it and
    // leaves the killed run's files for a later run, which finishes the pair once it can.
    ASSERT_NO_FATAL_FAILURE(Cut_Between_List_And_Plot());
    fs::remove(project_ / "UZ040001.SPF");
    fs::create_directories(project_ / "UZ040001.SPF" / "belegt");
    Write(project_ / "UZ04_01.INP", " 6\n kaputt\n");
    EXPECT_EQ(Wait_For(Run(nullptr, "blocked")), 1);
    EXPECT_NE(Log("blocked").find("Position UZ04: Druckliste und Plandatei gehoeren nicht zur selben Eingabe ("),
              std::string::npos)
        << Log("blocked");
    EXPECT_NE(Log("blocked").find("UZ040001.SPF"), std::string::npos) << Log("blocked");
    fs::remove_all(project_ / "UZ040001.SPF");
    EXPECT_EQ(Wait_For(Run(nullptr, "later")), 1) << Log("later");
    EXPECT_TRUE(List() == new_list_ && Plot() == new_plot_) << "the pair was not finished";
    EXPECT_EQ(Left(), std::vector<std::string>{});
}

// What stands in a folder, each name with what lstat says of it (kind, size, inode: a file moved
// in or replaced has another) and the bytes of a regular file below a megabyte.
struct Standing {
    unsigned mode;
    long long size;
    unsigned long long inode;
    std::string bytes;
    bool operator==(const Standing &o) const {
        return mode == o.mode && size == o.size && inode == o.inode && bytes == o.bytes;
    }
};
std::map<std::string, Standing> Folder_State(const fs::path &dir, const std::vector<std::string> &except) {
    std::map<std::string, Standing> state;
    for (const auto &e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (std::find(except.begin(), except.end(), name) != except.end()) continue;
        struct stat st;
        if (lstat(e.path().c_str(), &st) != 0) continue;
        Standing s{static_cast<unsigned>(st.st_mode), static_cast<long long>(st.st_size),
                   static_cast<unsigned long long>(st.st_ino), ""};
        if (S_ISREG(st.st_mode) && st.st_size < (1 << 20)) s.bytes = Read(e.path());
        state[name] = s;
    }
    return state;
}

std::string CutRun::Run_Beside_Planted(bool batch, const std::string &script, const fs::path &outside,
                                       const std::function<void()> &plant) {
    Write(project_ / "UZ04_01.INP", input_);
    Old_List_And_Plot();
    plant();
    const std::vector<std::string> pair = {"UZ04_01.OLI", "UZ040001.SPF"};
    const auto before = Folder_State(project_, pair), outside_before = Folder_State(outside, {});
    EXPECT_EQ(Wait_For(Run(batch ? nullptr : script.c_str(), "run")), batch ? 1 : 0) << Log("run");

    EXPECT_TRUE(Folder_State(project_, pair) == before) << "a file beside the list changed";
    EXPECT_TRUE(Folder_State(outside, {}) == outside_before) << "a file outside the folder changed";
    EXPECT_EQ(Read(project_ / "UZ04_01.INP"), input_);
    if (batch) {
        EXPECT_TRUE(List() == new_list_ && Plot() == new_plot_) << "not the run's own pair";
    } else {
        EXPECT_TRUE(List() == kOldList && Plot() == kOldPlot) << "not the old pair";
    }
    return Log("run");
}

// A journal as a joint commit writes it: per file its new contents, its target and its kept old
// file (or ""), each name ended by a zero byte.
std::string Journal(const std::vector<std::vector<std::string>> &files, bool whole = true) {
    std::string text = "zq-commit\n";
    for (const auto &f : files)
        for (const std::string &name : f) text += name + '\0';
    return whole ? text + "end\n" : text;
}

// Files planted beside UZ04's list under the name form of its joint commit's journal, as a stray
// file, a careless tool or a neighbour with write access to the folder leaves them, each by a
// writer that no longer exists, before a batch run and before a window run discarded at once.
// None is a journal that a commit of UZ04's list and plot file wrote: each run leaves every file but
// the list and the plot file as it was (no name changed, moved or removed, the input byte for
// byte, nothing outside the folder touched), ends with its own new pair (batch) or the old pair
// (discarded), and says in one line, and in its window in a note, which file it left alone and
// why. Files of the form under other names (another position's journal, a user's notes) are not
// its own and not looked at. A FIFO holds neither run: the batch run ends by itself and lets go of
// its lock, the window run opens its window.
TEST_F(CutRun, FilesUnderTheJournalsNameThatNoCommitOfThePositionWroteAreLeftAlone) {
    const pid_t gone = Gone_Process();
    ASSERT_GT(gone, 0);
    const std::string g = std::to_string(gone);
    const std::string journal = "UZ04_01.OLI.commit" + g + "-1";
    const fs::path outside = root_ / "draussen";
    fs::create_directories(outside);
    Write(outside / "opfer.txt", "eine Datei ausserhalb des Projektordners\n");
    const std::string victim = (outside / "opfer.txt").string(), up = "../draussen/opfer.txt";
    const std::string list_new = "UZ04_01.OLI.tmp" + g + "-1", list_kept = "UZ04_01.OLI.tmp" + g + "-3";
    const std::string plot_new = "UZ040001.SPF.tmp" + g + "-2";
    // A list under the new file's name: a run that took the journal for its own would put it in place.
    const auto strange_list = [&] { Write(project_ / list_new, "fremde Druckliste\n"); };
    const auto plant = [&](const std::string &name, const std::string &bytes) {
        return [=, this] { Write(project_ / name, bytes); };
    };
    const auto plant_journal = [&](const std::vector<std::vector<std::string>> &files, bool whole = true) {
        return [=, this] {
            strange_list();
            Write(project_ / journal, Journal(files, whole));
        };
    };
    std::mt19937 random(80);
    std::string noise(3000, '\0'), names_noise = "zq-commit\n";
    for (char &c : noise) c = static_cast<char>(random() & 0xFF);
    for (int i = 0; i < 600; ++i) names_noise += static_cast<char>(random() % 5 == 0 ? 0 : 'A' + random() % 60);
    names_noise += "end\n";

    struct Case {
        const char *what;
        std::string name;           // the file planted
        std::function<void()> make;
        const char *why;            // the reason said; null: the run does not look at the file
    } cases[] = {
        {"the input as the new list, alone", journal,
         plant(journal, std::string("zq-commit\nUZ04_01.INP\0UZ04_01.OLI\0\0end\n", 39)),
         "nennt 3 Namen statt je drei fuer zwei bis vier Dateien"},
        {"the input as the new list", journal,
         plant_journal({{"UZ04_01.INP", "UZ04_01.OLI", ""}, {plot_new, "UZ040001.SPF", ""}}),
         "nennt als neue Datei UZ04_01.INP, keinen neuen Stand von UZ04_01.OLI"},
        {"a file outside as the new list", journal,
         plant_journal({{victim, "UZ04_01.OLI", ""}, {plot_new, "UZ040001.SPF", ""}}), "keine Datei dieses Ordners"},
        {"../ as the new list", journal, plant_journal({{up, "UZ04_01.OLI", ""}, {plot_new, "UZ040001.SPF", ""}}),
         "nennt ../draussen/opfer.txt, keine Datei dieses Ordners"},
        {"another position's input as the new list", journal,
         plant_journal({{"PB01_01.INP", "UZ04_01.OLI", ""}, {plot_new, "UZ040001.SPF", ""}}),
         "nennt als neue Datei PB01_01.INP, keinen neuen Stand von UZ04_01.OLI"},
        {"a file outside as the target", journal,
         plant_journal({{list_new, "UZ04_01.OLI", ""}, {plot_new, victim, ""}}), "keine Datei dieses Ordners"},
        {"../ as the target", journal, plant_journal({{list_new, "UZ04_01.OLI", ""}, {plot_new, up, ""}}),
         "nennt ../draussen/opfer.txt, keine Datei dieses Ordners"},
        {"another position's input as the target", journal,
         [&] {
             plant_journal({{list_new, "UZ04_01.OLI", ""}, {"PB01_01.INP.tmp" + g + "-2", "PB01_01.INP", ""}})();
             Write(project_ / ("PB01_01.INP.tmp" + g + "-2"), " 6\n kaputt\n");
         },
         "nennt als Ziel PB01_01.INP, keine der Dateien, die es ersetzen darf"},
        {"a file outside as the kept file", journal,
         plant_journal({{list_new, "UZ04_01.OLI", victim}, {plot_new, "UZ040001.SPF", ""}}),
         "keine Datei dieses Ordners"},
        {"../ as the kept file", journal,
         plant_journal({{list_new, "UZ04_01.OLI", up}, {plot_new, "UZ040001.SPF", ""}}),
         "nennt ../draussen/opfer.txt, keine Datei dieses Ordners"},
        {"another position's input as the kept file", journal,
         plant_journal({{list_new, "UZ04_01.OLI", "PB01_01.INP"}, {plot_new, "UZ040001.SPF", ""}}),
         "nennt als alte Datei PB01_01.INP, keine Kopie von UZ04_01.OLI"},
        {"names of another writer", journal,
         plant_journal({{"UZ04_01.OLI.tmp1-1", "UZ04_01.OLI", list_kept}, {plot_new, "UZ040001.SPF", ""}}),
         "nennt als neue Datei UZ04_01.OLI.tmp1-1, keinen neuen Stand von UZ04_01.OLI"},
        {"control signs in a name", journal,
         plant_journal({{list_new + "\x1b[2J", "UZ04_01.OLI", ""}, {plot_new, "UZ040001.SPF", ""}}),
         "nennt " "UZ04_01.OLI.tmp"},
        {"a link where the new list stands", journal,
         [&] {
             Write(project_ / journal, Journal({{list_new, "UZ04_01.OLI", list_kept}, {plot_new, "UZ040001.SPF", ""}}));
             fs::create_symlink(victim, project_ / list_new);
         },
         "steht keine gewoehnliche Datei"},
        {"the journal under another position's name", "PB01_01.OLI.commit" + g + "-1",
         [&] {
             strange_list();
             Write(project_ / ("PB01_01.OLI.commit" + g + "-1"),
                   Journal({{list_new, "UZ04_01.OLI", "UZ04_01.INP"}, {plot_new, "UZ040001.SPF", ""}}));
         },
         nullptr},
        {"a link to a journal outside", journal,
         [&] {
             strange_list();
             Write(outside / "journal", Journal({{list_new, "UZ04_01.OLI", "UZ04_01.INP"}, {plot_new, "UZ040001.SPF", ""}}));
             fs::create_symlink(outside / "journal", project_ / journal);
         },
         "(ein Verweis)"},
        {"a link to /dev/zero", journal, [&] { fs::create_symlink("/dev/zero", project_ / journal); }, "(ein Verweis)"},
        {"a FIFO", journal, [&] { ASSERT_EQ(mkfifo((project_ / journal).c_str(), 0644), 0); },
         "(keine gewoehnliche Datei)"},
        {"a user's notes under the name", "UZ04_01.OLI.commit" + g + "-7",
         plant("UZ04_01.OLI.commit" + g + "-7", "Notizen zur Position UZ04\n"), "(anderer Inhalt)"},
        {"a user's notes under another name of the form", "Notizen.txt.commit" + g + "-7",
         plant("Notizen.txt.commit" + g + "-7", "Notizen\n"), nullptr},
        // Cut short, but not as a writer leaves it: the new plot file it names is not there.
        {"a cut journal", journal,
         plant_journal({{list_new, "UZ04_01.OLI", list_kept}, {plot_new, "UZ040001.SPF", ""}}, false),
         "(unvollstaendig, ohne Ende, und UZ040001.SPF.tmp"},
        {"random bytes", journal, plant(journal, noise), "(anderer Inhalt)"},
        {"random names", journal, plant(journal, names_noise), ""},
        {"64 MB of zero bytes", journal,
         [&] {
             Write(project_ / journal, "");
             fs::resize_file(project_ / journal, 64 << 20);
         },
         "(groesser als ein Journal)"},
    };
    for (const Case &c : cases) {
        for (const bool batch : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (batch ? ", batch run" : ", window run discarded"));
            const std::string file = (project_ / c.name).string();
            const std::string line = "Position UZ04: " + file +
                                     " bleibt unveraendert: kein Journal dieses Programms fuer Druckliste und "
                                     "Plandatei der Position (";
            const std::string script = c.why ? Discarded_After("answer ok\nexpect-box \"" + file + "\"\n") : kDiscarded;
            const std::string log = Run_Beside_Planted(batch, script, outside, c.make);
            if (c.why) {
                const size_t at = log.find(line);
                EXPECT_NE(at, std::string::npos) << log;
                if (at != std::string::npos) {
                    const std::string said = log.substr(at, log.find('\n', at) - at);
                    EXPECT_NE(said.find(c.why), std::string::npos) << said;
                    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "said twice";
                }
                EXPECT_EQ(log.find('\x1b'), std::string::npos) << "a control sign reached the terminal";
            } else {
                EXPECT_EQ(log.find(c.name), std::string::npos) << log;
            }
            EXPECT_FALSE(Exists("UZ04_01.LCK"));
            for (const auto &e : fs::directory_iterator(project_)) {
                const std::string name = e.path().filename().string();
                if (name.find(".commit") != std::string::npos || name.find(".tmp") != std::string::npos)
                    fs::remove(e.path());
            }
            fs::remove(outside / "journal");
        }
    }
}

// What the program keeps beside the position under names of its own (the copies of the list and
// the plot file kept for a discard, the mark of a save, the import log it copies and appends to),
// each found as something the program never writes there: a link (to a file outside the folder, to
// /dev/zero), a FIFO, a folder, a user's file. The run neither acts on it nor removes it: no list
// or plot file removed for a "copy" that reads as empty, no link put in the list's place, no save's
// mark written through a link, no log copied without end or waited for. Each is said in one line
// (a window run also in a note), and the run ends with its own pair (batch) or the old one
// (discarded); a saved run saves beside it. A batch run never touches the import log.
TEST_F(CutRun, KeptCopiesMarksAndLogsThatAreNoFilesOfTheProgramAreLeftAlone) {
    const fs::path outside = root_ / "draussen";
    fs::create_directories(outside);
    Write(outside / "opfer.txt", "eine Datei ausserhalb des Projektordners\n");
    const fs::path victim = outside / "opfer.txt";
    const char *const kept = "keine Kopie, die dieses Programm von Druckliste oder Plandatei behalten hat (";
    const char *const mark = "keine Marke einer Sicherung dieses Programms (";
    const char *const log = "kein Importprotokoll dieses Programms; die Importe dieses Laufs werden nicht protokolliert (";
    const auto link_to = [](const fs::path &to) { return [=](const fs::path &at) { fs::create_symlink(to, at); }; };
    const auto fifo = [](const fs::path &at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); };
    struct Case {
        const char *what;
        const char *name;
        std::function<void(const fs::path &)> make;
        const char *said;  // the line after the name
        const char *why;
        bool batch_looks;  // a batch run looks at it
    } cases[] = {
        {"a link outside as the kept list", "UZ04_01_TMP.OLI", link_to(victim), kept, "ein Verweis)", true},
        {"a FIFO as the kept list", "UZ04_01_TMP.OLI", fifo, kept, "keine gewoehnliche Datei)", true},
        {"a folder as the kept list", "UZ04_01_TMP.OLI", [](const fs::path &at) { fs::create_directory(at); }, kept,
         "ein Ordner)", true},
        {"a link to /dev/zero as the kept plot file", "UZ040001_TMP.SPF", link_to("/dev/zero"), kept, "ein Verweis)",
         true},
        {"a link outside as the save's mark", "UZ04_01.SAV", link_to(victim), mark, "ein Verweis)", true},
        {"a user's file as the save's mark", "UZ04_01.SAV", [](const fs::path &at) { Write(at, "Sicherung vom Montag\n"); },
         mark, "anderer Inhalt)", true},
        {"a link to /dev/zero as the import log", "UZ04_01.EXP", link_to("/dev/zero"), log, "ein Verweis)", false},
        {"a FIFO as the import log", "UZ04_01.EXP", fifo, log, "keine gewoehnliche Datei)", false},
        {"a link outside as the import log", "UZ04_01.EXP", link_to(victim), log, "ein Verweis)", false},
    };
    for (const Case &c : cases) {
        for (const bool batch : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (batch ? ", batch run" : ", window run discarded"));
            const std::string file = (project_ / c.name).string();
            const bool says = !batch || c.batch_looks;
            const std::string script = Discarded_After("answer ok\nexpect-box \"" + file + "\"\n");
            const std::string log = Run_Beside_Planted(batch, script, outside, [&] { c.make(project_ / c.name); });
            const std::string line = "Position UZ04: " + file + " bleibt unveraendert: " + c.said + c.why + "\n";
            EXPECT_EQ(log.find(line) != std::string::npos, says) << log;
            EXPECT_EQ(log.find("die letzte Sicherung war unterbrochen"), std::string::npos) << log;
            std::error_code ec;
            fs::remove_all(project_ / c.name, ec);
        }
    }
}

// A save whose mark cannot stand beside the position does not begin: a FIFO, a folder, a link to a
// file outside, a second name of a file outside or a user's file under the mark's name (said at the
// start of the window run) is neither written through nor removed, and a save cut without its mark
// would leave a list of other input beside the saved input with nothing to tell the next run. The
// end dialog's save says which file stands there and keeps the edits, which the preview then shows;
// the run, ended without saving, leaves input, list and plot file as they were, and nothing that a
// kill could have cut.
TEST_F(CutRun, NoSaveBeginsWithoutItsMark) {
    const fs::path outside = root_ / "draussen";
    fs::create_directories(outside);
    const fs::path victim = outside / "opfer.txt";
    const std::string text = "eine Datei ausserhalb des Projektordners\n";
    const fs::path mark = project_ / "UZ04_01.SAV";
    const struct {
        const char *what;
        std::function<void()> make;
        const char *why;    // on standard output
        const char *shown;  // in the window's note
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(mark.c_str(), 0644), 0); }, "keine gewoehnliche Datei",
         "eine FIFO, keine gewöhnliche Datei"},
        {"a folder", [&] { fs::create_directories(mark / "inhalt"); }, "ein Ordner", "ein Ordner"},
        {"a link to a file outside", [&] { fs::create_symlink(victim, mark); }, "ein Verweis", "ein Verweis"},
        {"a second name of a file outside", [&] { fs::create_hard_link(victim, mark); }, "eine Datei mit mehreren Namen",
         "eine Datei mit mehreren Namen"},
        {"a user's file", [&] { Write(mark, "Sicherung vom Montag\n"); }, "anderer Inhalt", "anderer Inhalt"},
    };
    const std::string edited = "click-text \"Höhe/Breite\" 228 -4\ntype \"85\"\nkey Enter\n";
    const std::string save = "click W-30 27\nexpect-sheet \"BEARBEITUNG BEENDEN\"\n"
                             "click-text \"speichern und beenden\" -14 -4\nclick-element ok\n";
    const std::string start_box = "answer ok\nexpect-box \"" + mark.string() + "\"\n";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Write(victim, text);
        const std::string script = Discarded_After(start_box + edited + save +
                                                   "answer ok\nexpect-box \"Ohne die Marke bliebe\"\n"
                                                   "expect-box \"(" + c.shown + ").\"\n"
                                                   "click W-165 27\nexpect-view \"h = 85.0 cm\"\n");
        const std::string log = Run_Beside_Planted(false, script, outside, c.make);
        EXPECT_NE(log.find("Position UZ04: Eingabe nicht gespeichert: " + mark.string() +
                           " ist keine Marke einer Sicherung dieses Programms (" + c.why + ")\n"),
                  std::string::npos)
            << log;
        EXPECT_EQ(Read(victim), text);
        std::error_code ec;
        fs::remove_all(mark, ec);
        fs::remove(victim);
    }
}

// The system's number of the call the process's main thread is blocked in, and the name it opens
// when that is an open: from /proc (the syscall and the path in the process's memory). -1 when the
// process runs or cannot be looked at. A process the scheduler took off the processor in the
// middle of a call that never waits (an open that does not block) shows that call too, but it is
// runnable, not asleep: only a sleeping process is blocked.
long Blocked_In(pid_t pid, std::string &opened) {
    opened.clear();
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return -1;
    const size_t name_end = line.rfind(')');
    if (name_end == std::string::npos || name_end + 2 >= line.size()) return -1;
    if (const char state = line[name_end + 2]; state != 'S' && state != 'D') return -1;
    std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    std::string a0, a1;
    if (!(syscall >> number >> a0 >> a1)) return -1;
    if (number == SYS_openat) {
        const int mem = open(("/proc/" + std::to_string(pid) + "/mem").c_str(), O_RDONLY);
        char path[4096] = "";
        if (mem >= 0 && pread(mem, path, sizeof path - 1, static_cast<off_t>(std::stoull(a1, nullptr, 16))) > 0)
            opened = path;
        if (mem >= 0) close(mem);
    }
    return number;
}

// A batch run killed at one of its commit's renames leaves its journal; here it stands as a writer
// that wrote it in place left it when a kill stopped it half-way (empty, or cut inside its lines of
// identities, the commit stopped before any rename), or as one of the older format without digests
// (the commit stopped between the renames). Each is the program's: the next run, a window run
// discarded at once, settles it without a word, the cut one taken back (the old list and plot file
// stay) and the older one finished (the new pair), and leaves nothing beside the position.
TEST_F(CutRun, JournalsCutShortOrOfTheOlderFormatAreSettledWithoutAWord) {
    const struct Case {
        const char *what;
        const char *pause_at;
        std::function<std::string(const std::string &)> left;  // the journal as it is left
        bool new_pair;
    } cases[] = {
        {"empty", "joint-rename:1", [](const std::string &) { return std::string(); }, false},
        {"cut inside its identities", "joint-rename:1", [](const std::string &j) { return j.substr(0, j.size() - 20); },
         false},
        {"of the older format", "joint-rename:2", [](const std::string &j) { return zq_test::Journal_Of_Older_Format(j); },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Write(project_ / "UZ04_01.INP", input_);
        Old_List_And_Plot();
        const pid_t cut = Run(nullptr, "cut", c.pause_at);
        ASSERT_TRUE(Paused(cut)) << Log("cut");
        ASSERT_EQ(kill(cut, SIGKILL), 0);
        ASSERT_EQ(Wait_For(cut), 128 + SIGKILL);
        const fs::path journal = File_Beginning("UZ04_01.OLI.commit");
        ASSERT_FALSE(journal.empty());
        Write(journal, c.left(Read(journal)));
        EXPECT_EQ(Wait_For(Run(kDiscarded, "next")), 0) << Log("next");
        EXPECT_EQ(Log("next").find("bleibt unveraendert"), std::string::npos) << Log("next");
        EXPECT_TRUE(c.new_pair ? List() == new_list_ && Plot() == new_plot_ : List() == kOldList && Plot() == kOldPlot)
            << "not one input's pair";
        EXPECT_EQ(Left(), std::vector<std::string>{});
    }
}

// SIGTERM, SIGINT and SIGHUP at exact moments of a batch run and of a window run. A batch run ends
// with 128 + the signal: before its list and plot file are in place it keeps the old ones, once
// they are it keeps the new ones, both whole; a run waiting for the position ends at once. A window
// run finishes a save under way and ends with status 0 (the input saved, its list beside it);
// before a save it is discarded, its edits and its preview gone. Either says how it ended in one
// line on standard error, and nothing is left beside the position: no lock, kept copy, temporary,
// journal or mark of a save.
TEST_F(CutRun, StopSignalsAtEveryMomentEndTheRunCleanly) {
    enum Files { kOld, kNew, kSaved };
    struct Moment {
        const char *name;
        const char *script;      // null: a batch run
        const char *pause_at;    // the program's pause, or "" for a wait of its own
        bool other_holds_lock;   // the run waits for the position
        Files files;             // what the run leaves: old input and list, the batch run's new
                                 // list, or the saved input with its list
        const char *line;        // the line's end on standard error
    } moments[] = {
        {"batch run waiting for the position", nullptr, "", true, kOld,
         "abgebrochen; Druckliste und Plandatei bleiben unveraendert\n"},
        {"batch run, list and plot file written, not yet in place", nullptr, "list-written", false, kOld,
         "abgebrochen; Druckliste und Plandatei bleiben unveraendert\n"},
        {"batch run between putting the list and the plot file in place", nullptr, "joint-rename:2", false, kNew,
         "beendet; Druckliste und Plandatei sind geschrieben\n"},
        {"window run waiting for the position", kDiscarded, "", true, kOld, "der Lauf endet ohne zu speichern\n"},
        {"window run, preview of an edit being written", kHeightPreviewed, "list-written", false, kOld,
         "der Lauf endet ohne zu speichern\n"},
        {"window run, save begun", kHeightSaved, "save-begun", false, kSaved, "die Eingabe ist gespeichert\n"},
        {"window run, save between putting the list and the plot file in place", kHeightSaved, "joint-rename:2",
         false, kSaved, "die Eingabe ist gespeichert\n"},
    };
    for (const Moment &m : moments) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(m.name) + ", " + Plat_Signal_Name(signal));
            Write(project_ / "UZ04_01.INP", input_);
            Old_List_And_Plot();
            int lock = -1;
            if (m.other_holds_lock) lock = Plat_Lock_File((project_ / "UZ04_01.LCK").c_str(), 0);
            const pid_t run = Run(m.script, "run", m.pause_at);
            ASSERT_GT(run, 0);
            if (m.other_holds_lock) ASSERT_TRUE(Logged(run, "run", "warte auf sein Ende")) << Log("run");
            else ASSERT_TRUE(Paused(run)) << Log("run");
            ASSERT_EQ(kill(run, signal), 0);
            const bool batch = m.script == nullptr;
            EXPECT_EQ(Wait_For(run), batch ? 128 + signal : 0) << Log("run");
            if (lock >= 0) Plat_Unlock_File(lock);

            const std::string err_line = batch ? std::string("Position UZ04: durch ") + Plat_Signal_Name(signal) + " "
                                               : std::string("zqhost: durch ") + Plat_Signal_Name(signal) + " beendet; ";
            EXPECT_NE(Log("run").find(err_line + m.line), std::string::npos) << Log("run");
            const std::string input = Read(project_ / "UZ04_01.INP");
            switch (m.files) {
                case kOld:
                    EXPECT_EQ(input, input_);
                    EXPECT_TRUE(List() == kOldList && Plot() == kOldPlot) << "the old list and plot file not kept";
                    break;
                case kNew:
                    EXPECT_TRUE(List() == new_list_ && Plot() == new_plot_) << "not the whole new pair";
                    break;
                case kSaved:
                    EXPECT_NE(input.find(" 85.000000 35.000000"), std::string::npos) << "the save was cut";
                    EXPECT_NE(List().find("h = 85.0 cm"), std::string::npos) << "the saved input beside another list";
                    EXPECT_NE(Plot(), kOldPlot);
                    break;
            }
            EXPECT_EQ(Left(), std::vector<std::string>{});
        }
    }
}

}  // namespace

namespace {

// A process that lives until it is ended: a number the system may have given again after the
// process that first carried it ended.
class Living {
public:
    Living() : pid_(fork()) {
        if (pid_ == 0) {
            pause();
            _exit(0);
        }
    }
    ~Living() { End(); }
    Living(const Living &) = delete;
    Living &operator=(const Living &) = delete;
    pid_t Pid() const { return pid_; }
    void End() {
        if (pid_ > 0) kill(pid_, SIGKILL), waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_;
};

// The input with the beam 85 cm high in place of 80 cm.
std::string Height_85(std::string input) {
    const size_t at = input.find(" 80.000000 35.000000");
    if (at != std::string::npos) input.replace(at, 20, " 85.000000 35.000000");
    return input;
}

}  // namespace

// A batch run killed between putting its new list and its new plot file in place left a journal
// whose writer's number the system has since given to another process, which still lives. Every
// run holds the position's lock, so no commit of the position is under way and that journal is one
// a kill left: the next run settles it before it writes a pair of its own, whatever process carries
// the number. A later run, once that process has ended, never finishes the old journal over the
// newer pair: the list and the plot file always belong to one input, also through a window run that
// saves and a window run discarded. A journal whose list was replaced since is no longer finished at
// all: it is said, by every run, and left with its files.
TEST_F(CutRun, AJournalOfANumberGivenAgainIsSettledBeforeANewPairIsWritten) {
    const std::string input_85 = Height_85(input_);
    ASSERT_NE(input_85, input_);
    Write(project_ / "UZ04_01.INP", input_85);
    ASSERT_EQ(Wait_For(Run(nullptr, "plot_85")), 1) << Log("plot_85");
    const std::string plot_85 = Plot();
    ASSERT_NE(plot_85, new_plot_) << "the plot file does not show the height";
    // The journal of the cut run and its files, renamed as if its writer were the living process.
    const auto renumber = [&](pid_t to) {
        const fs::path journal = File_Beginning("UZ04_01.OLI.commit");
        ASSERT_FALSE(journal.empty());
        const std::string name = journal.filename().string();
        const std::string from = name.substr(name.find("commit") + 6, name.rfind('-') - name.find("commit") - 6);
        const std::string old_mark = ".tmp" + from + "-", new_mark = ".tmp" + std::to_string(to) + "-";
        std::string text = Read(journal);
        for (size_t at = text.find(old_mark); at != std::string::npos; at = text.find(old_mark, at + new_mark.size()))
            text.replace(at, old_mark.size(), new_mark);
        fs::remove(journal);
        Write(project_ / ("UZ04_01.OLI.commit" + std::to_string(to) + name.substr(name.rfind('-'))), text);
        for (const auto &e : fs::directory_iterator(project_)) {
            std::string moved = e.path().filename().string();
            if (const size_t at = moved.find(old_mark); at != std::string::npos) {
                moved.replace(at, old_mark.size(), new_mark);
                fs::rename(e.path(), project_ / moved);
            }
        }
    };
    const struct {
        const char *what;
        const char *first;   // the run while the number lives: null a batch run of the 85 cm input
        const char *second;  // the run after it has ended: null a batch run
        int first_status, second_status;
    } cases[] = {
        {"a batch run, then a batch run", nullptr, nullptr, 1, 1},
        {"a batch run, then a window run discarded", nullptr, kDiscarded, 1, 0},
        {"a window run that saves the beam at 85 cm, then a batch run", kHeightSaved, nullptr, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Cut_Between_List_And_Plot());
        Living other;
        ASSERT_GT(other.Pid(), 0);
        ASSERT_NO_FATAL_FAILURE(renumber(other.Pid()));
        if (!c.first) Write(project_ / "UZ04_01.INP", input_85);
        EXPECT_EQ(Wait_For(Run(c.first, "first")), c.first_status) << Log("first");
        EXPECT_EQ(List_Height(List()), "85");
        EXPECT_TRUE(Plot() == plot_85) << "the list beside the plot file of another input";
        other.End();
        EXPECT_EQ(Wait_For(Run(c.second, "second")), c.second_status) << Log("second");
        EXPECT_EQ(List_Height(List()), "85");
        EXPECT_TRUE(Plot() == plot_85) << "the old journal finished over the newer pair";
        EXPECT_EQ(Left(), std::vector<std::string>{});
        EXPECT_EQ(Log("first").find("bleibt unveraendert"), std::string::npos) << Log("first");
    }

    // The cut run's list replaced by the user's since: its journal names files that no longer
    // stand as it left them. Each run says so and leaves it; each writes its own pair.
    ASSERT_NO_FATAL_FAILURE(Cut_Between_List_And_Plot());
    Write(project_ / "eigene.OLI", "Druckliste, vom Benutzer hierher kopiert\n");
    fs::rename(project_ / "eigene.OLI", project_ / "UZ04_01.OLI");
    fs::remove(project_ / "UZ04_01.LCK");  // the killed run's; the next run makes its own
    const std::vector<std::string> left = Left();
    const std::string journal = File_Beginning("UZ04_01.OLI.commit").string();
    for (const char *run : {"first", "second"}) {
        SCOPED_TRACE(run);
        Write(project_ / "UZ04_01.INP", input_85);
        EXPECT_EQ(Wait_For(Run(nullptr, run)), 1) << Log(run);
        EXPECT_NE(Log(run).find("Position UZ04: " + journal + " bleibt unveraendert: Journal einer abgebrochenen "
                                "Ausgabe von Druckliste und Plandatei, die seitdem nicht mehr so im Ordner stehen "
                                "(UZ04_01.OLI ist seitdem neu geschrieben worden)\n"),
                  std::string::npos)
            << Log(run);
        EXPECT_EQ(List_Height(List()), "85");
        EXPECT_TRUE(Plot() == plot_85);
        EXPECT_EQ(Left(), left);
    }
}

// Files outside the project folder that have a second name beside the position under a name of
// the program's own files: the save's mark (an empty file, as a mark cut while it was written
// would be), a kept copy of the list or the plot file, the import log and its working copy, the
// new plot file of a commit cut by a kill. None is the program's: in batch runs and in window runs that discard, save
// or import, each is said, and the file outside stays as it was, byte for byte and under both its
// names; nothing is written through it, renamed into the list's place or appended to it.
TEST_F(CutRun, SecondNamesOfFilesOutsideAreNeverTheProgramsOwn) {
    const fs::path outside = root_ / "draussen";
    fs::create_directories(outside);
    const fs::path victim = outside / "opfer.txt", empty = outside / "leer.txt";
    const std::string text = "eine Datei ausserhalb des Projektordners\n";
    Write(victim, text);
    Write(empty, "");
    const auto second_name = [](const fs::path &of) { return [=](const fs::path &at) { fs::create_hard_link(of, at); }; };
    const struct {
        const char *what;
        const char *name;
        fs::path of;
        const char *said;
        bool batch_looks;
    } cases[] = {
        {"the save's mark", "UZ04_01.SAV", empty, "keine Marke einer Sicherung dieses Programms", true},
        {"the kept list", "UZ04_01_TMP.OLI", victim,
         "keine Kopie, die dieses Programm von Druckliste oder Plandatei behalten hat", true},
        {"the kept plot file", "UZ040001_TMP.SPF", victim,
         "keine Kopie, die dieses Programm von Druckliste oder Plandatei behalten hat", true},
        {"the import log", "UZ04_01.EXP", victim,
         "kein Importprotokoll dieses Programms; die Importe dieses Laufs werden nicht protokolliert", false},
        {"the import log's working copy", "UZ04_01_TMP.EXP", victim,
         "keine Arbeitskopie des Importprotokolls dieses Programms", true},
    };
    for (const auto &c : cases) {
        for (const bool batch : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (batch ? ", batch run" : ", window run discarded"));
            const std::string file = (project_ / c.name).string();
            const std::string script = Discarded_After("answer ok\nexpect-box \"" + file + "\"\n");
            const std::string log = Run_Beside_Planted(batch, script, outside, [&] { second_name(c.of)(project_ / c.name); });
            const std::string line = "Position UZ04: " + file + " bleibt unveraendert: " + c.said +
                                     " (eine Datei mit mehreren Namen)\n";
            EXPECT_EQ(log.find(line) != std::string::npos, !batch || c.batch_looks) << log;
            EXPECT_EQ(fs::hard_link_count(c.of), 2u);
            fs::remove(project_ / c.name);
        }
    }

    // An import beside the log's second name, then a save: the import is not logged anywhere, the
    // file outside keeps its bytes and the log its name.
    Write(project_ / "UZ04_01.INP", input_);
    fs::create_hard_link(victim, project_ / "UZ04_01.EXP");
    const std::string log_box = "answer ok\nexpect-box \"" + (project_ / "UZ04_01.EXP").string() + "\"\n";
    const std::string imported = "screen 1280x1024\n" + log_box +
                                 "click-element register=2\n"
                                 "click-text \"Schnittgrößen aus       Bauteil importieren\" -35 -6\n"
                                 "expect-sheet \"Nachfrage\"\n"
                                 "click-element ok\n"
                                 "expect-text \"Import Lk 3\"\n"
                                 "click W-30 27\n"
                                 "expect-sheet \"BEARBEITUNG BEENDEN\"\n"
                                 "click-text \"speichern und beenden\" -14 -4\n"
                                 "click-element ok\n"
                                 "expect-exit 1\n";
    EXPECT_EQ(Wait_For(Run(imported.c_str(), "imported")), 1) << Log("imported");
    EXPECT_NE(Read(project_ / "UZ04_01.INP"), input_) << "the import was not saved";
    EXPECT_EQ(Read(victim), text);
    EXPECT_EQ(fs::hard_link_count(victim), 2u);
    EXPECT_FALSE(Exists("UZ04_01_TMP.EXP"));
    fs::remove(project_ / "UZ04_01.EXP");

    // The new plot file of a cut commit swapped for a second name of the file outside: its journal
    // is left with it and said; a batch run writes its own pair, a discarded window run leaves the
    // cut pair as it stood.
    for (const bool batch : {true, false}) {
        SCOPED_TRACE(batch ? "a cut commit's new plot file, batch run" : "a cut commit's new plot file, window run");
        ASSERT_NO_FATAL_FAILURE(Cut_Between_List_And_Plot());
        const fs::path journal = File_Beginning("UZ04_01.OLI.commit");
        fs::path new_plot;
        for (const auto &e : fs::directory_iterator(project_))
            if (e.path().filename().string().rfind("UZ040001.SPF.tmp", 0) == 0 && Read(e.path()) == new_plot_) new_plot = e.path();
        ASSERT_FALSE(new_plot.empty());
        fs::remove(new_plot);
        fs::create_hard_link(victim, new_plot);
        const std::string script = Discarded_After("answer ok\nexpect-box \"" + journal.string() + "\"\n");
        EXPECT_EQ(Wait_For(Run(batch ? nullptr : script.c_str(), "cut_plot")), batch ? 1 : 0) << Log("cut_plot");
        EXPECT_NE(Log("cut_plot").find(journal.string() + " bleibt unveraendert: Journal einer abgebrochenen Ausgabe"),
                  std::string::npos)
            << Log("cut_plot");
        EXPECT_NE(Log("cut_plot").find(new_plot.filename().string() + " ist nicht mehr die neue Datei, die es nennt"),
                  std::string::npos)
            << Log("cut_plot");
        if (batch) EXPECT_TRUE(List() == new_list_ && Plot() == new_plot_) << "not the run's own pair";
        else EXPECT_TRUE(List() == new_list_ && Plot() == kOldPlot) << "not the pair the cut left";
        EXPECT_EQ(Read(victim), text);
        EXPECT_EQ(fs::hard_link_count(victim), 2u);
        for (const auto &e : fs::directory_iterator(project_)) {
            const std::string name = e.path().filename().string();
            if (name.find(".commit") != std::string::npos || name.find(".tmp") != std::string::npos) fs::remove(e.path());
        }
    }
}

// A FIFO, or a link to a device, under the name of a file the run reads (the annex set, a user's set
// in the set folder, the table file beside the sets, the position's description, its input) is no
// file: the run never waits on it. Without a signal it ends by itself, having said what stands
// there: where the file is needed (the annex set, the input), as a read error, the old list and
// plot file kept; the table file and the description are left out, the run designs and writes its
// list. Should a run wait on one after all, one stop signal ends it within a second. Either way the
// lock is let go and nothing is left beside the position.
TEST_F(CutRun, AFifoOrADeviceAmongTheFilesTheRunReadsNeverHoldsIt) {
    const fs::path nad = root_ / "DATA" / "NAD";
    fs::create_directories(root_ / "DRAM" / "NADS");
    std::string user_set_input = input_;
    const size_t name_at = user_set_input.find("\xae" "Deutschland" "\xaf");
    ASSERT_NE(name_at, std::string::npos);
    user_set_input.replace(name_at, 13, "\xae" "Meine Werte" "\xaf");
    const std::string description = Read(project_ / "UZ04_01.TXT");
    const auto fifo = [](const fs::path &at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); };
    const auto zero = [](const fs::path &at) { fs::create_symlink("/dev/zero", at); };
    const struct {
        const char *what;
        fs::path file;
        std::function<void(const fs::path &)> make;
        const std::string *input;
        const char *line;  // the sentence's beginning
        bool read_error;
    } cases[] = {
        {"a FIFO as the annex set", nad / "Deutschland.NAD", fifo, &input_,
         "Nationaler Anhang \"Deutschland\" kann nicht gelesen werden (Datei ", true},
        {"a link to /dev/zero as the annex set", nad / "Deutschland.NAD", zero, &input_,
         "Nationaler Anhang \"Deutschland\" kann nicht gelesen werden (Datei ", true},
        {"a FIFO as a user's set", root_ / "DRAM" / "NADS" / "1.NAD", fifo, &user_set_input,
         "Nationaler Anhang \"Meine Werte\" kann nicht gelesen werden (Datei ", true},
        {"a FIFO as the table file", nad / "WUSL-Tabs.def", fifo, &input_, "Tabellendatei ", false},
        {"a FIFO as the description", project_ / "UZ04_01.TXT", fifo, &input_, "Positionsbeschreibung ", false},
        {"a FIFO as the input", project_ / "UZ04_01.INP", fifo, &input_, "Eingabedatei ", true},
    };
    for (const auto &c : cases) {
        for (const bool batch : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (batch ? ", batch run" : ", window run"));
            Write(project_ / "UZ04_01.INP", *c.input);
            Write(project_ / "UZ04_01.TXT", description);
            Old_List_And_Plot();
            const fs::path kept = root_ / "beiseite";
            if (fs::exists(c.file)) fs::rename(c.file, kept);
            c.make(c.file);
            const std::string script = c.read_error ? "screen 1280x1024\nanswer ok\nexpect-box \"Lesefehler\"\nexpect-exit 0\n"
                                                    : std::string(kDiscarded);
            const pid_t run = Run(batch ? nullptr : script.c_str(), "run");
            ASSERT_GT(run, 0);
            std::string opened;
            const std::string name = c.file.filename().string();
            const auto held = [&] {
                return Blocked_In(run, opened) == SYS_openat && opened.size() >= name.size() &&
                       opened.compare(opened.size() - name.size(), std::string::npos, name) == 0;
            };
            int status = -1;
            ASSERT_TRUE(zq_test::Eventually([&] { return waitpid(run, &status, WNOHANG) == run || held(); }));
            if (!WIFEXITED(status) && !WIFSIGNALED(status)) {
                // Held: one signal must end it at once.
                ASSERT_EQ(kill(run, SIGTERM), 0);
                const auto signalled = std::chrono::steady_clock::now();
                while (waitpid(run, &status, WNOHANG) != run &&
                       std::chrono::steady_clock::now() - signalled < std::chrono::seconds(1) * zq_test::Time_Scale())
                    usleep(1000);
                const bool ended = WIFEXITED(status) || WIFSIGNALED(status);
                if (!ended) kill(run, SIGKILL), waitpid(run, &status, 0);
                ADD_FAILURE() << (ended ? "the run waited on the file" : "the run still waits a second after the signal")
                              << "\n" << Log("run");
            } else {
                const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                EXPECT_EQ(code, batch ? 1 : 0) << Log("run");
                const size_t at = Log("run").find(c.line);
                EXPECT_NE(at, std::string::npos) << Log("run");
                if (at != std::string::npos) {
                    const std::string said = Log("run").substr(at, Log("run").find('\n', at) - at);
                    EXPECT_NE(said.find("keine gewoehnliche Datei"), std::string::npos) << said;
                }
                if (c.read_error || !batch) EXPECT_TRUE(List() == kOldList && Plot() == kOldPlot);
                else EXPECT_TRUE(List() != kOldList && Plot() != kOldPlot) << "no list written";
            }
            EXPECT_EQ(Left(), std::vector<std::string>{});
            fs::remove(c.file);
            if (fs::exists(kept)) fs::rename(kept, c.file);
        }
    }
}

// What stands under the name of a temporary file of a writer that is gone (the list's, the plot
// file's) and is no file that writer left: a FIFO, a link to a device or to a file outside, a folder.
// The run says each and leaves it; it removes only the writer's own files.
TEST_F(CutRun, ThingsUnderATemporarysNameThatNoWriterLeftAreSaidAndLeft) {
    const pid_t gone = Gone_Process();
    ASSERT_GT(gone, 0);
    const std::string g = std::to_string(gone);
    const fs::path outside = root_ / "draussen";
    fs::create_directories(outside);
    Write(outside / "opfer.txt", "eine Datei ausserhalb des Projektordners\n");
    const struct {
        const char *what;
        std::string name;
        std::function<void(const fs::path &)> make;
        const char *why;
    } cases[] = {
        {"a FIFO", "UZ04_01.OLI.tmp" + g + "-1", [](const fs::path &at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); },
         "keine gewoehnliche Datei"},
        {"a link to /dev/zero", "UZ040001.SPF.tmp" + g + "-2", [](const fs::path &at) { fs::create_symlink("/dev/zero", at); },
         "ein Verweis"},
        {"a link outside", "UZ04_01.OLI.tmp" + g + "-3",
         [&](const fs::path &at) { fs::create_symlink(outside / "opfer.txt", at); }, "ein Verweis"},
        {"a folder", "UZ04_01.INP.tmp" + g + "-4", [](const fs::path &at) { fs::create_directory(at); }, "ein Ordner"},
    };
    for (const auto &c : cases) {
        for (const bool batch : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (batch ? ", batch run" : ", window run discarded"));
            const std::string file = (project_ / c.name).string();
            const std::string script = Discarded_After("answer ok\nexpect-box \"" + file + "\"\n");
            const std::string log = Run_Beside_Planted(batch, script, outside, [&] { c.make(project_ / c.name); });
            EXPECT_NE(log.find("Position UZ04: " + file + " bleibt unveraendert: keine Zwischendatei dieses Programms (" +
                               c.why + ")\n"),
                      std::string::npos)
                << log;
            std::error_code ec;
            fs::remove_all(project_ / c.name, ec);
        }
    }
}

namespace {

// Runs of UZ04 killed at every system call of their commit, one kill a run, each run killed as it
// enters its n-th call after one of the program's pauses, from 1 until a run ends by itself (or,
// to_the_list, up to the first kill that leaves the list's temporary: the calls after it write the
// list's bytes into it, each kill there leaving what that one leaves). Right after each kill the
// list and the plot file are one input's, or a whole journal of the program stands beside them to
// put them together. The next run of the position, a batch run, settles whatever the kill left
// without a word about a file it left alone (never a journal of the program taken for someone
// else's, never a temporary left standing) and leaves nothing beside the position; its list and
// plot file, and the input, are then one input's: the saved input where the save's input was in
// place, else the old one.
class KilledCommit : public CutRun {
protected:
    void SetUp() override {
        CutRun::SetUp();
        // The input a whole save writes, and the list and plot file a batch run writes of it.
        ASSERT_EQ(Wait_For(Run(kHeightSaved, "saved")), 1) << Log("saved");
        input_85_ = Read(project_ / "UZ04_01.INP");
        ASSERT_EQ(Input_Height(input_85_), "85");
        ASSERT_EQ(Wait_For(Start_Batch("UZ04", "saved")), 1) << Log("saved");
        list_85_ = List();
        plot_85_ = Plot();
    }
    bool Whole_Journal() const {
        const fs::path journal = File_Beginning("UZ04_01.OLI.commit");
        const std::string text = journal.empty() ? "" : Read(journal);
        return text.size() > 4 && text.compare(text.size() - 4, 4, "end\n") == 0;
    }
    // The number of calls killed at.
    int Kill_At_Every_Call(const char *script, const char *pause_at, bool to_the_list) {
        const fs::path file = root_ / "killed.zqs";
        if (script) Write(file, script);
        std::vector<std::string> args = {"UZ04", "0", "1", "1"};
        if (!script) args.push_back("-refresh");
        for (int n = 1; !HasFailure(); ++n) {
            SCOPED_TRACE("killed as it enters call " + std::to_string(n) + " after its pause");
            Write(project_ / "UZ04_01.INP", input_);
            Old_List_And_Plot();
            if (script) setenv("ZQHOST_SCRIPT", file.c_str(), 1);
            const zq_test::CallKill kill = zq_test::Run_Killed_At_Call(args, root_ / "killed.log", pause_at, Pause_File(), n);
            unsetenv("ZQHOST_SCRIPT");
            if (kill.status == zq_test::kUntraceable) {
                untraceable_ = true;
                return 0;
            }
            if (!kill.killed) {
                EXPECT_EQ(kill.status, 1) << Read(root_ / "killed.log");
                return n - 1;
            }
            EXPECT_EQ(kill.status, 128 + SIGKILL);
            const bool last = to_the_list && !File_Beginning("UZ04_01.OLI.tmp").empty();
            if ((List() == kOldList) != (Plot() == kOldPlot)) {
                EXPECT_TRUE(Whole_Journal()) << "a half pair without its journal, killed at system call " << kill.call;
            }

            EXPECT_EQ(Wait_For(Run(nullptr, "next")), 1) << Log("next");
            EXPECT_EQ(Log("next").find("bleibt unveraendert"), std::string::npos) << Log("next");
            EXPECT_EQ(Left(), std::vector<std::string>{});
            const std::string input = Read(project_ / "UZ04_01.INP");
            const bool saved = Input_Height(input) == "85";
            EXPECT_TRUE(input == (saved ? input_85_ : input_)) << "the input is neither";
            EXPECT_TRUE(List() == (saved ? list_85_ : new_list_)) << "the list is not the input's";
            EXPECT_TRUE(Plot() == (saved ? plot_85_ : new_plot_)) << "the plot file is not the input's";
            if (last) return n;
        }
        return 0;
    }
    std::string input_85_, list_85_, plot_85_;
    bool untraceable_ = false;  // the system lets no process be traced here
};

}  // namespace

// A batch run killed at every call from its list and plot file written, not yet in place, to its
// end (the tracer sees every file and folder synced on the way).
TEST_F(KilledCommit, ABatchRunKilledAtAnySystemCallOfItsCommitLeavesWhatTheNextRunSettles) {
    const int calls = Kill_At_Every_Call(nullptr, "list-written", false);
    if (untraceable_) GTEST_SKIP() << "the system lets no process be traced (ptrace)";
    EXPECT_GT(calls, 10);
}

// A window's save killed at every call from its mark made through the commit of its input up to the
// first byte of its list, and from its list and plot file written to the run's end.
TEST_F(KilledCommit, AWindowsSaveKilledAtAnySystemCallOfItsCommitLeavesWhatTheNextRunSettles) {
    const int input_calls = Kill_At_Every_Call(kHeightSaved, "save-begun", true);
    if (untraceable_) GTEST_SKIP() << "the system lets no process be traced (ptrace)";
    EXPECT_GT(input_calls, 10);
    EXPECT_GT(Kill_At_Every_Call(kHeightSaved, "list-written", false), 10);
}
