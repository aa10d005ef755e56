// The journal of a joint commit and what a killed writer leaves beside its files: a commit of a
// print list and its plot file cut by a kill between its two renames, then finished (or left) by
// whoever holds the files' lock next; and the removal of stale temporary files, which must never
// act on what someone else put under their names.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "scratch_dir.h"
#include "zqhost/platform.h"

namespace fs = std::filesystem;

namespace {

using zq_test::Slurp;
using zq_test::TempDir;
using zq_test::Write;

// Names in the folder, sorted.
std::vector<std::string> Names_In(const std::string &dir) {
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What Plat_Finish_Commits and Plat_Remove_Stale_Temps said: "<name>: <why>", a journal's with
// "[overtaken] " before its why when the files it names have changed since, "[older] " when it is of
// the oldest format.
std::vector<std::string> said;
void Note_Journal(const char *file, int kind, const char *why) {
    const char *mark = kind == PLAT_JOURNAL_OVERTAKEN ? "[overtaken] " : kind == PLAT_JOURNAL_OLDER ? "[older] " : "";
    said.push_back(fs::path(file).filename().string() + ": " + mark + why);
}
void Note_Temp(const char *file, const char *why) { said.push_back(fs::path(file).filename().string() + ": " + why); }

// A joint commit of "new list" and "new plot" over t/list.oli and t/plot.spf (which hold "old
// list" and "old plot"), made by a child process that stops at the program's pause before its
// rename number `rename` (1: before any name changed, 2: the list in place, the plot file not).
// The child stays there, alive, until the caller ends it. Its process id, or -1.
pid_t Commit_Stopped_Before_Rename(const TempDir &t, int rename) {
    Write(t / "list.oli", "old list");
    Write(t / "plot.spf", "old plot");
    const std::string pause = t.str() + ".paused";
    fs::remove(pause);
    const pid_t child = fork();
    if (child == 0) {
        setenv("ZQHOST_PAUSE_AT", ("joint-rename:" + std::to_string(rename)).c_str(), 1);
        setenv("ZQHOST_PAUSE_FILE", pause.c_str(), 1);
        FILE *list = Plat_Safe_Open((t / "list.oli").c_str(), "w");
        FILE *plot = Plat_Safe_Open((t / "plot.spf").c_str(), "w");
        if (!list || !plot) _exit(3);
        std::fputs("new list", list);
        std::fputs("new plot", plot);
        FILE *const both[] = {list, plot};
        _exit(Plat_Safe_Commit_All(both, 2) == 0 ? 0 : 4);
    }
    if (child < 0) return -1;
    while (!fs::exists(pause)) {
        if (waitpid(child, nullptr, WNOHANG) == child) return -1;
        usleep(1000);
    }
    return child;
}

void End(pid_t child) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// The journal beside the list, or an empty name.
std::string Journal_In(const TempDir &t) {
    for (const std::string &name : Names_In(t.str()))
        if (name.rfind("list.oli.commit", 0) == 0) return name;
    return "";
}

// The journal a commit stopped before its rename number `rename` leaves, its writer gone: its name
// in t, or an empty name when there is none.
std::string Journal_Of_Killed_Commit(const TempDir &t, int rename) {
    const pid_t writer = Commit_Stopped_Before_Rename(t, rename);
    if (writer <= 0) return "";
    End(writer);
    return Journal_In(t);
}

// A commit cut between its two renames (the new list in place, the new plot file still under its
// temporary name) is finished by the next holder of the files' lock: forward, the new plot file in
// place, the kept old files and the journal gone. Whatever process now carries the writer's number:
// the writer itself still alive (a number given again to another process) is no reason to wait,
// for the next commit of the pair would be finished over by it later. It is finished only while the
// folder holds what the commit left: a pair written since, a list replaced, a new plot file swapped
// for a second name of a file outside the folder, a kept old file gone while a new one still waits,
// the old plot file or the new list rewritten in place with as many bytes, each leave the journal
// and every file as they are, and say why. Either way no file ends up holding the other pair's half.
TEST(CommitJournal, ACutCommitIsFinishedOnlyOverTheFilesItLeft) {
    const struct Case {
        const char *what;
        int rename;                            // where the commit was cut
        bool writer_alive;                     // its process still there when the journal is read
        std::function<void(const TempDir &)> since;  // what happened to the folder since
        int finished;
        const char *list, *plot;               // the pair afterwards
        const char *said;                      // a line said about the journal, or ""
    } cases[] = {
        {"cut between the renames", 2, false, [](const TempDir &) {}, 1, "new list", "new plot", ""},
        {"cut between the renames, the writer's number alive", 2, true, [](const TempDir &) {}, 1, "new list",
         "new plot", ""},
        {"cut before any rename", 1, false, [](const TempDir &) {}, 1, "new list", "new plot", ""},
        {"a newer pair written since",
         2, false,
         [](const TempDir &t) {
             FILE *list = Plat_Safe_Open((t / "list.oli").c_str(), "w");
             FILE *plot = Plat_Safe_Open((t / "plot.spf").c_str(), "w");
             std::fputs("newer list", list);
             std::fputs("newer plot", plot);
             FILE *const both[] = {list, plot};
             ASSERT_EQ(Plat_Safe_Commit_All(both, 2), 0);
         },
         0, "newer list", "newer plot", "[overtaken] list.oli ist seitdem neu geschrieben worden"},
        {"the list replaced since", 2, false,
         [](const TempDir &t) {
             Write(t / "other", "a list of the user");
             fs::rename(t / "other", t / "list.oli");
         },
         0, "a list of the user", "old plot", "[overtaken] list.oli ist seitdem neu geschrieben worden"},
        {"the new plot file swapped for a second name of a file outside", 2, false,
         [](const TempDir &t) {
             for (const std::string &name : Names_In(t.str()))
                 if (name.rfind("plot.spf.tmp", 0) == 0 && Slurp(t / name) == "new plot") {
                     fs::remove(t / name);
                     fs::create_hard_link(t.str() + ".outside", t / name);
                 }
         },
         0, "new list", "old plot", "ist nicht mehr die neue Datei, die es nennt"},
        {"the kept name of the old plot file gone while the new one waits", 2, false,
         [](const TempDir &t) {
             for (const std::string &name : Names_In(t.str()))
                 if (name.rfind("plot.spf.tmp", 0) == 0 && Slurp(t / name) == "old plot") fs::remove(t / name);
         },
         1, "new list", "new plot", ""},
        {"the old plot file written on in place since", 2, false,
         [](const TempDir &t) { std::ofstream(t / "plot.spf", std::ios::app) << " and more"; },
         0, "new list", "old plot and more", "ist nicht mehr die alte Datei, die es nennt"},
        // Truncated and written again on the same inode with as many bytes: inode and size are those
        // the journal recorded, the bytes are not (as a file system that reuses inodes gives a new
        // file of the same size the freed inode, below).
        {"the old plot file rewritten in place with as many bytes", 2, false,
         [](const TempDir &t) { std::ofstream(t / "plot.spf", std::ios::trunc) << "user plt"; },
         0, "new list", "user plt", "ist nicht mehr die alte Datei, die es nennt"},
        {"the new list rewritten in place with as many bytes", 2, false,
         [](const TempDir &t) { std::ofstream(t / "list.oli", std::ios::trunc) << "user lst"; },
         0, "user lst", "old plot", "[overtaken] list.oli ist seitdem neu geschrieben worden"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        Write(t.str() + ".outside", "a file outside the folder");
        said.clear();
        const pid_t writer = Commit_Stopped_Before_Rename(t, c.rename);
        ASSERT_GT(writer, 0);
        if (!c.writer_alive) End(writer);
        c.since(t);
        const std::string journal = Journal_In(t);
        ASSERT_FALSE(journal.empty());
        const std::vector<std::string> before = Names_In(t.str());
        // The caller holds the lock of the pair, as every writer of it does.
        const std::string list = t / "list.oli", plot = t / "plot.spf";
        const char *const pair[] = {list.c_str(), plot.c_str()};
        char report[256] = "x";
        EXPECT_EQ(Plat_Finish_Commits(pair, 2, report, sizeof report, Note_Journal), c.finished);
        EXPECT_STREQ(report, "");
        if (c.writer_alive) End(writer);
        EXPECT_EQ(Slurp(list), c.list);
        EXPECT_EQ(Slurp(plot), c.plot);
        EXPECT_EQ(Slurp(t.str() + ".outside"), "a file outside the folder");
        if (c.finished) {
            EXPECT_EQ(said, std::vector<std::string>{});
            EXPECT_EQ(Names_In(t.str()), (std::vector<std::string>{"list.oli", "plot.spf"}));
        } else {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_EQ(said[0].rfind(journal + ": ", 0), 0u) << said[0];
            EXPECT_NE(said[0].find(c.said), std::string::npos) << said[0];
            std::vector<std::string> after = Names_In(t.str());
            EXPECT_EQ(after, before) << "a name changed beside a journal left alone";
        }
    }
}

// A journal cut short, as a writer that wrote it in place left it when a kill stopped it half-way
// (empty, inside its head, inside a name, after its names, inside its identities, inside its end),
// never let a name change: the next holder of the lock takes it back without a word, and with the
// writer's temporaries gone the folder holds the old pair alone. A file under the journal's name
// that only begins like one is no journal of the program and stays, said: a journal cut after the
// list was put in place (no writer leaves that: its new list is no longer under its temporary name,
// and taking it back would leave the new list beside the old plot file), notes that begin with the
// journal's head, a beginning that names a file of another position.
TEST(CommitJournal, AJournalCutShortBeforeAnyRenameIsTakenBack) {
    const struct Case {
        const char *what;
        int rename;                                        // where the commit was stopped
        std::function<std::string(const std::string &)> cut;  // the journal's text as it is left
        const char *said;                                  // "" taken back, else the why said
        const char *list, *plot;
    } cases[] = {
        {"empty", 1, [](const std::string &) { return std::string(); }, "", "old list", "old plot"},
        {"inside its head", 1, [](const std::string &j) { return j.substr(0, 5); }, "", "old list", "old plot"},
        {"inside the first name", 1, [](const std::string &j) { return j.substr(0, 17); }, "", "old list", "old plot"},
        {"after its names", 1, [](const std::string &j) { return j.substr(0, j.find('\n', j.find('\0')) + 1); }, "",
         "old list", "old plot"},
        {"inside its identities", 1, [](const std::string &j) { return j.substr(0, j.size() - 20); }, "", "old list",
         "old plot"},
        {"inside its end", 1, [](const std::string &j) { return j.substr(0, j.size() - 2); }, "", "old list",
         "old plot"},
        {"cut after the list was put in place", 2, [](const std::string &j) { return j.substr(0, j.size() - 20); },
         "unvollstaendig, ohne Ende, und list.oli.tmp", "new list", "old plot"},
        {"notes beginning with its head", 1, [](const std::string &) { return std::string("zq-commit\nHallo Welt"); },
         "unvollstaendig, ohne Ende", "old list", "old plot"},
        {"a beginning naming a file of another position", 1,
         [](const std::string &) { return std::string("zq-commit\nUZ99_01.OLI.tmp"); }, "unvollstaendig, ohne Ende",
         "old list", "old plot"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        said.clear();
        const std::string journal = Journal_Of_Killed_Commit(t, c.rename);
        ASSERT_FALSE(journal.empty());
        Write(t / journal, c.cut(Slurp(t / journal)));
        const std::vector<std::string> before = Names_In(t.str());
        const std::string list = t / "list.oli", plot = t / "plot.spf";
        const char *const pair[] = {list.c_str(), plot.c_str()};
        const bool taken_back = *c.said == '\0';
        EXPECT_EQ(Plat_Finish_Commits(pair, 2, nullptr, 0, Note_Journal), taken_back ? 1 : 0);
        if (taken_back) {
            EXPECT_EQ(said, std::vector<std::string>{});
            Plat_Remove_Stale_Temps(list.c_str(), Note_Temp);
            Plat_Remove_Stale_Temps(plot.c_str(), Note_Temp);
            EXPECT_EQ(said, std::vector<std::string>{});
            EXPECT_EQ(Names_In(t.str()), (std::vector<std::string>{"list.oli", "plot.spf"}));
        } else {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_EQ(said[0].rfind(journal + ": " + c.said, 0), 0u) << said[0];
            EXPECT_EQ(Names_In(t.str()), before) << "a name changed beside a journal left alone";
        }
        EXPECT_EQ(Slurp(list), c.list);
        EXPECT_EQ(Slurp(plot), c.plot);
    }
}

// A journal of the older format (inode and size of each file, no digest) is the program's: it is
// read as it was written, finished over the files its commit left and, over a pair written since,
// left and said as one whose files have changed. A journal of the oldest format names no identity
// at all: nothing tells its files from later ones, so it is never finished, and it is said as a
// journal of an older version of the program, not as someone else's.
TEST(CommitJournal, JournalsOfOlderFormatsAreReadAsTheyWereWritten) {
    const struct Case {
        const char *what;
        bool without_identities;
        bool newer_pair;  // a pair written since the cut
        int finished;
        const char *list, *plot;
        const char *said;
    } cases[] = {
        {"inode and size, the folder as the commit left it", false, false, 1, "new list", "new plot", ""},
        {"inode and size, a newer pair written since", false, true, 0, "newer list", "newer plot",
         "[overtaken] list.oli ist seitdem neu geschrieben worden"},
        {"no identities", true, false, 0, "new list", "old plot", "[older] ohne Kennung seiner Dateien"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        said.clear();
        const std::string journal = Journal_Of_Killed_Commit(t, 2);
        ASSERT_FALSE(journal.empty());
        Write(t / journal, zq_test::Journal_Of_Older_Format(Slurp(t / journal), c.without_identities));
        const std::string list = t / "list.oli", plot = t / "plot.spf";
        if (c.newer_pair) {
            FILE *l = Plat_Safe_Open(list.c_str(), "w");
            FILE *p = Plat_Safe_Open(plot.c_str(), "w");
            std::fputs("newer list", l);
            std::fputs("newer plot", p);
            FILE *const both[] = {l, p};
            ASSERT_EQ(Plat_Safe_Commit_All(both, 2), 0);
        }
        const char *const pair[] = {list.c_str(), plot.c_str()};
        EXPECT_EQ(Plat_Finish_Commits(pair, 2, nullptr, 0, Note_Journal), c.finished);
        EXPECT_EQ(Slurp(list), c.list);
        EXPECT_EQ(Slurp(plot), c.plot);
        if (c.finished) EXPECT_EQ(Names_In(t.str()), (std::vector<std::string>{"list.oli", "plot.spf"}));
        else EXPECT_EQ(said, std::vector<std::string>{journal + ": " + c.said});
    }
}

// The inode of what stands at path (no link followed), or 0.
ino_t Inode_Of(const std::string &path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A new file of text at path on the freed inode, as the file system gives a freed inode to the next
// file made (ext4 at once): made anew until it stands on that inode, or given up (false, the path
// then holding text on another inode) when the file system gives it to none of them.
bool Written_On_Inode(const std::string &path, const std::string &text, ino_t inode) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        fs::remove(path);
        Write(path, text);
        if (Inode_Of(path) == inode) return true;
    }
    return false;
}

// A file the person writes in the place of one of a cut commit's files, of the same size and, as a
// file system that reuses inodes gives it, on the same inode: a plot file of the same geometry
// after the cut one and its kept old copy were removed, with the commit cut before any rename or
// with the new list in place, or a list written after the new one was removed. Inode and size are
// those the journal recorded, but not the bytes: the journal is left with its sentence and the cut
// commit's new file is never renamed over the person's. Where the folder's file system gives no
// freed inode back (tmpfs) there is nothing to tell apart, and the test says so.
TEST(CommitJournal, ASameSizeFileOnAFreedInodeIsNotTheCommitsFile) {
    const struct Case {
        const char *what;
        int rename;
        const char *replaced;  // "list.oli" or "plot.spf"
        const char *text;      // the person's file, as long as the one it replaces
        const char *list, *plot;
    } cases[] = {
        {"the plot file replaced, the commit cut before any rename", 1, "plot.spf", "user plt", "old list", "user plt"},
        {"the plot file replaced, the list in place", 2, "plot.spf", "user plt", "new list", "user plt"},
        {"the new list replaced in its place", 2, "list.oli", "user lst", "user lst", "old plot"},
    };
    int reused = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        said.clear();
        const pid_t writer = Commit_Stopped_Before_Rename(t, c.rename);
        ASSERT_GT(writer, 0);
        End(writer);
        const std::string journal = Journal_In(t);
        ASSERT_FALSE(journal.empty());
        // The file under the name goes with every other name it has (the kept old copy).
        const std::string replaced = t / c.replaced;
        const ino_t freed = Inode_Of(replaced);
        ASSERT_NE(freed, 0u);
        for (const std::string &name : Names_In(t.str()))
            if (Inode_Of(t / name) == freed) fs::remove(t / name);
        ASSERT_EQ(std::string(c.text).size(), std::string("old plot").size());
        if (!Written_On_Inode(replaced, c.text, freed)) continue;
        ++reused;
        const std::vector<std::string> before = Names_In(t.str());
        const std::string list = t / "list.oli", plot = t / "plot.spf";
        const char *const pair[] = {list.c_str(), plot.c_str()};
        EXPECT_EQ(Plat_Finish_Commits(pair, 2, nullptr, 0, Note_Journal), 0);
        EXPECT_EQ(Slurp(list), c.list);
        EXPECT_EQ(Slurp(plot), c.plot);
        EXPECT_EQ(said, std::vector<std::string>{journal + ": [overtaken] " + c.replaced +
                                                 " ist seitdem neu geschrieben worden"});
        EXPECT_EQ(Names_In(t.str()), before) << "a name changed beside a journal left alone";
    }
    if (reused == 0) GTEST_SKIP() << "the file system of " << fs::temp_directory_path() << " gives no freed inode back";
}

// The journal goes only while its name is still the file that was read: a file moved in under
// that name between the reading and the removal (another writer's, a user's) stays, byte for byte.
TEST(CommitJournal, AFileMovedInUnderTheJournalsNameMeanwhileStays) {
    TempDir t;
    const pid_t writer = Commit_Stopped_Before_Rename(t, 2);
    ASSERT_GT(writer, 0);
    End(writer);
    const std::string journal = Journal_In(t);
    ASSERT_FALSE(journal.empty());
    const std::string pause = t.str() + ".finished";
    setenv("ZQHOST_PAUSE_AT", "journal-finished", 1);
    setenv("ZQHOST_PAUSE_FILE", pause.c_str(), 1);
    const std::string list = t / "list.oli", plot = t / "plot.spf";
    int finished = -2;
    std::thread finishing([&] {
        const char *const pair[] = {list.c_str(), plot.c_str()};
        finished = Plat_Finish_Commits(pair, 2, nullptr, 0, nullptr);
    });
    while (!fs::exists(pause)) usleep(1000);
    Write(t / "moved", "Notizen, die unter dem Namen abgelegt wurden\n");
    fs::rename(t / "moved", t / journal);
    fs::remove(pause);
    finishing.join();
    unsetenv("ZQHOST_PAUSE_AT");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Slurp(list), "new list");
    EXPECT_EQ(Slurp(plot), "new plot");
    EXPECT_EQ(Slurp(t / journal), "Notizen, die unter dem Namen abgelegt wurden\n");
}

// What stands under the name of a temporary file of a writer that is gone: only a regular file of
// one name (the writer's temporary, or the old file it kept as a second name of the target itself)
// is removed; a FIFO, a link (to a device, to a file outside), a folder and a second name of a file
// outside are said and left, and nothing they lead to is touched. A writer still alive, or one
// whose journal stands, keeps its files without a word; a name not of the exact form is not ours.
TEST(CommitJournal, OnlyTheTemporariesAGoneWriterLeftAreRemoved) {
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const std::string g = std::to_string(gone), me = std::to_string(getpid());
    TempDir t;
    const std::string outside = t.str() + ".outside";
    const struct Case {
        const char *what;
        std::string name;
        std::function<void(const std::string &)> make;
        const char *why;  // said; "" removed without a word; null left without a word
    } cases[] = {
        {"a temporary file", "list.oli.tmp" + g + "-1", [](const std::string &at) { Write(at, "halb"); }, ""},
        {"the kept list, a second name of the list", "list.oli.tmp" + g + "-2",
         [&](const std::string &at) { fs::create_hard_link(t / "list.oli", at); }, ""},
        {"a FIFO", "list.oli.tmp" + g + "-3", [](const std::string &at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); },
         "keine gewoehnliche Datei"},
        {"a link to /dev/zero", "list.oli.tmp" + g + "-4",
         [](const std::string &at) { fs::create_symlink("/dev/zero", at); }, "ein Verweis"},
        {"a link outside", "list.oli.tmp" + g + "-5", [&](const std::string &at) { fs::create_symlink(outside, at); },
         "ein Verweis"},
        {"a folder", "list.oli.tmp" + g + "-6", [](const std::string &at) { fs::create_directories(at + "/inhalt"); },
         "ein Ordner"},
        {"a second name of a file outside", "list.oli.tmp" + g + "-7",
         [&](const std::string &at) { fs::create_hard_link(outside, at); }, "eine Datei mit mehreren Namen"},
        {"a living writer's file", "list.oli.tmp" + me + "-8", [](const std::string &at) { Write(at, "wird geschrieben"); },
         nullptr},
        {"a name not of the form", "list.oli.tmp0" + g + "-9", [](const std::string &at) { Write(at, "fremd"); },
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Write(t / "list.oli", "list");
        Write(outside, "a file outside the folder");
        c.make(t / c.name);
        said.clear();
        EXPECT_EQ(Plat_Remove_Stale_Temps((t / "list.oli").c_str(), Note_Temp), c.why && !*c.why ? 1 : 0);
        if (c.why && *c.why) EXPECT_EQ(said, std::vector<std::string>{c.name + ": " + c.why});
        else EXPECT_EQ(said, std::vector<std::string>{});
        EXPECT_EQ(fs::exists(fs::symlink_status(t / c.name)), c.why == nullptr || *c.why != '\0');
        EXPECT_EQ(Slurp(t / "list.oli"), "list");
        EXPECT_EQ(Slurp(outside), "a file outside the folder");
        std::error_code ec;
        fs::remove_all(t / c.name, ec);
    }
    // A writer whose journal still stands keeps its files for the journal's finishing.
    Write(t / ("list.oli.tmp" + g + "-10"), "neu");
    Write(t / ("list.oli.commit" + g + "-1"), "zq-commit\n");
    said.clear();
    EXPECT_EQ(Plat_Remove_Stale_Temps((t / "list.oli").c_str(), Note_Temp), 0);
    EXPECT_TRUE(fs::exists(t / ("list.oli.tmp" + g + "-10")));
    EXPECT_EQ(said, std::vector<std::string>{});
    fs::remove(outside);
}

}  // namespace
