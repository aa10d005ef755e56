// A run of the position cut short: killed while it puts its print list and its plot file in place,
// or asked to end by a signal (SIGTERM, SIGINT, SIGHUP) at exact moments of the batch run and of the
// window run. Each run is the real program as a process in a copy of the example environment,
// driven as the environment and a person drive it; the moments are the program's pauses for tests
// (ZQHOST_PAUSE_AT), at which the test kills or signals it.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "program_process.h"
#include "support/test_support.h"
#include "zqhost/platform.h"

namespace fs = std::filesystem;

namespace {

using zq_test::Spawn;
using zq_test::Wait_For;

std::string Read(const fs::path &path) { return fs::exists(path) ? zq_test::Read_File(path.string()) : ""; }
void Write(const fs::path &path, const std::string &bytes) { std::ofstream(path, std::ios::binary) << bytes; }
bool Running(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

// A person edits the beam height of UZ04 to 85 cm, then saves; or previews the edit; or ends at once
// without saving.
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
const char *const kHeightPreviewed = R"(screen 1280x1024
click-text "Höhe/Breite" 228 -4
type "85"
key Enter
click W-165 27
expect-view "h = 85.0 cm"
expect-exit 0
)";
const char *const kDiscarded = R"(screen 1280x1024
click W-30 27
expect-sheet "BEARBEITUNG BEENDEN"
click-text "beenden ohne zu speichern" -14 -4
click-element ok
expect-exit 0
)";

const char kOldList[] = "Druckliste der gespeicherten Eingabe\n";
const char kOldPlot[] = "Plan der gespeicherten Eingabe\n";

class RunEnd : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/run_end_XXXXXX";
        root_ = mkdtemp(pattern);
        fs::copy(ZQ_EXAMPLES_DIR, root_, fs::copy_options::recursive);
        project_ = root_ / "projekt";
        for (const char *name : {"EXEC", "DATA", "DRAM", "TEMP"}) setenv(name, (root_ / name).c_str(), 1);
        setenv("ZQHOST_BACKEND", "null", 1);
        setenv("ZQHOST_UNATTENDED", "fail", 1);
        setenv("ZQHOST_FIXED_TIME", "2026-01-05 09:30", 1);
        setenv("ZQHOST_OUT", (root_ / "out").c_str(), 1);
        unsetenv("DISPLAY");
        unsetenv("ZQHOST_WRITE_FAULT");
        fs::current_path(project_);
        input_ = Read(project_ / "UZ04_01.INP");
    }
    void TearDown() override {
        fs::current_path("/");
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // A run of UZ04: a window run with the script, or a batch run without one; paused at the
    // moment when one is named.
    pid_t Start(const char *script, const std::string &log, const std::string &pause_at = "") {
        std::vector<std::string> args = {"UZ04", "0", "1", "1"};
        if (script) {
            Write(root_ / (log + ".zqs"), script);
            setenv("ZQHOST_SCRIPT", (root_ / (log + ".zqs")).c_str(), 1);
        } else {
            args.push_back("-refresh");
        }
        fs::remove(Pause_File());
        if (!pause_at.empty()) {
            setenv("ZQHOST_PAUSE_AT", pause_at.c_str(), 1);
            setenv("ZQHOST_PAUSE_FILE", Pause_File().c_str(), 1);
        }
        const pid_t pid = Spawn(args, root_ / (log + ".log"));
        unsetenv("ZQHOST_SCRIPT");
        unsetenv("ZQHOST_PAUSE_AT");
        unsetenv("ZQHOST_PAUSE_FILE");
        return pid;
    }
    fs::path Pause_File() const { return root_ / "paused"; }
    // Waits until the run stands at its pause (true) or has ended without reaching it.
    bool Paused(pid_t pid) {
        while (!fs::exists(Pause_File()))
            if (!Running(pid)) return false;
            else usleep(1000);
        return true;
    }
    // Waits until the run's log holds the text (true) or the run has ended.
    bool Logged(pid_t pid, const std::string &log, const std::string &text) {
        while (Log(log).find(text) == std::string::npos)
            if (!Running(pid)) return false;
            else usleep(1000);
        return true;
    }
    std::string Log(const std::string &log) const { return Read(root_ / (log + ".log")); }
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

    fs::path root_, project_;
    std::string input_;
};

// A batch run killed between putting its new print list and its new plot file in place leaves the
// new list beside the old plot file. The next run of the position, of any kind, puts the list and
// plot file of one input back together before it does anything else: a batch run, a window run
// opened and discarded at once, and a batch run that then cannot read its input and writes nothing.
TEST_F(RunEnd, AListAndPlotFileCutApartByAKillAreMendedByTheNextRunOfAnyKind) {
    ASSERT_EQ(Wait_For(Start(nullptr, "whole")), 1) << Log("whole");
    const std::string new_list = List(), new_plot = Plot();
    ASSERT_NE(new_plot.find("zorf-Grivel"), std::string::npos);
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
        Write(project_ / "UZ04_01.INP", input_);
        Old_List_And_Plot();
        const pid_t cut = Start(nullptr, "cut", "joint-rename:2");
        ASSERT_TRUE(Paused(cut)) << Log("cut");
        ASSERT_EQ(kill(cut, SIGKILL), 0);
        ASSERT_EQ(Wait_For(cut), 128 + SIGKILL);
        ASSERT_TRUE(List() == new_list && Plot() == kOldPlot) << "the kill did not cut the pair apart";

        Write(project_ / "UZ04_01.INP", c.input);
        EXPECT_EQ(Wait_For(Start(c.script, "next")), c.status) << Log("next");
        EXPECT_TRUE(List() == new_list) << "the list changed";
        EXPECT_TRUE(Plot() == new_plot) << "the list beside the plot file of another input";
        EXPECT_EQ(Left(), std::vector<std::string>{});
    }

    // Where the plot file cannot be put in place (a folder stands there), the run names it and
    // leaves the killed run's files for a later run, which finishes the pair once it can.
    Write(project_ / "UZ04_01.INP", input_);
    Old_List_And_Plot();
    const pid_t cut = Start(nullptr, "cut", "joint-rename:2");
    ASSERT_TRUE(Paused(cut)) << Log("cut");
    ASSERT_EQ(kill(cut, SIGKILL), 0);
    ASSERT_EQ(Wait_For(cut), 128 + SIGKILL);
    fs::remove(project_ / "UZ040001.SPF");
    fs::create_directories(project_ / "UZ040001.SPF" / "belegt");
    Write(project_ / "UZ04_01.INP", " 6\n kaputt\n");
    EXPECT_EQ(Wait_For(Start(nullptr, "blocked")), 1);
    EXPECT_NE(Log("blocked").find("Position UZ04: Druckliste und Plandatei gehoeren nicht zur selben Eingabe ("),
              std::string::npos)
        << Log("blocked");
    EXPECT_NE(Log("blocked").find("UZ040001.SPF"), std::string::npos) << Log("blocked");
    fs::remove_all(project_ / "UZ040001.SPF");
    EXPECT_EQ(Wait_For(Start(nullptr, "later")), 1) << Log("later");
    EXPECT_TRUE(List() == new_list && Plot() == new_plot) << "the pair was not finished";
    EXPECT_EQ(Left(), std::vector<std::string>{});
}

// SIGTERM, SIGINT and SIGHUP at exact moments of a batch run and of a window run. A batch run ends
// with 128 + the signal: before its list and plot file are in place it keeps the old ones, once
// they are it keeps the new ones, both whole; a run waiting for the position ends at once. A window
// run finishes a save under way and ends with status 0 (the input saved, its list beside it);
// before a save it is discarded, its edits and its preview gone. Either says how it ended in one
// line on standard error, and nothing is left beside the position: no lock, kept copy, temporary,
// journal or mark of a save.
TEST_F(RunEnd, StopSignalsAtEveryMomentEndTheRunCleanly) {
    ASSERT_EQ(Wait_For(Start(nullptr, "whole")), 1) << Log("whole");
    const std::string new_list = List(), new_plot = Plot();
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
            const pid_t run = Start(m.script, "run", m.pause_at);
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
                    EXPECT_TRUE(List() == new_list && Plot() == new_plot) << "not the whole new pair";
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
